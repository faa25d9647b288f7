/*
 * Reads the three function sets of the probe file, field by field in file order, into the tables
 * of `m`. Each set's caption comes first, then each group's heading followed by its ten rows.
 * readProbesFile opens the file and hands the reader to readProbes. readProbes catches its own
 * errors without the path, so readProbesFile adds the path to the detail afterwards.
 */
#include "files/probes_file.h"

#include "platform/errors.h"
#include "platform/statement_file.h"

namespace app {

using platform::PlatformError;
using platform::StatementReader;

bool isFutureCaption(const QString &caption)
{
    return caption == QLatin1String("Future");
}

ProbesReadResult readProbes(StatementReader &in, Module1 &m)
{
    ProbesReadResult result;
    try {
        for (int s = 1; s <= kFunctionSets; ++s) {
            m.functionCaptions[s] = in.readField();
            // Counted as soon as the caption is stored, so a set whose later fields fail still
            // counts.
            result.captionsRead = s;
            auto &table = m.functionTable(s);
            for (int g = 1; g <= 3; ++g) {
                m.functionGroupHeadings[s][g] = in.readField();
                // Group g fills rows 10(g-1)+1 to 10g, for example 11 to 20 for g = 2. So one set
                // takes 1 + 3 × 31 = 94 fields.
                for (int k = 10 * (g - 1) + 1; k <= 10 * g; ++k) {
                    table[k].caption = in.readField();
                    table[k].units = in.readField();
                    table[k].multiplier = in.readField();
                }
            }
        }
    } catch (const PlatformError &e) {
        result.error = e.number();
        result.detail = e.detail();
    }
    return result;
}

ProbesReadResult readProbesFile(const QString &path, Module1 &m)
{
    try {
        StatementReader in(path, kMaxProbesFileBytes);
        ProbesReadResult r = readProbes(in, m);
        if (!r.ok())
            static_cast<FileReadResult &>(r) = FileReadResult::failed(PlatformError(r.error, r.detail), path);
        return r;
    } catch (const PlatformError &e) {
        ProbesReadResult r;
        static_cast<FileReadResult &>(r) = FileReadResult::failed(e, path);
        return r;
    }
}

} // namespace app
