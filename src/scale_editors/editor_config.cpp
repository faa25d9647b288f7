/*
 * Builds the settings of each scale editor window: the Module1 profile it edits, its range, boxes
 * and row labels, its control places in twips, its file magic, extension and filters, and each
 * message's text, title and number. Every configuration but input420Config starts from another and
 * overrides only what differs. The bipolar pair and input10vConfig build on input420Config,
 * customConfig on input10vConfig, and input100mvConfig on customConfig. A field changed in a base
 * reaches every configuration built on it that does not set that field itself.
 */
#include "core/language_rows.h"
#include "scale_editors/editor_config.h"

namespace app::scale {

QString EditorText::text() const
{
    // A row of 0 or less, or a row whose translation is empty, gives the fixed text.
    if (row <= 0)
        return fixed;
    const QString translated = module1().langText(row);
    return translated.isEmpty() ? fixed : translated;
}

namespace {

// Width of Clear All in the editors whose captions follow the language (the others keep the
// layout's 1095): up to the chart's minimum label, not into it.
constexpr int kTranslatedClearAllWidth = 1305;

// All six editors show this message as a fixed text, including those whose other messages follow
// the language.
const char *const kNoDataToSave = "No data to save.  Enter some values.";
const char *const kSaveFailed = "The profile could not be saved.";
const char *const kPrintFailed = "The profile could not be printed.";
// The fixed texts of the custom and 0 to 100 mV editors.
const char *const kSaveQuestion = "Would you like to save this profile?";
const char *const kSaveTitle = "Save for future use";
const char *const kSorry = "Sorry";
const char *const kFileExists = "File exists.  Do you want to replace it?";
const char *const kWarning = "Warning";

QStringList numberLabels(int from, int to, int step)
{
    QStringList l;
    // The step's sign picks the test: (-100, 100, 20) gives the eleven labels -100, -80, ..., 100.
    for (int v = from; step > 0 ? v <= to : v >= to; v += step)
        l << QString::number(v);
    return l;
}

} // namespace

EditorConfig input420Config()
{
    using T = EditorText;
    EditorConfig c;
    c.windowName = QStringLiteral("input420");
    c.caption = QStringLiteral("4 to 20 ma");
    c.family = EditorFamily::Standard;

    // Members of Module1 reached through member pointers; each configuration that edits another
    // profile replaces all three together.
    c.points = &Module1::ma420Points;
    c.table = &Module1::ma420ScaleTable;
    c.slope = &Module1::ma420ScaleSlope;
    c.span = {4, 20};
    // One box per mA from 4 to 20, as many as the row labels.
    c.boxCount = 17;
    c.rowLabels = numberLabels(4, 20, 1);
    c.unitNamesElement = 29;
    c.unitsComparison = UnitsComparison::BeforeReadingBox;

    c.frame1 = {120, 120, 1455, 4575};
    c.label18 = {1800, 1200, 735, 255};
    c.text18 = {1800, 1440, 735, 285};
    // Clear All is wide enough for its longest translation ("Alles löschen").
    c.command4 = {1680, 2640, kTranslatedClearAllWidth, 375};
    c.axisLeft = {QStringLiteral("4"), {3960, 3120, 375, 255}};
    c.axisMiddle = {QStringLiteral("12"), {4920, 3120, 375, 255}};
    c.axisRight = {QStringLiteral("20"), {5880, 3120, 375, 255}};
    c.axisQuantity = {QStringLiteral("mA"), {4800, 3360, 375, 255}};
    c.minMaxFormat = QStringLiteral("####.##");

    c.magic = QStringLiteral("4to20file");
    c.extension = QStringLiteral(".420");
    c.openFilter = c.saveFilter = QStringLiteral("4 to 20 files (*.420)|*.420");

    c.saveQuestion = {T::languageRow(kRowSaveProfileQuestion), T::languageRow(kRowSaveForFutureUse), 36};
    c.fileNotFound = {T::languageRow(kRowFileNotFound), T::languageRow(kRowSorry), 64};
    c.wrongMagic = {T::languageRow(kRowNotValidProfile), T::languageRow(kRowSorry), 64};
    c.noDataToSave = {T::fixedText(kNoDataToSave), T::languageRow(kRowSorry), 64};
    c.fileExists = {T::languageRow(kRowFileExists), T::languageRow(kRowWarning), 275};
    // languageRowOr keeps a fixed fallback, which text() shows when the row has no translation.
    c.saveFailed = {T::languageRowOr(kRowProfileNotSaved, kSaveFailed), T::languageRow(kRowSorry), 64};
    c.printFailed = {T::languageRowOr(kRowProfileNotPrinted, kPrintFailed), T::languageRow(kRowSorry), 64};
    return c;
}

namespace {

// What the two bipolar editors share: the 4 to 20 mA profile and its files, eleven boxes
// for elements 4..14 (the engine, snapshot, Cancel, Clear All and file still cover 4..20),
// the bipolar family's rules and captions that no language changes.
EditorConfig bipolarConfig(const QString &windowName, const QString &caption, int rowStep)
{
    // Starting from input420Config keeps its magic, extension, filters, minMaxFormat and messages.
    EditorConfig c = input420Config();
    c.windowName = windowName;
    c.caption = caption;
    c.family = EditorFamily::Bipolar;
    // With rowStep 20 the labels run from -100 to 100, with 2 from -10 to 10; there are eleven in
    // each case, matching the boxes.
    c.boxCount = 11;
    c.rowLabels = numberLabels(-5 * rowStep, 5 * rowStep, rowStep);
    c.unitNamesElement = 0;
    // Wide enough for "-100" in our font; nothing stands to its right before the middle one.
    c.axisLeft = {QString::number(-5 * rowStep), {3840, 3120, 540, 255}};
    c.axisMiddle = {QStringLiteral("0"), {4920, 3120, 255, 255}};
    c.axisRight = {QString::number(5 * rowStep), {5880, 3120, 375, 255}};
    c.axisQuantity = {QStringLiteral("mV"), {4800, 3360, 375, 255}};
    return c;
}

} // namespace

EditorConfig inputbipo100mvConfig()
{
    using T = EditorText;
    EditorConfig c = bipolarConfig(QStringLiteral("inputbipo100mv"), QStringLiteral("bipolar 100 milivolt"), 20);
    c.frame1 = {120, 960, 1455, 3255};
    c.label18 = {1800, 2040, 735, 255};
    c.text18 = {1800, 2280, 735, 285};
    // This editor's captions stay fixed, so Clear All returns to 1095 twips from the 1305 it
    // inherits.
    c.command4 = {1680, 3480, 1095, 375};

    // Every message is a fixed text, in every language.
    const T sorry = T::fixedText(QStringLiteral("Sorry"));
    c.saveQuestion = {T::fixedText(QStringLiteral("Would you like to save this profile?")),
                      T::fixedText(QStringLiteral("Save for future use")), 36};
    c.fileNotFound = {T::fixedText(QStringLiteral("File does not exist")), sorry, 64};
    c.wrongMagic = {T::fixedText(QStringLiteral("Not a valid 100 mV file")), sorry, 64};
    c.noDataToSave = {T::fixedText(kNoDataToSave), sorry, 64};
    c.fileExists = {T::fixedText(QStringLiteral("File exists.  Do you want to replace it?")),
                    T::fixedText(QStringLiteral("Warning")), 275};
    c.saveFailed = {T::fixedText(kSaveFailed), sorry, 64};
    c.printFailed = {T::fixedText(kPrintFailed), sorry, 64};
    return c;
}

EditorConfig inputbipo10mvConfig()
{
    // The messages are those of the 4 to 20 mA editor (language rows).
    EditorConfig c = bipolarConfig(QStringLiteral("inputbipo10mv"), QStringLiteral("bipolar 10 milivolt"), 2);
    c.frame1 = {120, 840, 1455, 3255};
    c.label18 = {1800, 1920, 735, 255};
    c.text18 = {1800, 2160, 735, 285};
    c.command4 = {1680, 3360, 1095, 375};
    // A narrower label for "10" that keeps its right edge: 5880 + 375 and 6000 + 255 both end at
    // 6255 twips.
    c.axisRight.place = {6000, 3120, 255, 255};
    return c;
}

EditorConfig input10vConfig()
{
    using T = EditorText;
    // Starting from the 4 to 20 mA editor carries over every message but wrongMagic, and Clear
    // All's 1305 width.
    EditorConfig c = input420Config();
    c.windowName = QStringLiteral("input10v");
    c.caption = QStringLiteral("10 Volt");

    c.points = &Module1::v10Points;
    c.table = &Module1::v10ScaleTable;
    c.slope = &Module1::v10ScaleSlope;
    c.span = {0, 10};
    // Eleven boxes, one per volt from 0 to 10.
    c.boxCount = 11;
    c.rowLabels = numberLabels(0, 10, 1);
    c.unitNamesElement = 22;
    c.unitsComparison = UnitsComparison::AfterReadingBox;

    c.frame1 = {120, 600, 1455, 3255};
    // Only the tops change, each 480 twips lower than in the 4 to 20 mA editor, as is the frame's
    // top.
    c.label18.top = 1680;
    c.text18.top = 1920;
    c.command4.top = 3120;
    c.axisLeft.caption = QStringLiteral("0");
    c.axisMiddle.caption = QStringLiteral("5");
    c.axisRight.caption = QStringLiteral("10");
    c.axisQuantity.caption = QStringLiteral("Volt");
    c.minMaxFormat = QStringLiteral("###0.##");

    c.magic = QStringLiteral("10vfile");
    c.extension = QStringLiteral(".10V");
    c.openFilter = c.saveFilter = QStringLiteral("0 to 10 Volt files (*.10V)|*.10V");
    c.wrongMagic = {T::languageRow(kRowNot10VProfile), T::languageRow(kRowSorry), 64};
    return c;
}

EditorConfig customConfig()
{
    using T = EditorText;
    // Keeps the 10 V span {0, 10} and its eleven boxes; the 0 to 100 labels in tens are eleven
    // too.
    EditorConfig c = input10vConfig();
    c.windowName = QStringLiteral("custom");
    c.caption = QStringLiteral("Custom Scale");
    c.windowColor = QColor(255, 255, 255);
    c.frameColor = QColor(0, 255, 0);

    c.points = &Module1::customPoints;
    c.table = &Module1::customScaleTable;
    c.slope = &Module1::customScaleSlope;
    c.rowLabels = numberLabels(0, 100, 10);
    c.unitNamesElement = 32;

    c.label18 = {1920, 1680, 735, 255};
    c.text18 = {1920, 1920, 735, 285};
    // At 1095 twips this is one of the editors whose captions stay fixed; input100mvConfig widens
    // it again.
    c.command4 = {1800, 3120, 1095, 375};
    c.axisLeft.caption = QStringLiteral("0");
    c.axisMiddle.caption = QStringLiteral("50");
    c.axisRight.caption = QStringLiteral("100");
    c.axisQuantity = {QStringLiteral("input"), {4740, 3360, 495, 255}};

    c.magic = QStringLiteral("customfile");
    c.extension = QStringLiteral(".cus");
    c.openFilter = QStringLiteral("Custom Scale files (*.cus)|*.cus");
    // The save filter differs from the open one only in letter case.
    c.saveFilter = QStringLiteral("custom scale files (*.cus)|*.cus");
    // One file dialog for Open and Save As that keeps the name chosen last.
    c.dialogsRememberFileName = true;

    // Every message is a fixed text except fileNotFound, which follows the language.
    c.saveQuestion = {T::fixedText(kSaveQuestion), T::fixedText(kSaveTitle), 36};
    c.fileNotFound = {T::languageRow(kRowFileNotFound), T::languageRow(kRowSorry), 64};
    c.wrongMagic = {T::fixedText(QStringLiteral("Not a valid Custom profile")), T::fixedText(kSorry), 64};
    c.noDataToSave = {T::fixedText(kNoDataToSave), T::fixedText(kSorry), 64};
    c.fileExists = {T::fixedText(kFileExists), T::fixedText(kWarning), 275};
    c.saveFailed = {T::fixedText(kSaveFailed), T::fixedText(kSorry), 64};
    c.printFailed = {T::fixedText(kPrintFailed), T::fixedText(kSorry), 64};
    return c;
}

EditorConfig input100mvConfig()
{
    using T = EditorText;
    // Takes the custom editor's colors, span, boxes, labels, dialog setting and messages, and
    // changes only what follows.
    EditorConfig c = customConfig();
    c.windowName = QStringLiteral("input100mv");
    c.caption = QStringLiteral("100 mV");

    c.points = &Module1::mv100Points;
    c.table = &Module1::mv100ScaleTable;
    c.slope = &Module1::mv100ScaleSlope;
    c.unitNamesElement = 20;
    c.axisQuantity.caption = QStringLiteral("mV");
    // Clear All widened back to 1305 twips, the width for translated captions.
    c.command4.width = kTranslatedClearAllWidth;

    // The same magic text as input10vConfig; the extension and filters differ.
    c.magic = QStringLiteral("10vfile");
    c.extension = QStringLiteral(".cmv");
    c.openFilter = c.saveFilter = QStringLiteral("0 to 100 mV files (*.cmv)|*.cmv");

    // fileNotFound becomes a fixed text here, so every message of this editor is fixed.
    c.fileNotFound = {T::fixedText(QStringLiteral("File does not exist")), T::fixedText(kSorry), 64};
    c.wrongMagic = {T::fixedText(QStringLiteral("Not a valid 0-10 V profile")), T::fixedText(kSorry), 64};
    return c;
}

} // namespace app::scale
