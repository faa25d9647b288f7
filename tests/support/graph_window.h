#pragma once
// The fonts and European date formats that start-up gives the main window's graph, for
// tests and benchmarks that draw without running the window's start-up.
#include "core/module1.h"
#include "main_window/log1.h"

#include <functional>

inline void setGraphStartUpFormats(app::Log1 &w)
{
    w.timeFormat = "hh:mm:ss";
    w.minuteFormat = "h:mm";
    w.hourFormat = "   hh";
    w.shortDateTimeFormat = "d/m/yy hh:mm:ss";
    w.dateOrderTag = "Eur";
    w.graphFontName = "Arial";
    w.labelFontSize = 9;
    w.titleFontSize = 12;
    w.headerFontSize = 8;
}

// A recording of `n` temperature readings `minutesApart` apart on screen, logger 1234,
// titled "Cold store": reading i has the value `value(i)`.
inline void showTemperatureReadings(app::Log1 &w, int n, const std::function<double(int)> &value,
                                    double minutesApart = 1)
{
    app::Module1 &m = app::module1();
    m.shownCount = n;
    m.displayUnits = "degC";
    m.displayUnitCode = 17;
    m.inputType = 17;
    m.loggerNumber = 1234;
    m.graphTitle = "Cold store";
    for (int i = 1; i <= n; ++i) {
        w.shownValues[i] = value(i);
        w.shownTimes[i] = 45000.25 + i * minutesApart / 1440.0;
    }
}

// The print fonts and the long date format that start-up gives the main window.
inline void setPrintStartUpFormats(app::Log1 &w)
{
    w.fullDateTimeFormat = "dd/mm/yy hh:mm:ss";
    w.printFontName = "Arial";
    w.printFontSize = 10;
    w.printTitleFontSize = 14;
}
