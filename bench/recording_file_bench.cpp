// The recording file with a full recording (16384 readings, about 400 KB): writing and
// reading its bytes, File Open through the main window (read, take over, redraw), and the
// pointer moving with a band held (band and read-out only, no redraw of the graph).
#include "core/module1.h"
#include "files/recording_file.h"
#include "main_window/log1.h"
#include "platform/scripted_interaction.h"
#include "../tests/support/graph_window.h"
#include "qt_bench_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Builds a recording of app::kMaxRecordingReadings readings, oldest first, shared by the write,
// read, open and band benchmarks.
struct FullRecording {
    std::vector<double> times;
    std::vector<platform::Dynamic> values;
    FullRecording()
    {
        // Times step by 1/1440 day, one minute apart. Values follow a sine of amplitude 15 around
        // 20, rounded to two decimals, so they stay between 5 and 35.
        for (int i = 0; i < app::kMaxRecordingReadings; ++i) {
            times.push_back(45000.5 + i / 1440.0);
            values.emplace_back(std::round(100 * (20 + 15 * std::sin(i / 700.0))) / 100);
        }
    }
    // Copies both vectors into a fresh RecordingToWrite on each call, so callers may keep or
    // discard it.
    app::RecordingToWrite toWrite() const
    {
        app::RecordingToWrite w;
        w.times = times;
        w.values = values;
        // Seven description lines, the fourth and sixth left empty.
        w.description = {"Cold store", "Room 4", "Freezer door test", "", "Basement", "", "Max = 35."};
        w.multiplier = 1;
        w.loggerNumber = 1234;
        w.units = "degC";
        w.unitCode = 64;
        return w;
    }
};

void BM_WriteRecordingFile(benchmark::State &state)
{
    const FullRecording r;
    const app::RecordingToWrite w = r.toWrite();
    qint64 bytes = 0;
    // The result is kept so the size can be reported once the loop ends.
    for (auto _ : state)
        bytes = app::recordingFileBytes(w).size();
    // Reports the size of the last file written as the counter file_bytes.
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_WriteRecordingFile)->Unit(benchmark::kMillisecond);

void BM_ReadRecordingFile(benchmark::State &state)
{
    // The file bytes are built once, before timing, so the loop measures reading only.
    const QByteArray bytes = app::recordingFileBytes(FullRecording().toWrite());
    for (auto _ : state) {
        const app::RecordingReadResult r = app::readRecordingFile(bytes);
        // A refused file marks the run as an error instead of timing a failure.
        if (!r.ok())
            state.SkipWithError("file refused");
    }
}
BENCHMARK(BM_ReadRecordingFile)->Unit(benchmark::kMillisecond);

// A main window ready to draw (start-up fonts and formats), sized like a usual screen.
std::unique_ptr<app::Log1> drawingWindow()
{
    app::resetModule1();
    auto w = std::make_unique<app::Log1>();
    setGraphStartUpFormats(*w);
    w->resize(1280, 960);
    app::module1().dataSaved = 1;  // nothing unsaved on screen: Open asks nothing
    return w;
}

void BM_OpenAndDrawFullRecording(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("full.txt");
    QFile f(path);
    // The file is written once on disk; a failed open or an empty write ends the benchmark before
    // timing.
    if (!f.open(QIODevice::WriteOnly) || f.write(app::recordingFileBytes(FullRecording().toWrite())) <= 0) {
        state.SkipWithError("cannot write the file");
        return;
    }
    f.close();
    auto w = drawingWindow();
    platform::ScriptedInteraction ui;
    for (auto _ : state) {
        // Each Open call consumes one queued file name, so the name is queued again on every
        // iteration.
        ui.queueFileName(path);
        w->mnuOpen_Click();
    }
    // Confirms after timing that the last Open took over every reading.
    if (app::module1().readingCount.numberOr(0) != app::kMaxRecordingReadings)
        state.SkipWithError("not opened");
}
BENCHMARK(BM_OpenAndDrawFullRecording)->Unit(benchmark::kMillisecond);

void BM_BandMoveOverFullRecording(benchmark::State &state)
{
    auto w = drawingWindow();
    app::Module1 &m = app::module1();
    const FullRecording r;
    m.shownCount = m.readingCount = app::kMaxRecordingReadings;
    m.downloadProgress = 100;
    m.displayUnits = "degC";
    for (int i = 1; i <= app::kMaxRecordingReadings; ++i) {
        // The window's arrays start at index 1, the recording's vectors at 0.
        w->shownTimes[i] = r.times[std::size_t(i - 1)];
        w->shownValues[i] = r.values[std::size_t(i - 1)];
    }
    // Draws once so plotLeft, plotTop, plotWidth and plotHeight hold the plot's geometry before
    // the pointer is placed.
    w->redrawGraph();
    const double x0 = w->plotLeft + 0.2 * w->plotWidth, y0 = w->plotTop + 0.2 * w->plotHeight;
    // Presses at 20% across and down the plot to start the band.
    w->Picture1_MouseDown(1, 0, x0, y0);
    int k = 0;
    for (auto _ : state) {
        // f sweeps 0.3 to 0.795 over 100 moves and repeats; for k = 50, f = 0.55. The pointer
        // always stays right of and below the press.
        const double f = 0.3 + 0.5 * ((k++ % 100) / 100.0);
        w->Picture1_MouseMove(1, 0, w->plotLeft + f * w->plotWidth, w->plotTop + f * w->plotHeight);
    }
}
BENCHMARK(BM_BandMoveOverFullRecording)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
