/*
 * Applies the description dialog's boxes to the module: flags any difference, stores the boxes cut
 * to length, then blanks double quotes in all seven description texts.
 */
#include "core/description.h"

#include "platform/text_cut.h"

namespace app {

void storeDescription(Module1 &m, const DescriptionBoxes &boxes)
{
    // Compared against the uncut box texts, so a box longer than its limit counts as changed even
    // when its cut matches the stored text.
    const bool changed = boxes.title != m.graphTitle || boxes.ident != m.graphIdent ||
                         boxes.description != m.graphDescription || boxes.location != m.graphLocation;
    m.descriptionChanged = changed ? 1 : 0;

    m.graphTitle = boxes.title;
    m.graphIdent = platform::leftCharacters(boxes.ident, kIdentLength);
    m.graphDescription = platform::leftCharacters(boxes.description, kDescriptionLength);
    m.graphLocation = platform::leftCharacters(boxes.location, kLocationLength);

    // Runs after the stores so the new texts are covered; the three texts not set from boxes are
    // cleaned too.
    for (QString *text : {&m.graphTitle, &m.graphIdent, &m.graphDescription, &m.descriptionLine4,
                          &m.graphLocation, &m.descriptionLine6, &m.statisticsLine})
        text->replace(QLatin1Char('"'), QLatin1Char(' '));
}

} // namespace app
