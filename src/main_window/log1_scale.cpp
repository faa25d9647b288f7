// The Scale command and the Scaling menu: the scale editors as the main window shows them,
// and the recording converted again through a profile the Scale command's editor applied.
#include "app/forms.h"
#include "core/conversion.h"
#include "core/language_rows.h"
#include "main_window/log1.h"
#include "platform/interaction.h"
#include "scale_editors/scale_editor.h"

namespace app {

namespace {

// The editor the Scale command shows for an input type; null for a type without a profile.
ScaleEditor *scaleEditorForInputType(int code)
{
    switch (inputTypeRow(code).scaleEditor) {
    case ScaleProfile::Mv100: return &forms().input100mv();
    case ScaleProfile::V10: return &forms().input10v();
    case ScaleProfile::Ma420: return &forms().input420();
    case ScaleProfile::Custom: return &forms().custom();  // created at its first showing
    case ScaleProfile::None: break;
    }
    return nullptr;
}

void showForProfileEntry(ScaleEditor &editor)
{
    module1().profileEntryMode = 1;
    editor.showForEntry();
}

} // namespace

// Scale: the editor of the connected logger's input type, modally; then, when its profile
// was applied, the downloaded recording converted again through it. Only a recording of the
// connected logger's input type is converted again; an editor already open from the Scaling
// menu only comes to the front, with a message saying why.
void Log1::mnuScale_Click()
{
    Module1 &m = module1();
    if (m.linkState.numberOr(0) == kLinkDataTransfer)
        return;
    const int code = inputTypeCode(m.inputType);
    if (ScaleEditor *editor = scaleEditorForInputType(code)) {
        if (editor->inEntryMode() && editor->isVisible()) {
            // It cannot be shown modally while it is up without blocking: say why nothing is
            // applied until it is closed, then bring it forward (after the message, whose
            // closing gives the focus back to the main window). A language file from before
            // the row gets the English text rather than an empty box.
            platform::msgBox(m.langTextOr(kRowScaleEditorInEntry,
                                          "This editor is open from File > Scaling for entering profiles, so no "
                                          "profile can be applied from it. Close it, then choose Scale again."),
                             platform::vbOKOnly + platform::vbInformation, editor->caption());
            editor->bringToFront();
            return;
        }
        m.profileNotApplied = 0;
        m.scaleEditorOpen = 1;
        editor->showForScale();
        m.scaleEditorOpen = 0;
        if (m.profileNotApplied == 1)
            return;
    }
    if (m.dataFromFile == 1 || m.downloadProgress.numberOr(0) < 100)
        return;
    if (inputTypeCode(recordingInputType) != code)
        return;
    m.displayUnits = m.currentUnits;
    // An unchanged profile gives the same values: the save state stays as it was.
    reconvertRecording(m.profileChanged != 0);
}

// File > Scaling > 4 to 20 mA, 0 to 100 mV and 0 to 10 V: the editor in profile-entry
// mode, without blocking.
void Log1::mnu420sca_Click() { showForProfileEntry(forms().input420()); }
void Log1::mnu100sca_Click() { showForProfileEntry(forms().input100mv()); }
void Log1::mnu10sca_Click() { showForProfileEntry(forms().input10v()); }

} // namespace app
