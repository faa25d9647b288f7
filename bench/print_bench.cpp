// Print Data of a full recording (16384 readings, 33 pages) and Print Graph, each through
// the main window to a PDF file: the page layout and its playing onto the printer.
#include "core/module1.h"
#include "main_window/log1.h"
#include "platform/scripted_interaction.h"
#include "../tests/support/graph_window.h"
#include "qt_bench_main.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

// A main window with a complete, drawn recording of `n` readings one minute apart.
std::unique_ptr<app::Log1> windowWithRecording(int n)
{
    app::resetModule1();
    app::Module1 &m = app::module1();
    auto w = std::make_unique<app::Log1>();
    setGraphStartUpFormats(*w);
    setPrintStartUpFormats(*w);
    m.readingCount = n;
    m.shownCount = n;
    m.displayUnits = "degC";
    m.displayUnitCode = 2;
    m.inputType = 17;
    m.loggerNumber = 7;
    m.graphTitle = "Cold store";
    m.downloadProgress = 100;
    for (int i = 1; i <= n; ++i) {
        w->values[i] = std::round((20 + 15 * std::sin(i / 700.0)) * 10) / 10;
        w->times[i] = 45000.25 + i / 1440.0;
        w->shownValues[i] = w->values[i];
        w->shownTimes[i] = w->times[i];
    }
    w->redrawGraph();
    return w;
}

void BM_PrintDataFullRecordToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    auto w = windowWithRecording(app::kMaxReadings);
    platform::ScriptedInteraction ui;
    for (auto _ : state) {
        ui.queuePrintAccept(dir.filePath("data.pdf"));
        w->mnuPData_Click();
    }
}
BENCHMARK(BM_PrintDataFullRecordToPdf)->Unit(benchmark::kMillisecond);

void BM_PrintGraphToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    auto w = windowWithRecording(app::kMaxReadings);
    platform::ScriptedInteraction ui;
    for (auto _ : state) {
        ui.queueAnswer(platform::vbYes);
        ui.queuePrintAccept(dir.filePath("graph.pdf"));
        w->mnuPGraph_Click();
    }
}
BENCHMARK(BM_PrintGraphToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
