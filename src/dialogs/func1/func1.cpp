/*
 * Builds the Func1 dialog in twips: a fixed 7080 by 3900 client area with three bold Arial
 * headings, each over a column of ten option buttons, and OK and Cancel along the bottom. The
 * constructor only places and captions the controls.
 */
#include "dialogs/func1/func1.h"

#include "app/forms.h"

namespace app {

using platform::placeTw;

Func1 &FormInstances::Func1() { return platform::form<app::Func1>(); }

Func1::Func1() : Form(QStringLiteral("Func1"))
{
    setFixedDialog(7080, 3900);
    setCaption("Form2");
    const int left[3] = {360, 2520, 4920};
    const int width[3] = {1815, 2295, 2175};
    platform::Label *headings[3] = {&Label1, &Label2, &Label3};
    for (int g = 0; g < 3; ++g) {
        placeTw(*headings[g], client(), left[g], 120, width[g], 255);
        headings[g]->setCaption(QStringLiteral("Label%1").arg(g + 1));
        headings[g]->setFontName("Arial");
        headings[g]->setFontSize(9.75);
        headings[g]->setFontBold(true);
        for (int r = 0; r < 10; ++r) {
            // Options are numbered column by column, so column g = 1 at row r = 0 gives k = 11
            // (Option11), which option(k) stores at index 10.
            const int k = g * 10 + r + 1;
            platform::OptionButton &o = option(k);
            // Rows start at 480 and are 240 apart, so Option10 sits at 480 + 240 × 9 = 2640; only
            // Option1 is 315 high instead of 255.
            placeTw(o, client(), left[g], 480 + 240 * r, width[g], k == 1 ? 315 : 255);
            o.setCaption(QStringLiteral("Option%1").arg(k));
            o.setFontName("Arial");
            o.setFontSize(8.25);
            o.setFontBold(true);
        }
    }
    placeTw(Command1, client(), 1680, 3240, 1335, 375);
    Command1.setCaption("OK");
    placeTw(Command2, client(), 4440, 3240, 1215, 375);
    Command2.setCaption("Cancel");
}

} // namespace app
