/*
 * Loads and saves the function columns of the recall table in the shared Module1 state. A recall
 * looks the logger up in rows 1..10, or falls back to row 11, and puts that row's multiplier,
 * units and caption in force. For a new logger it shifts the rows up one, then writes the row
 * back. The store functions write into the row recallRow names, so they fill row 0 until a recall
 * has set it.
 */
#include "core/recall_table.h"

#include "platform/errors.h"

#include <cmath>

namespace app {

using platform::PlatformError;

namespace {

// The row recallRow names: 0 while it is empty (or holds anything but a row number).
int currentRow(const Module1 &m)
{
    const double r = m.recallRow.numberOr(0);
    return (r >= 0 && r <= kCurrentRecallRow && r == int(r)) ? int(r) : 0;
}

void copyRow(Module1 &m, int from, int to)
{
    m.recallLoggerNumbers[to] = m.recallLoggerNumbers[from];
    m.recallMultipliers[to] = m.recallMultipliers[from];
    m.recallUnits[to] = m.recallUnits[from];
    m.recallCaptions[to] = m.recallCaptions[from];
}

void storeRow(Module1 &m, int row, const Dynamic *loggerNumber, const QString &caption)
{
    // Row 11 is written along with the row in use, so it mirrors the last function stored; when
    // row is 11 itself, the same row is simply written twice.
    for (int r : {row, kCurrentRecallRow}) {
        if (loggerNumber)
            m.recallLoggerNumbers[r] = *loggerNumber;
        m.recallMultipliers[r] = m.selectedMultiplier;
        m.recallUnits[r] = Dynamic(m.currentUnits);
        m.recallCaptions[r] = Dynamic(caption);
    }
}

} // namespace

Dynamic functionMultiplier(const Dynamic &multiplier)
{
    if (multiplier.isEmpty() || !multiplier.isNumeric())
        return 1;
    const double v = multiplier.toNumber();
    return (v != 0 && std::isfinite(v)) ? multiplier : Dynamic(1);
}

RecalledFunction recallLoggerFunction(Module1 &m, const Dynamic &loggerNumber)
{
    RecalledFunction result;
    try {
        int match = 0;
        for (int k = 1; k <= kRecallRows && match == 0; ++k)
            if (m.recallLoggerNumbers[k] == loggerNumber)
                match = k;
        const int taken = match != 0 ? match : kCurrentRecallRow;
        m.recallRow = taken;

        m.selectedMultiplier = m.recallMultipliers[taken];
        m.currentUnits = m.recallUnits[taken].toText();
        result.caption = m.recallCaptions[taken].toText();
        m.functionWithoutUnits = Flag(m.currentUnits.isEmpty() ? 1 : 0);
        if (m.selectedMultiplier == 0)
            m.selectedMultiplier = 1;

        if (match == 0) {
            // Ascending k reads each source row before it is overwritten. Row 11 only lands in row
            // 10, where storeRow then puts this logger with the values just taken.
            for (int k = 1; k <= kRecallRows; ++k)
                copyRow(m, k + 1, k);
            m.recallRow = kRecallRows;
        }
        storeRow(m, currentRow(m), &loggerNumber, *result.caption);
    } catch (const PlatformError &e) {
        result.error = e.number();
    }
    return result;
}

void storeLoggerFunction(Module1 &m, const Dynamic &loggerNumber, const QString &caption)
{
    storeRow(m, currentRow(m), &loggerNumber, caption);
}

void storeFunctionSlot(Module1 &m, const QString &caption)
{
    storeRow(m, currentRow(m), nullptr, caption);
}

} // namespace app
