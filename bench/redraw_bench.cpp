// Rebuild, conversion and redraw of a full logger memory in the main window, as after a
// download or a change of units: the logger holds 16384 two-byte readings, of which the
// 32766 bytes a transfer carries bring 16383; the newest reading never arrives and is no
// reading (it would be read from the padding after the block and drawn as a spike).
#include "core/graph_layout.h"
#include "core/module1.h"
#include "main_window/log1.h"
#include "../tests/support/graph_window.h"
#include "qt_bench_main.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

constexpr int kArrivedReadings = app::kMaxMemoryBytes / 2;  // 16383

// A main window holding a downloaded thermocouple recording that fills the whole memory.
std::unique_ptr<app::Log1> windowWithFullMemory()
{
    app::resetModule1();
    app::Module1 &m = app::module1();
    auto w = std::make_unique<app::Log1>();
    setGraphStartUpFormats(*w);

    QByteArray image;
    for (int i = 0; i < kArrivedReadings; ++i) {
        // A noisy daily temperature cycle in 1/16 degrees, stored as word / 16 - 2048.
        const double degrees = 20 + 15 * std::sin(i / 700.0) + ((i * 7919) % 13) / 8.0;
        const int word = int((degrees + 2048) * 16);
        image.append(char(word & 0xff));
        image.append(char(word >> 8));
    }
    w->rawData = image + "  ";
    w->recordingCapacity = 16384;
    w->rescaleCount = 0;
    w->startAddress = 16383;
    w->recordedReadings = 16384;
    w->rescalePositions[5] = 0;
    w->recordingEndTime = 45000.5;
    w->recordingInterval = 1.0 / 98304;
    m.inputType = 64;
    m.fahrenheit = 0;
    m.baseRangeFactor = 1;
    m.bytesPerSample = 2;
    m.readingCount = 16384;
    m.displayUnits = "degC";
    m.displayUnitCode = 64;
    m.loggerNumber = 7;
    return w;
}

// The rebuilt recording holds only the readings that arrived, all within the waveform.
bool onlyArrivedReadings(const app::Log1 &w)
{
    const app::Module1 &m = app::module1();
    if (m.shownCount != kArrivedReadings)
        return false;
    for (int i = 1; i <= kArrivedReadings; ++i) {
        const double v = w.shownValues[i].numberOr(-9999);
        if (v < 0 || v > 40)
            return false;
    }
    return true;
}

void BM_RebuildAndRedrawFullMemory(benchmark::State &state)
{
    auto w = windowWithFullMemory();
    w->rebuildReadings();
    if (!onlyArrivedReadings(*w)) {
        state.SkipWithError("the rebuild kept readings that never arrived");
        return;
    }
    for (auto _ : state) {
        w->rebuildReadings();
        w->redrawGraph();
    }
    state.SetItemsProcessed(state.iterations() * kArrivedReadings);
}
BENCHMARK(BM_RebuildAndRedrawFullMemory)->Unit(benchmark::kMillisecond);

void BM_RebuildFullMemory(benchmark::State &state)
{
    auto w = windowWithFullMemory();
    for (auto _ : state)
        w->rebuildReadings();
}
BENCHMARK(BM_RebuildFullMemory)->Unit(benchmark::kMillisecond);

void BM_RedrawFullMemory(benchmark::State &state)
{
    auto w = windowWithFullMemory();
    w->rebuildReadings();
    for (auto _ : state)
        w->redrawGraph();
}
BENCHMARK(BM_RedrawFullMemory)->Unit(benchmark::kMillisecond);

// The drawing operations alone (range, statistics, axes, the curve by pixel column) for the
// same readings on a picture of 1140 x 558 pixels.
void BM_LayoutFullMemory(benchmark::State &state)
{
    auto w = windowWithFullMemory();
    w->rebuildReadings();
    app::ScreenGraphInput in;
    in.scaleWidth = 1140 * 15;
    in.scaleHeight = 558 * 15;
    in.pixels = QSize(1140, 558);
    in.times = std::span<const double>(&w->shownTimes[1], std::size_t(kArrivedReadings));
    in.values = std::span<const platform::Dynamic>(&w->shownValues[1], std::size_t(kArrivedReadings));
    in.timeFormat = w->timeFormat;
    in.minuteFormat = w->minuteFormat;
    in.hourFormat = w->hourFormat;
    in.dateOrderTag = w->dateOrderTag;
    in.shortDateTimeFormat = w->shortDateTimeFormat;
    for (auto _ : state)
        benchmark::DoNotOptimize(app::layoutScreenGraph(in));
}
BENCHMARK(BM_LayoutFullMemory)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
