#pragma once
// ScaleEditor: the one scale profile editor window. Its configuration (editor_config.h)
// says which editor it is; every editor window class below is this window with its
// configuration.
//
// The window edits one profile: points (one box per point, Text1..TextN), the units box
// Text18, and the engine's table, slopes and curve. It is bound to one of two profiles:
// - shown from the main window's Scale command (showForScale, modal, OK and Cancel): the
//   shared profile in Module1, so every accepted entry acts at once on the conversion;
//   the snapshot taken at activation is what OK compares with and Cancel restores;
// - shown from File > Scaling (showForEntry, modeless, Close and the banners): a private
//   working copy taken from the shared profile, so entering, opening and saving profiles
//   there changes nothing the main window converts with; Close discards the copy.
// The window's close box acts as Cancel in the first case and as Close in the second.
#include "core/module1.h"
#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/label.h"
#include "platform/line_control.h"
#include "platform/menu_item.h"
#include "platform/shape.h"
#include "platform/text_box.h"
#include "scale_editors/editor_config.h"

#include <memory>
#include <utility>
#include <vector>

namespace app {

class ScaleEditor : public platform::Form {
    Q_OBJECT
public:
    explicit ScaleEditor(scale::EditorConfig config);
    ~ScaleEditor() override;

    const scale::EditorConfig &config() const { return config_; }

    // --- How the main window shows it ---
    // Modally, with OK and Cancel, on the shared profile; returns when the window hides.
    void showForScale();
    // Without blocking, in profile-entry mode on a working copy of the shared profile; when
    // it is already shown that way, it only comes to the front.
    void showForEntry();
    // Shown without blocking in profile-entry mode.
    bool inEntryMode() const { return entryMode_; }
    // The front window again (and active), without another showing.
    void bringToFront();
    // The captions the main window sets from the language table: Label26 row 122, Label27
    // 123, Label18 153, mnuFile420 20, mnuOpen1 22, mnuSave1 156, mnuPrint 157, Command1
    // 120, Command2 119, Command3 155, Command4 154.
    void applyLanguageCaptions();

    // --- Controls (names of the window's layout) ---
    platform::Frame Frame1;             // the point rows; caption = profile name
    platform::Label &rowLabel(int k);   // Label1 .. LabelN
    platform::TextBox &pointBox(int k); // Text1 .. TextN
    platform::Label Label18;            // "UNITS"
    platform::TextBox Text18;           // units box
    platform::Label Label19, Label21, Label20, Label22;  // axis captions under the chart
    platform::Label Label23, Label24, Label25;          // chart minimum, maximum, units
    platform::Label Label26, Label27;                   // profile-entry banner
    platform::CommandButton Command1;   // OK
    platform::CommandButton Command2;   // Cancel
    platform::CommandButton Command3;   // Close
    platform::CommandButton Command4;   // Clear All
    platform::LineControl &curveLine(int k);  // Line1 .. Line(segments)
    platform::LineControl Line17, Line18, Line19, Line20;  // chart frame: bottom, left, right, top
    // The chart's paper under its frame and curve: white, whatever the desktop's theme, so the
    // black chart reads the same on screen and in print (like the main window's graph).
    platform::Shape chartPaper;
    platform::MenuItem mnuFile420, mnuOpen1, mnuSave1, mnuPrint;

    // --- Handlers ---
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool &cancel, int reason) override;
    void Command1_Click();  // OK
    void Command2_Click();  // Cancel
    void Command3_Click();  // Close
    void Command4_Click();  // Clear All
    void mnuOpen1_Click();
    void mnuSave1_Click();
    void mnuPrint_Click();
    // The point boxes' handlers: TextK_KeyUp, TextK_LostFocus, TextK_Click for box K.
    void Text_KeyUp(int k, int keyCode, int shift);
    void Text_LostFocus(int k);
    void Text_Click(int k);
    void Text18_Change();
    void Text18_LostFocus();

    // --- The window's own members ---
    platform::BoundedArray<Dynamic, 0, 20> pointIndex;  // steps with a point, 1..pointCount
    Dynamic pointCount;
    platform::BoundedArray<Dynamic, 0, 20> snapshotTable, snapshotPoints, snapshotSlopes;
    QString snapshotUnits;
    Flag profileFileLoaded = 0;
    Flag dialogCancelled = 0;
    QString profileOpenPath, profileSavePath;

    // Where the window's edits go: the shared profile, or the working copy in entry mode.
    struct Profile {
        platform::BoundedArray<Dynamic, 0, 20> *points;
        platform::BoundedArray<Dynamic, 0, 30> *table;
        platform::BoundedArray<Dynamic, 0, 30> *slope;
        QString *units;       // currentUnits
        Flag *notApplied;     // profileNotApplied
        QString *name;        // profileName
        Flag *fileLoaded;     // profileFileLoaded
    };
    Profile profile();

    // How a Save ended.
    enum class SaveOutcome { Saved, NothingToSave, DialogCancelled, NotReplaced, Failed };

protected:
    void recomputeProfile();
    SaveOutcome saveProfileAs();
    // Reads profileOpenPath; false only when the file does not exist.
    bool loadProfileFile();
    void writeProfileFile();

private:
    struct WorkingCopy;
    void buildControls();
    void focusFirstBox();
    std::vector<std::pair<QWidget *, scale::TwipsRect>> fixedControls();
    // What only the screen shows is made when first needed (the window shows, or code asks
    // for a point row or curve line): three editors are loaded at start-up and may never
    // show. That is the point rows, the curve's lines, the menu bar, the controls' colours
    // and fonts. Until then the boxes' texts and the lines' places are kept here, the menu
    // items keep their captions and states, and all is given to the widgets then.
    void buildOnFirstShow() override;
    void setBoxText(int k, const QString &text);
    void setCurveSegment(std::size_t k, double x1, double y1, double x2, double y2, bool show);
    void activate(bool firstLoad);
    void showButtons();
    void fillBoxes();
    void takeSnapshot();
    void flatCurve();
    void accept(int k);
    void refuse(int k);
    bool checkBox(int k);
    void showMessage(const scale::EditorMessage &message, const QString &detail = QString());
    int ask(const scale::EditorMessage &message);
    QString lastFileName() const;

    scale::EditorConfig config_;
    std::vector<platform::Label *> rowLabels_;
    std::vector<platform::TextBox *> pointBoxes_;
    std::vector<platform::LineControl *> curve_;
    std::vector<QString> boxTexts_;
    struct CurvePlace {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool shown = false;
    };
    std::vector<CurvePlace> curvePlaces_;
    bool entryMode_ = false;
    std::unique_ptr<WorkingCopy> copy_;
    bool refocusing_ = false;
    QString dialogFileName_;
};

// The 4 to 20 mA editor.
class input420 : public ScaleEditor {
    Q_OBJECT
public:
    input420();
};

// The bipolar 100 mV and 10 mV editors: eleven rows over the 4 to 20 mA profile. No window
// of the program shows them.
class inputbipo100mv : public ScaleEditor {
    Q_OBJECT
public:
    inputbipo100mv();
};

class inputbipo10mv : public ScaleEditor {
    Q_OBJECT
public:
    inputbipo10mv();
};

// The 0 to 10 V editor.
class input10v : public ScaleEditor {
    Q_OBJECT
public:
    input10v();
};

// The 0 to 100 mV editor.
class input100mv : public ScaleEditor {
    Q_OBJECT
public:
    input100mv();
};

// The custom editor: shown only by the Scale command, and created at its first showing.
class custom : public ScaleEditor {
    Q_OBJECT
public:
    custom();
};

} // namespace app
