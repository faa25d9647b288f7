#include "platform/text_cut.h"

#include <QTextBoundaryFinder>

namespace platform {

QString leftCharacters(const QString &text, int count)
{
    if (count <= 0)
        return {};
    // Fewer UTF-16 units than the limit: fewer characters too.
    if (text.size() <= count)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int characters = 0;
    while (finder.toNextBoundary() != -1) {
        if (++characters == count)
            return text.left(finder.position());
    }
    return text;
}

} // namespace platform
