// Fuzz target: the probe-definition file reader and the recall of a logger's function from
// whatever it left, on arbitrary bytes.
#include "core/module1.h"
#include "core/recall_table.h"
#include "files/probes_file.h"
#include "platform/statement_file.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto m = std::make_unique<app::Module1>();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    platform::StatementReader in = platform::StatementReader::fromBytes(bytes);
    const app::ProbesReadResult r = app::readProbes(in, *m);
    if (r.captionsRead < 0 || r.captionsRead > app::kFunctionSets)
        __builtin_trap();
    // The rows read become recall rows, as a settings file could hold them.
    for (int k = 1; k <= 11; ++k) {
        const app::FunctionRow &row = m->functionTable1[k];
        m->recallLoggerNumbers[k] = row.caption;
        m->recallMultipliers[k] = row.multiplier;
        m->recallUnits[k] = row.units;
        m->recallCaptions[k] = m->functionTable2[k].caption;
    }
    app::recallLoggerFunction(*m, m->functionTable3[1].multiplier);
    return 0;
}
