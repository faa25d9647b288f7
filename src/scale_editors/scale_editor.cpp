#include "scale_editors/scale_editor.h"

#include "app/forms.h"
#include "core/language_rows.h"
#include "core/point_text.h"
#include "files/profile_file.h"
#include "files/write_failure.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/interaction.h"

#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>

namespace app {

using platform::Dynamic;
using platform::PlatformError;
using scale::EditorMessage;

input420 &FormInstances::input420() { return platform::form<app::input420>(); }

input10v &FormInstances::input10v() { return platform::form<app::input10v>(); }
input100mv &FormInstances::input100mv() { return platform::form<app::input100mv>(); }
custom &FormInstances::custom() { return platform::form<app::custom>(); }

input420::input420() : ScaleEditor(scale::input420Config()) {}
input10v::input10v() : ScaleEditor(scale::input10vConfig()) {}
input100mv::input100mv() : ScaleEditor(scale::input100mvConfig()) {}
custom::custom() : ScaleEditor(scale::customConfig()) {}

inputbipo100mv &FormInstances::inputbipo100mv() { return platform::form<app::inputbipo100mv>(); }
inputbipo100mv::inputbipo100mv() : ScaleEditor(scale::inputbipo100mvConfig()) {}

inputbipo10mv &FormInstances::inputbipo10mv() { return platform::form<app::inputbipo10mv>(); }
inputbipo10mv::inputbipo10mv() : ScaleEditor(scale::inputbipo10mvConfig()) {}

namespace {

constexpr int kClientWidth = 6975;
constexpr int kClientHeight = 4890;
// Where the rows stand inside Frame1.
constexpr int kRowTop = 360;
constexpr int kRowPitch = 240;
constexpr int kRowLabelWidth = 585;  // the box of the row stands at 600
constexpr int kKeyEnter = 13, kKeyUp = 38, kKeyDown = 40;

} // namespace

// The profile a showing in entry mode edits, with the name and flag that go with it.
struct ScaleEditor::WorkingCopy {
    platform::BoundedArray<Dynamic, 0, 20> points;
    platform::BoundedArray<Dynamic, 0, 30> table, slope;
    QString units;
    Flag notApplied = 1;
    QString name;
    Flag fileLoaded = 0;
};

ScaleEditor::ScaleEditor(scale::EditorConfig config)
    : platform::Form(config.windowName), config_(std::move(config))
{
    setObjectName(config_.windowName);
    buildControls();
}

ScaleEditor::~ScaleEditor() = default;

platform::Label &ScaleEditor::rowLabel(int k)
{
    ensureBuilt();
    return *rowLabels_.at(std::size_t(k - 1));
}

platform::TextBox &ScaleEditor::pointBox(int k)
{
    ensureBuilt();
    return *pointBoxes_.at(std::size_t(k - 1));
}

platform::LineControl &ScaleEditor::curveLine(int k)
{
    ensureBuilt();
    return *curve_.at(std::size_t(k - 1));
}

void ScaleEditor::buildOnFirstShow()
{
    const scale::EditorConfig &c = config_;
    QWidget *area = client();
    if (c.windowColor) {
        QPalette p = area->palette();
        p.setColor(QPalette::Window, *c.windowColor);
        // The captions on the window's own colour are black, whatever the desktop's text colour.
        p.setColor(QPalette::WindowText, Qt::black);
        area->setPalette(p);
        area->setAutoFillBackground(true);
    }
    if (c.frameColor) {
        Frame1.setBackColor(*c.frameColor);
        Label18.setBackColor(*c.frameColor);
    }
    Label26.setBackColor(QColor(255, 0, 0));
    Label26.setForeColor(QColor(255, 255, 0));
    Label26.setFontBold(true);

    // The menu bar, with the captions and states its items have been given meanwhile.
    mnuFile420.addTo(menuBar());
    for (platform::MenuItem *item : {&mnuOpen1, &mnuSave1, &mnuPrint})
        item->addTo(mnuFile420);
    setFixedSize(platform::twipsToPixels(this, kClientWidth),
                 platform::twipsToPixels(this, kClientHeight) + menuBar()->sizeHint().height());

    for (int k = 1; k <= c.boxCount; ++k) {
        auto *label = new platform::Label(&Frame1);
        label->setObjectName(QStringLiteral("Label%1").arg(k));
        label->setCaption(c.rowLabels.value(k - 1));
        // A row label may use the room up to its box, so a caption like "-100" is not cut.
        platform::placeTw(*label, &Frame1, 0, kRowTop + kRowPitch * (k - 1), kRowLabelWidth, 255);
        rowLabels_.push_back(label);
        auto *box = new platform::TextBox(&Frame1);
        box->setObjectName(QStringLiteral("Text%1").arg(k));
        platform::placeTw(*box, &Frame1, 600, kRowTop + kRowPitch * (k - 1), 735, 285);
        box->setText(boxTexts_[std::size_t(k - 1)]);
        pointBoxes_.push_back(box);
        connect(box, &platform::TextBox::KeyUp, this, [this, k](int code, int shift) { Text_KeyUp(k, code, shift); });
        connect(box, &platform::TextBox::LostFocus, this, [this, k] { Text_LostFocus(k); });
        connect(box, &platform::TextBox::Click, this, [this, k] { Text_Click(k); });
    }
    // Tab visits the boxes first, then the units box and the buttons, as laid out: these
    // are put after the last box, the last of them first (each goes right after the box).
    if (!pointBoxes_.empty())
        for (QWidget *w : std::initializer_list<QWidget *>{&Command2, &Command3, &Command1, &Command4, &Text18})
            setTabOrder(pointBoxes_.back(), w);
    for (std::size_t k = 0; k < curvePlaces_.size(); ++k) {
        auto *line = new platform::LineControl(area);
        line->setObjectName(QStringLiteral("Line%1").arg(k + 1));
        const CurvePlace &p = curvePlaces_[k];
        line->setPointsTw(p.x1, p.y1, p.x2, p.y2);
        line->setVisible(p.shown);
        curve_.push_back(line);
    }
}

void ScaleEditor::setBoxText(int k, const QString &text)
{
    if (built())
        pointBoxes_.at(std::size_t(k - 1))->setText(text);
    else
        boxTexts_.at(std::size_t(k - 1)) = text;
}

void ScaleEditor::setCurveSegment(std::size_t k, double x1, double y1, double x2, double y2, bool show)
{
    if (built()) {
        curve_.at(k)->setPointsTw(x1, y1, x2, y2);
        if (show)
            curve_[k]->show();
        return;
    }
    CurvePlace &p = curvePlaces_.at(k);
    p = {x1, y1, x2, y2, p.shown || show};
}

// The window's fixed controls with their places, in the order they lie on the client area
// (a later one over an earlier one).
std::vector<std::pair<QWidget *, scale::TwipsRect>> ScaleEditor::fixedControls()
{
    const scale::EditorConfig &c = config_;
    // Close and Cancel are wider than laid out, for "Schließen" and "Abbrechen"; Close shows
    // only while OK and Cancel are hidden, so it may reach over Cancel's place. Label27 is two
    // lines high: a translation longer than the banner wraps instead of losing words.
    return {{&Frame1, c.frame1},
            {&Label18, c.label18},
            {&Text18, c.text18},
            {&Command4, c.command4},
            {&Command1, {3360, 4080, 975, 375}},
            {&Command3, {4560, 4080, 1095, 375}},
            {&Command2, {5400, 4080, 1155, 375}},
            {&Label26, {4320, 0, 2535, 255}},
            {&Label27, {4320, 240, 2535, 480}},
            {&Label24, {3120, 960, 735, 255}},
            {&Label25, {3120, 1920, 615, 255}},
            {&Label23, {3120, 2880, 735, 255}},
            {&Label19, c.axisLeft.place},
            {&Label21, c.axisMiddle.place},
            {&Label20, c.axisRight.place},
            {&Label22, c.axisQuantity.place}};
}

// What code reads or sets before the window first shows: the controls in their places in
// the client area with their captions, the menu items with theirs, the handlers. Colours,
// fonts, the menu bar and the point rows come with the first showing (buildOnFirstShow).
void ScaleEditor::buildControls()
{
    const scale::EditorConfig &c = config_;
    setCaption(c.caption);
    QWidget *area = client();
    // Placed and shown now, not at the first showing: code reads and sets the controls'
    // places and visibility before it, and Qt styles each control made at the first pass of
    // the event loop anyway, shown or not.
    for (const auto &[control, r] : fixedControls())
        platform::placeTw(*control, area, r.left, r.top, r.width, r.height);
    platform::placeTw(chartPaper, area, int(scale::kChartLeft), int(scale::kChartTop),
                      int(scale::kChartRight - scale::kChartLeft), int(scale::kChartBottom - scale::kChartTop));
    chartPaper.setBorderColor(Qt::white);
    chartPaper.setFillColor(Qt::white);
    chartPaper.lower();
    for (platform::LineControl *l : {&Line17, &Line18, &Line19, &Line20})
        l->setParent(area);
    boxTexts_.resize(std::size_t(c.boxCount));          // the boxes themselves: buildOnFirstShow
    curvePlaces_.resize(std::size_t(c.span.segments()));  // the lines themselves: buildOnFirstShow

    Frame1.setCaption(QStringLiteral("Frame1"));
    Label18.setCaption(c.unitsCaption);
    connect(&Text18, &platform::TextBox::Change, this, &ScaleEditor::Text18_Change);
    connect(&Text18, &platform::TextBox::LostFocus, this, &ScaleEditor::Text18_LostFocus);

    Command4.setCaption(c.clearAllCaption);
    Command1.setCaption(c.okCaption);
    Command3.setCaption(c.closeCaption);
    Command2.setCaption(c.cancelCaption);
    for (auto [button, handler] : {std::pair{&Command1, &ScaleEditor::Command1_Click},
                                   std::pair{&Command2, &ScaleEditor::Command2_Click},
                                   std::pair{&Command3, &ScaleEditor::Command3_Click},
                                   std::pair{&Command4, &ScaleEditor::Command4_Click}})
        connect(button, &platform::CommandButton::Click, this, handler);

    Label26.setCaption(c.bannerCaption);
    Label27.setCaption(c.bannerLine2Caption);
    for (auto [label, caption] : {std::pair{&Label19, &c.axisLeft}, std::pair{&Label21, &c.axisMiddle},
                                  std::pair{&Label20, &c.axisRight}, std::pair{&Label22, &c.axisQuantity}})
        label->setCaption(caption->caption);

    mnuFile420.setCaption(c.fileMenuCaption);
    mnuOpen1.setCaption(c.openCaption);
    mnuSave1.setCaption(c.saveCaption);
    mnuPrint.setCaption(c.printCaption);
    mnuSave1.setVisible(!c.bipolar());
    connect(&mnuOpen1, &platform::MenuItem::Click, this, &ScaleEditor::mnuOpen1_Click);
    connect(&mnuSave1, &platform::MenuItem::Click, this, &ScaleEditor::mnuSave1_Click);
    connect(&mnuPrint, &platform::MenuItem::Click, this, &ScaleEditor::mnuPrint_Click);

    // Enter presses no button but the one with the focus: Enter in a point box is the box's
    // own. Escape is the close box (showButtons names the button that is shown for it). The
    // height of the menu bar is added when the bar is made.
    setFixedDialog(kClientWidth, kClientHeight);
}

// --- Showing ---

void ScaleEditor::showForScale()
{
    entryMode_ = false;
    copy_.reset();
    focusFirstBox();
    showModal();
}

void ScaleEditor::showForEntry()
{
    if (isVisible()) {
        bringToFront();
        return;
    }
    Module1 &m = module1();
    copy_ = std::make_unique<WorkingCopy>();
    copy_->points = m.*config_.points;
    copy_->table = m.*config_.table;
    copy_->slope = m.*config_.slope;
    copy_->units = m.currentUnits;
    copy_->notApplied = m.profileNotApplied;
    copy_->name = m.profileName;
    entryMode_ = true;
    focusFirstBox();
    showModeless();
}

// Each showing starts in the first point box, as the first one does, wherever the last showing
// left the focus (on a button that this showing may hide): digits typed go into the box, and
// Enter is the box's own.
void ScaleEditor::focusFirstBox() { pointBox(1).setFocus(Qt::OtherFocusReason); }

void ScaleEditor::bringToFront()
{
    raise();
    activateWindow();
}

ScaleEditor::Profile ScaleEditor::profile()
{
    if (entryMode_ && copy_)
        return {&copy_->points, &copy_->table, &copy_->slope, &copy_->units, &copy_->notApplied,
                &copy_->name, &copy_->fileLoaded};
    Module1 &m = module1();
    return {&(m.*config_.points), &(m.*config_.table), &(m.*config_.slope), &m.currentUnits,
            &m.profileNotApplied, &m.profileName, &profileFileLoaded};
}

void ScaleEditor::applyLanguageCaptions()
{
    const Module1 &m = module1();
    Label26.setCaption(m.langText(kRowProfileEntry));
    Label27.setCaption(m.langText(kRowKeepsExistingData));
    Label18.setCaption(m.langText(kRowUnits));
    mnuFile420.setCaption(m.langText(kRowFileMenu));
    mnuOpen1.setCaption(m.langText(kRowOpen));
    mnuSave1.setCaption(m.langText(kRowSave));
    mnuPrint.setCaption(m.langText(kRowPrint));
    Command1.setCaption(m.langText(kRowOk));
    Command2.setCaption(m.langText(kRowCancel));
    Command3.setCaption(m.langText(kRowClose));
    Command4.setCaption(m.langText(kRowClearAll));
}

// --- Load and activation ---

void ScaleEditor::Form_Load() { activate(true); }
void ScaleEditor::Form_Activate() { activate(false); }

void ScaleEditor::activate(bool firstLoad)
{
    showButtons();
    takeSnapshot();
    flatCurve();
    if (firstLoad) {
        Line17.setPointsTw(scale::kChartLeft, scale::kChartBottom, scale::kChartRight, scale::kChartBottom);
        Line18.setPointsTw(scale::kChartLeft, scale::kChartBottom, scale::kChartLeft, scale::kChartTop);
        Line19.setPointsTw(scale::kChartRight, scale::kChartBottom, scale::kChartRight, scale::kChartTop);
        Line20.setPointsTw(scale::kChartLeft, scale::kChartTop, scale::kChartRight, scale::kChartTop);
        for (platform::LineControl *l : {&Line17, &Line18, &Line19, &Line20})
            l->show();
        for (platform::Label *l : {&Label23, &Label24, &Label25})
            l->hide();
    }
    fillBoxes();
    Frame1.setCaption(*profile().name);
    recomputeProfile();
}

void ScaleEditor::showButtons()
{
    const bool entry = entryMode_ && !config_.bipolar();
    Command3.setVisible(entry);
    Label26.setVisible(entry);
    Label27.setVisible(entry);
    Command1.setVisible(!entry);
    Command2.setVisible(!entry);
    setCancelButton(entry ? &Command3 : &Command2);
}

void ScaleEditor::takeSnapshot()
{
    const Profile p = profile();
    for (int i = config_.span.first; i <= config_.span.last; ++i) {
        snapshotPoints[i] = (*p.points)[i];
        snapshotTable[i] = (*p.table)[i];
        snapshotSlopes[i] = (*p.slope)[i];
    }
    snapshotUnits = *p.units;
}

void ScaleEditor::flatCurve()
{
    const std::vector<scale::Segment> flat = scale::flatCurve(config_.span);
    for (std::size_t k = 0; k < flat.size(); ++k)
        setCurveSegment(k, flat[k].x1, flat[k].y1, flat[k].x2, flat[k].y2, true);
}

// The boxes from the points, the units box from the units in force.
void ScaleEditor::fillBoxes()
{
    const Profile p = profile();
    for (int k = 1; k <= config_.boxCount; ++k)
        setBoxText(k, scale::pointBoxText((*p.points)[config_.elementOfBox(k)]));
    Text18.setText(*p.units);
}

// --- Engine ---

void ScaleEditor::recomputeProfile()
{
    const Profile p = profile();
    *p.notApplied = 1;
    const scale::ProfileResult r = scale::computeProfile(*p.points, config_.span, !config_.bipolar());
    scale::storeProfile(r, config_.span, *p.table, *p.slope);
    for (int j = 0; j < r.pointCount(); ++j)
        pointIndex[j + 1] = r.pointIndex[std::size_t(j)];
    pointCount = r.pointCount();
    for (std::size_t k = 0; k < r.segments.size(); ++k)
        setCurveSegment(k, r.segments[k].x1, r.segments[k].y1, r.segments[k].x2, r.segments[k].y2, false);
    if (!r.usable()) {
        for (platform::Label *l : {&Label23, &Label24, &Label25})
            l->hide();
        return;
    }
    *p.notApplied = 0;
    Label23.setCaption(platform::formatNumber(r.min, config_.minMaxFormat));
    Label24.setCaption(platform::formatNumber(r.max, config_.minMaxFormat));
    Label25.setCaption(Text18.text());
    if (config_.bipolar())
        *p.units = Text18.text();
    for (platform::Label *l : {&Label23, &Label24, &Label25})
        l->show();
}

// --- Buttons ---

void ScaleEditor::Command1_Click()
{
    Module1 &m = module1();
    const Profile p = profile();
    const scale::ProfileSpan span = config_.span;
    recomputeProfile();
    if (pointCount.numberOr(0) >= 2) {
        m.profileChanged = 0;
        for (int i = span.first; i <= span.last; ++i) {
            const bool same = config_.bipolar() ? scale::sameValue((*p.points)[i], snapshotPoints[i])
                                                : scale::sameValue((*p.table)[i], snapshotTable[i]);
            if (!same)
                m.profileChanged = 1;
        }
        const bool compareBoxUnits =
            config_.bipolar() || config_.unitsComparison == scale::UnitsComparison::AfterReadingBox;
        if (!compareBoxUnits && *p.units != snapshotUnits)
            m.profileChanged = 1;
        if (!config_.bipolar()) {
            *p.units = Text18.text();
            if (config_.unitNamesElement > 0)
                m.unitNames[config_.unitNamesElement] = *p.units;
        }
        if (compareBoxUnits && *p.units != snapshotUnits)
            m.profileChanged = 1;
        if (p.units->isEmpty())
            *p.units = QStringLiteral("  ");
        if (m.profileChanged != 0 && ask(config_.saveQuestion) == platform::vbYes) {
            const SaveOutcome saved = saveProfileAs();
            if (saved == SaveOutcome::DialogCancelled || saved == SaveOutcome::Failed)
                return;  // the window stays open, the profile edited but not applied
        }
    }
    if (*p.fileLoaded == 1)
        m.profileChanged = 1;
    *p.fileLoaded = 0;
    if (config_.unitNamesElement > 0 && !config_.bipolar())
        m.unitNames[config_.unitNamesElement] = *p.units;
    hide();
}

void ScaleEditor::Command2_Click()
{
    Module1 &m = module1();
    const Profile p = profile();
    for (int i = config_.span.first; i <= config_.span.last; ++i) {
        (*p.points)[i] = snapshotPoints[i];
        if (!config_.bipolar()) {
            (*p.table)[i] = snapshotTable[i];
            (*p.slope)[i] = snapshotSlopes[i];
        }
    }
    if (!config_.bipolar())
        *p.units = snapshotUnits;
    recomputeProfile();
    *p.notApplied = 1;
    if (config_.unitNamesElement > 0 && !config_.bipolar())
        m.unitNames[config_.unitNamesElement] = *p.units;
    hide();
}

// Close (profile-entry mode): the working copy is dropped; the shared profile, units and
// flags are as they were before the window was shown.
void ScaleEditor::Command3_Click()
{
    copy_.reset();
    entryMode_ = false;
    module1().profileEntryMode = 0;
    hide();
}

void ScaleEditor::Command4_Click()
{
    const Profile p = profile();
    for (int k = 1; k <= config_.boxCount; ++k)
        pointBox(k).setText(QString());
    if (!config_.bipolar())
        Text18.setText(QString());
    Frame1.setCaption(QString());
    Label25.setCaption(QString());
    for (int i = config_.span.first; i <= config_.span.last; ++i)
        (*p.points)[i] = Dynamic(QString());
    recomputeProfile();
}

void ScaleEditor::Form_QueryUnload(bool &, int)
{
    if (entryMode_)
        Command3_Click();
    else
        Command2_Click();
}

// --- Point boxes ---

bool ScaleEditor::checkBox(int k) { return scale::pointTextAccepted(pointBox(k).text()); }

void ScaleEditor::accept(int k)
{
    (*profile().points)[config_.elementOfBox(k)] = Dynamic(pointBox(k).text());
    recomputeProfile();
}

void ScaleEditor::refuse(int k)
{
    pointBox(k).setText(scale::pointBoxText((*profile().points)[config_.elementOfBox(k)]));
}

void ScaleEditor::Text_KeyUp(int k, int keyCode, int)
{
    if (keyCode == kKeyEnter) {
        if (checkBox(k))
            accept(k);
        else
            refuse(k);
    } else if (keyCode == kKeyUp && k > 1) {
        pointBox(k - 1).setFocus(Qt::OtherFocusReason);
    } else if (keyCode == kKeyDown && k < config_.boxCount) {
        pointBox(k + 1).setFocus(Qt::OtherFocusReason);
    }
}

void ScaleEditor::Text_LostFocus(int k)
{
    if (refocusing_)
        return;  // the focus is on its way back to a box that refused its text
    if (checkBox(k)) {
        accept(k);
        return;
    }
    refuse(k);
    refocusing_ = true;
    pointBox(k).setFocus(Qt::OtherFocusReason);
    refocusing_ = false;
}

void ScaleEditor::Text_Click(int k)
{
    if (k == 1 || k == 7)
        recomputeProfile();
}

void ScaleEditor::Text18_Change()
{
    Label25.setCaption(Text18.text());
    if (!config_.bipolar())
        *profile().units = Text18.text();
}

void ScaleEditor::Text18_LostFocus() { *profile().units = Text18.text(); }

// --- Messages ---

void ScaleEditor::showMessage(const EditorMessage &message, const QString &detail)
{
    QString text = message.text.text();
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n") + detail;
    platform::msgBox(text, message.buttons, message.title.text());
}

int ScaleEditor::ask(const EditorMessage &message)
{
    return platform::msgBox(message.text.text(), message.buttons, message.title.text());
}

// --- File menu ---

QString ScaleEditor::lastFileName() const
{
    return config_.dialogsRememberFileName ? dialogFileName_ : QString();
}

void ScaleEditor::mnuOpen1_Click()
{
    for (;;) {
        QString chosen;
        try {
            chosen = platform::interaction().openFileName({QString(), config_.openFilter, lastFileName(), QString()});
        } catch (const PlatformError &) {
            return;  // cancelled: nothing changes
        }
        dialogFileName_ = chosen;
        profileOpenPath = chosen;
        if (loadProfileFile())
            return;
        showMessage(config_.fileNotFound);
    }
}

bool ScaleEditor::loadProfileFile()
{
    const scale::ProfileSpan span = config_.span;
    const ProfileReadResult r = readProfileFile(profileOpenPath, config_.magic, span.last - span.first + 1);
    switch (r.status) {
    case ProfileReadResult::Status::NotFound:
        return false;
    case ProfileReadResult::Status::WrongMagic:
        showMessage(config_.wrongMagic);
        return true;
    case ProfileReadResult::Status::Malformed:
    case ProfileReadResult::Status::Failed:
        return true;  // ends without a message; the profile stays as it was
    case ProfileReadResult::Status::Ok:
        break;
    }
    const Profile p = profile();
    *p.name = profileOpenPath;
    for (int i = span.first; i <= span.last; ++i)
        (*p.points)[i] = r.content.points[i - span.first];
    *p.units = r.content.units;
    if (config_.bipolar()) {
        for (int i = span.first; i <= span.last; ++i)
            snapshotPoints[i] = (*p.points)[i];
        snapshotUnits = *p.units;
    }
    fillBoxes();
    Frame1.setCaption(*p.name);
    *p.fileLoaded = 1;
    recomputeProfile();
    return true;
}

void ScaleEditor::mnuSave1_Click() { saveProfileAs(); }

ScaleEditor::SaveOutcome ScaleEditor::saveProfileAs()
{
    dialogCancelled = 0;
    recomputeProfile();
    if (pointCount.numberOr(0) < 2) {
        showMessage(config_.noDataToSave);
        return SaveOutcome::NothingToSave;
    }
    for (;;) {
        QString chosen;
        try {
            chosen = platform::interaction().saveFileName({QString(), config_.saveFilter, lastFileName(), QString()});
        } catch (const PlatformError &e) {
            if (e.number() == platform::ErrDialogCancelled) {
                dialogCancelled = 1;
                return SaveOutcome::DialogCancelled;
            }
            showMessage(config_.saveFailed, e.detail());
            return SaveOutcome::Failed;
        }
        dialogFileName_ = chosen;
        profileSavePath = app::profileSavePath(chosen, config_.extension);
        if (!QFileInfo::exists(profileSavePath))
            break;
        const int answer = ask(config_.fileExists);
        if (answer == platform::vbYes)
            break;
        if (answer != platform::vbNo)
            return SaveOutcome::NotReplaced;
    }
    try {
        writeProfileFile();
    } catch (const PlatformError &e) {
        showMessage(config_.saveFailed, app::pathAndWriteFailure(profileSavePath, e));
        return SaveOutcome::Failed;
    }
    const Profile p = profile();
    *p.name = profileNameAfterSave(profileSavePath);
    Frame1.setCaption(*p.name);
    return SaveOutcome::Saved;
}

void ScaleEditor::writeProfileFile()
{
    const Profile p = profile();
    QList<Dynamic> points;
    for (int i = config_.span.first; i <= config_.span.last; ++i)
        points << (*p.points)[i];
    app::writeProfileFile(profileSavePath, config_.magic, *p.units, points);
}

// Print: the window's client area as shown, on the default printer, without a dialog.
void ScaleEditor::mnuPrint_Click()
{
    // Print is in the editor's own menu, so the editor is on screen and built.
    const QPixmap image = client()->grab();
    QPrinter printer(QPrinter::HighResolution);
    if (!platform::interaction().useDefaultPrinter(printer)) {
        // No default printer: the print dialog lets the user pick one or print to a PDF
        // file; a cancel there ends the command quietly.
        try {
            platform::interaction().printDialog(printer);
        } catch (const PlatformError &e) {
            if (e.number() != platform::ErrDialogCancelled)
                showMessage(config_.printFailed);
            return;
        }
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        showMessage(config_.printFailed);
        return;
    }
    // At the size it has on the screen (96 pixels an inch), from the top left of the page.
    const double scale = printer.resolution() / 96.0;
    painter.drawPixmap(QRectF(0, 0, image.width() * scale, image.height() * scale), image, QRectF(image.rect()));
    painter.end();
}

} // namespace app
