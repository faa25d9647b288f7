#pragma once
// The fonts and European date formats that start-up gives the main window's graph, for
// tests and benchmarks that draw without running the window's start-up.
#include "main_window/log1.h"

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

// The print fonts and the long date format that start-up gives the main window.
inline void setPrintStartUpFormats(app::Log1 &w)
{
    w.fullDateTimeFormat = "dd/mm/yy hh:mm:ss";
    w.printFontName = "Arial";
    w.printFontSize = 10;
    w.printTitleFontSize = 14;
}
