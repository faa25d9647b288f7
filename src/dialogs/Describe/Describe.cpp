#include "dialogs/Describe/Describe.h"

#include "app/forms.h"
#include "core/description.h"
#include "core/module1.h"
#include "platform/twips.h"

#include <limits>

namespace app {

Describe &FormInstances::Describe() { return platform::form<app::Describe>(); }

namespace {
// One labelled box per line: title, ident, location.
struct Row {
    platform::Label Describe::*label;
    const char *caption;
    platform::TextBox Describe::*box;
    const char *name;
    int top;
    int width;
};
constexpr Row kRows[] = {
    {&Describe::Label1, "Graph Title:", &Describe::Text1, "Text1", 630, 4920},
    {&Describe::Label3, "Ident:", &Describe::Text2, "Text2", 1065, 3000},
    {&Describe::Label4, "Location:", &Describe::Text5, "Text5", 1500, 3000},
};
} // namespace

// Captions, names and limits are set here, where the language step and the stored texts
// find them; the places, fonts and Tab order wait for the first showing (buildOnFirstShow).
Describe::Describe() : platform::Form(QStringLiteral("Describe"))
{
    setCaption(QStringLiteral("Graph Description"));
    setFixedDialog(6960, 5280);
    centerOnScreen();

    Label2.setCaption(QStringLiteral("Information which will be stored with the graph file"));
    for (const Row &r : kRows) {
        (this->*r.label).setCaption(QString::fromLatin1(r.caption));
        platform::TextBox &box = this->*r.box;
        box.setObjectName(QString::fromLatin1(r.name));
        // A one-line box holds 32767 characters unless told otherwise; the stored texts can
        // be longer (a title has no limit), and a box that cut them would report a change.
        box.setMaxLength(std::numeric_limits<int>::max());
    }
    Label9.setCaption(QStringLiteral("Graph Description:"));
    Label5.setCaption(QStringLiteral("Description:"));
    Text3.setObjectName(QStringLiteral("Text3"));
    Command1.setCaption(QStringLiteral("OK"));
    Command2.setCaption(QStringLiteral("Cancel"));
    setDefaultButton(&Command1);
    setCancelButton(&Command2);

    connect(&Command1, &platform::CommandButton::Click, this, &Describe::Command1_Click);
    connect(&Command2, &platform::CommandButton::Click, this, &Describe::Command2_Click);
}

void Describe::buildOnFirstShow()
{
    using platform::placeTw;
    QWidget *c = client();
    placeTw(Label2, c, 240, 150, 6480, 285);
    Label2.setFontBold(true);
    for (const Row &r : kRows) {
        placeTw(this->*r.label, c, 240, r.top + 45, 1500, 285);
        placeTw(this->*r.box, c, 1800, r.top, r.width, 345);
    }
    placeTw(Label9, c, 240, 2040, 6480, 285);
    Label9.setFontBold(true);
    placeTw(Label5, c, 240, 2445, 1500, 285);
    placeTw(Text3, c, 1800, 2400, 4920, 1980);
    placeTw(Command1, c, 4080, 4620, 1215, 420);
    placeTw(Command2, c, 5505, 4620, 1215, 420);

    setTabOrder(&Text1, &Text2);
    setTabOrder(&Text2, &Text5);
    setTabOrder(&Text5, &Text3);
    setTabOrder(&Text3, &Command1);
    setTabOrder(&Command1, &Command2);
}

void Describe::fillBoxes()
{
    const Module1 &m = module1();
    Text1.setText(m.graphTitle);
    Text2.setText(m.graphIdent);
    Text3.setText(m.graphDescription);
    Text5.setText(m.graphLocation);
}

void Describe::Form_Load() { fillBoxes(); }

void Describe::Form_Activate()
{
    fillBoxes();
    Text1.setFocus(Qt::OtherFocusReason);
}

void Describe::Form_QueryUnload(bool &cancel, int reason)
{
    if (reason == platform::vbFormControlMenu) {
        cancel = true;
        Command2_Click();
    }
}

void Describe::Command1_Click()
{
    storeDescription(module1(), {Text1.text(), Text2.text(), Text3.text(), Text5.text()});
    hide();
}

void Describe::Command2_Click()
{
    module1().descriptionChanged = 0;
    hide();
}

} // namespace app
