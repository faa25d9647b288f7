#pragma once
// Puts a downloaded recording on the main window's screen without a logger: `n` readings
// one minute apart (a sine between 10 and 30 degrees C, input type 64), drawn, unsaved,
// with the menus a finished download leaves.
#include "core/module1.h"
#include "main_window/log1.h"

#include <cmath>

namespace test_support {

inline void showDownloadedRecording(app::Log1 &w, int n, double firstTime = 45000.25)
{
    app::Module1 &m = app::module1();
    m.inputType = 64;
    m.readingCount = n;
    m.shownCount = n;
    m.displayUnits = "degC";
    m.displayUnitCode = 64;
    m.dataMultiplier = 1;
    m.loggerNumber = 1234;
    m.graphTitle = "Cold store";
    m.downloadProgress = 100;
    m.dataSaved = 0;
    m.dataFromFile = 0;
    m.shownSaved = 0;
    w.zoomed = 0;
    w.recordingInputType = 64;
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        const double v = std::round(100 * (20 + 10 * std::sin(i / 10.0))) / 100;
        w.values[i] = w.shownValues[i] = v;
        w.times[i] = w.shownTimes[i] = firstTime + (i - 1) / 1440.0;
        sum += v;
    }
    m.recordMax = 30;
    m.recordMin = 10;
    m.recordAverage = n > 0 ? sum / n : 0;
    w.Label16.setCaption(m.langText(67));
    w.Label16.setVisible(true);
    for (platform::MenuItem *menu : {&w.mnuSaveTXT, &w.mnuPGraph, &w.mnuPData, &w.mnuGClip})
        menu->setEnabled(true);
    w.redrawGraph();
}

} // namespace test_support
