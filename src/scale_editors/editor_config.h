#pragma once
// The configuration of a scale editor: everything in which the six editors (custom, 0 to
// 100 mV, 0 to 10 V, 4 to 20 mA, bipolar 100 mV, bipolar 10 mV) differ. One window class,
// ScaleEditor (scale_editor.h), runs every one of them from its configuration.
//
// To add an editor:
//  1. Write a function `EditorConfig xxxConfig()` in editor_config.cpp that fills in every
//     field below for it (start from input420Config(); a field it does not set keeps the
//     default written here).
//  2. In scale_editor.h add `class xxx : public ScaleEditor { xxx(); };` and in
//     scale_editor.cpp its constructor `xxx::xxx() : ScaleEditor(xxxConfig()) {}` and the
//     accessor `xxx &FormInstances::xxx() { return platform::form<app::xxx>(); }`.
//  3. In the main window: the Scale command's editor for its input types
//     (scaleEditorForInputType in log1_scale.cpp), its Scaling item when it has one, and,
//     for the editors created at start-up, its applyLanguageCaptions() in applyLanguage.
// If a difference does not fit a field here, add a field (or a family rule in the window)
// rather than a copy of the window.
#include "core/module1.h"
#include "core/profile_engine.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

namespace app::scale {

// A text of an editor: a language row of the current language when `row` is set, else the
// fixed text; with both, the fixed text stands in where the language file lacks the row.
struct EditorText {
    int row = 0;
    QString fixed;
    QString text() const;
    static EditorText languageRow(int row) { return {row, QString()}; }
    static EditorText languageRowOr(int row, const QString &english) { return {row, english}; }
    static EditorText fixedText(const QString &text) { return {0, text}; }
};

// A message box: its text, title and button code (64 OK with the information icon, 36 Yes
// and No with the question icon, 275 Yes, No and Cancel with the stop icon, No the default).
struct EditorMessage {
    EditorText text;
    EditorText title;
    int buttons = 64;
};

// A place in twips: left, top, width, height.
struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// A fixed caption at a place (the axis captions under the chart).
struct PlacedCaption {
    QString caption;
    TwipsRect place;
};

// The two families of the design. The bipolar editors work on the 4 to 20 mA profile with
// their own rules: no profile-entry mode and no Close, no Save item; a snapshot of the
// points and units only, taken again by a successful Open; OK compares points, Cancel
// restores points only; Clear All and the window keep the units box to what the user typed;
// the units box writes only the chart label while typing; a drawn curve takes the units
// box's text as the units; the last slope is left alone; no element of unitNames is written.
enum class EditorFamily { Standard, Bipolar };

// Which units OK compares with the snapshot: those in force before it reads the units box
// (4 to 20 mA) or the text the units box shows (0 to 10 V, custom, 0 to 100 mV).
enum class UnitsComparison { BeforeReadingBox, AfterReadingBox };

struct EditorConfig {
    // --- Window ---
    QString windowName;  // "input420": the object name of the window
    QString caption;     // window title in every language, "4 to 20 ma"
    EditorFamily family = EditorFamily::Standard;
    std::optional<QColor> windowColor;  // background of the client area (default: the style's)
    std::optional<QColor> frameColor;   // background of Frame1 and Label18

    // --- Profile: its arrays in the shared state, the steps the engine, the snapshot, Cancel,
    // Clear All and the file cover, and the point boxes ---
    platform::BoundedArray<Dynamic, 0, 20> Module1::*points = nullptr;
    platform::BoundedArray<Dynamic, 0, 30> Module1::*table = nullptr;
    platform::BoundedArray<Dynamic, 0, 30> Module1::*slope = nullptr;
    ProfileSpan span;          // 4..20
    int boxCount = 0;          // point boxes Text1..TextN; Text K edits element span.first + K - 1
    QStringList rowLabels;     // captions of Label1..LabelN, top to bottom
    int unitNamesElement = 0;  // element of unitNames that OK and Cancel write (0: none)
    UnitsComparison unitsComparison = UnitsComparison::BeforeReadingBox;

    // --- Layout (client area 6975 x 4890 twips) ---
    TwipsRect frame1;     // the frame of the point rows
    TwipsRect label18;    // "UNITS"
    TwipsRect text18;     // the units box
    TwipsRect command4;   // "Clear All"
    PlacedCaption axisLeft, axisMiddle, axisRight, axisQuantity;  // Label19, Label21, Label20, Label22
    QString minMaxFormat;  // pattern of the chart's minimum and maximum labels

    // --- Captions the window sets itself (the main window may set them again from the
    // language table, see ScaleEditor::applyLanguageCaptions) ---
    QString okCaption = QStringLiteral("OK");
    QString cancelCaption = QStringLiteral("Cancel");
    QString closeCaption = QStringLiteral("Close");
    QString clearAllCaption = QStringLiteral("Clear All");
    QString unitsCaption = QStringLiteral("UNITS");
    QString fileMenuCaption = QStringLiteral("&File");
    QString openCaption = QStringLiteral("Open");
    QString saveCaption = QStringLiteral("Save");
    QString printCaption = QStringLiteral("Print");
    QString bannerCaption = QStringLiteral("PROFILE ENTRY");
    QString bannerLine2Caption = QStringLiteral("Will not affect existing data");

    // --- Profile file ---
    QString magic;       // "4to20file"
    QString extension;   // ".420", appended on Save
    QString openFilter;  // "4 to 20 files (*.420)|*.420"
    QString saveFilter;
    // The file dialogs offer the name chosen last in either of them.
    bool dialogsRememberFileName = false;

    // --- Messages ---
    EditorMessage saveQuestion;  // OK with a changed profile (36)
    EditorMessage fileNotFound;  // Open of a file that does not exist (64)
    EditorMessage wrongMagic;    // Open of a file of another kind (64)
    EditorMessage noDataToSave;  // Save with fewer than two points (64)
    EditorMessage fileExists;    // Save onto an existing file (275)
    EditorMessage saveFailed;    // the file could not be written (64)
    EditorMessage printFailed;   // the window could not be printed (64)

    bool bipolar() const { return family == EditorFamily::Bipolar; }
    // Text K's element of the profile.
    int elementOfBox(int k) const { return span.first + k - 1; }
};

// The 4 to 20 mA editor, input420: 17 points at 4..20 mA of ma420Points.
EditorConfig input420Config();
// The bipolar 100 mV editor, inputbipo100mv: 11 points at -100..100 mV, elements 4..14 of
// ma420Points; fixed texts only.
EditorConfig inputbipo100mvConfig();
// The bipolar 10 mV editor, inputbipo10mv: 11 points at -10..10 mV, the same elements; its
// messages are the 4 to 20 mA editor's language rows.
EditorConfig inputbipo10mvConfig();

// The 0 to 10 V editor, input10v: 11 points at 0..10 V of v10Points; the 4 to 20 mA
// editor's design with its own steps, file and layout.
EditorConfig input10vConfig();
// The custom editor, custom: 11 points at the inputs 0, 10, ..., 100 of customPoints; its
// messages are fixed English texts but for a missing file.
EditorConfig customConfig();
// The 0 to 100 mV editor, input100mv: the custom editor on mv100Points (10 mV a step),
// with the 0 to 10 V editor's file magic, so the two read each other's files.
EditorConfig input100mvConfig();

} // namespace app::scale
