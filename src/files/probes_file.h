#pragma once
// The probe-definition file "probes.dat": three function sets, 94 fields each, 282 in all.
// A set is its caption, then for each of its three groups the group heading followed by
// ten rows of caption, units text and multiplier. Fields after the 282nd are not read.
// Fields follow the statement-file syntax: a quoted field is a text, an unquoted one a
// number when it reads as one.
#include "core/module1.h"
#include "files/language_file.h"

#include <QString>

namespace platform {
class StatementReader;
}

namespace app {

inline constexpr const char *kProbesFileName = "probes.dat";
inline constexpr int kFunctionSets = 3;
inline constexpr int kProbesFileFields = 282;
// Far more than its fields can fill; a larger file is refused unread.
inline constexpr qint64 kMaxProbesFileBytes = 1024 * 1024;

// The caption that marks a set, group or row as not offered: exactly "Future".
bool isFutureCaption(const QString &caption);

struct ProbesReadResult : FileReadResult {
    // How many set captions were read (0..3): the Function menu items of these sets take
    // their captions even when the file ends early.
    int captionsRead = 0;
};

// Reads the three function sets into the function tables of `m` (functionCaptions,
// functionGroupHeadings, functionTable1..3). On a failure (53 missing, 62 the file ends
// before field 282, ...) everything read before it stays.
ProbesReadResult readProbesFile(const QString &path, Module1 &m);
// The same from a reader already opened (in memory, for example).
ProbesReadResult readProbes(platform::StatementReader &in, Module1 &m);

} // namespace app
