#pragma once
// The logger recall table: the function (multiplier, units text, input caption) last
// chosen for each of the ten most recent probe loggers, rows 1 to 10 in the order in which
// the loggers were first seen (newest in row 10), and row 11, a copy of the row in force,
// which a logger not yet in the table inherits. Row 0 takes a choice made before any probe
// logger was recalled in the run; it is not saved. Pure code on the shared state.
#include "core/module1.h"

#include <QString>
#include <optional>

namespace app {

inline constexpr int kRecallRows = 10;
inline constexpr int kCurrentRecallRow = 11;

// What recalling a logger's function left.
struct RecalledFunction {
    // The input caption of the recalled row, once its values were taken.
    std::optional<QString> caption;
    // 13 when a stored logger number or multiplier is a text that is not a number: the
    // recall stopped there and stored nothing (what it had set before stays).
    int error = 0;
};

// The multiplier a chosen function puts in force: its own when it is a finite number other
// than 0, else 1 (0, empty or a text that is not a number would leave the probe readings
// without a divisor).
Dynamic functionMultiplier(const Dynamic &multiplier);

// Recalls the function of logger `loggerNumber`: its row when rows 1..10 hold it (an empty
// row counts as logger 0), else row 11, after which the rows move up one (row 1 is dropped)
// and the logger takes row 10. Sets recallRow, selectedMultiplier (0 or empty becomes 1),
// currentUnits and functionWithoutUnits (1 for empty units), then stores the row back into
// its own row and row 11.
RecalledFunction recallLoggerFunction(Module1 &m, const Dynamic &loggerNumber);

// Stores the function in force (selectedMultiplier, currentUnits, `caption`) with
// `loggerNumber` into row recallRow (row 0 before any recall in the run) and row 11.
void storeLoggerFunction(Module1 &m, const Dynamic &loggerNumber, const QString &caption);

// The same without touching the logger number column.
void storeFunctionSlot(Module1 &m, const QString &caption);

} // namespace app
