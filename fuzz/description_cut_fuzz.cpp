// Fuzz target: the description dialog's OK on arbitrary texts (as a recording file can bring
// them): the cuts keep a prefix that ends on a whole character, and no text keeps a double
// quote.
#include "core/description.h"
#include "core/module1.h"
#include "platform/statement_file.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        platform::StatementReader::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    auto m = std::make_unique<app::Module1>();
    m->descriptionLine4 = text;
    app::storeDescription(*m, {text, text, text, text});
    for (const QString *cut : {&m->graphIdent, &m->graphDescription, &m->graphLocation}) {
        if (cut->size() > text.size() || (!cut->isEmpty() && cut->back().isHighSurrogate()))
            __builtin_trap();
        QString expected = text.left(cut->size());
        expected.replace('"', ' ');
        if (*cut != expected)
            __builtin_trap();
    }
    for (const QString *s : {&m->graphTitle, &m->graphIdent, &m->graphDescription, &m->descriptionLine4,
                             &m->graphLocation})
        if (s->contains('"'))
            __builtin_trap();
    return 0;
}
