// Probe loggers: the probe-definition file read at every status header of a probe logger,
// the Function menu's set items, the recall of the logger's function, and the Function
// menu commands that show the three function dialogs and store the choice.
#include "app/forms.h"
#include "core/recall_table.h"
#include "dialogs/functions/function_dialogs.h"
#include "files/probes_file.h"
#include "main_window/log1.h"
#include "platform/data_folders.h"
#include "platform/interaction.h"

#include <QDebug>

namespace app {

namespace {
const char *const kProbesMissing = "Probes.dat is missing.";
const char *const kCannotRun = "Cannot run program";
} // namespace

void Log1::loadProbeTables()
{
    Module1 &m = module1();
    m.functionWithoutUnits = 0;
    func02.setVisible(false);
    func03.setVisible(false);

    ProbesReadResult read;
    const QString path = platform::findDataFile(QString::fromLatin1(kProbesFileName));
    if (path.isEmpty()) {
        read.error = platform::ErrFileNotFound;
        read.detail = QStringLiteral("%1 is in neither the working folder nor %2")
                          .arg(QString::fromLatin1(kProbesFileName), platform::programFolder());
    } else {
        read = readProbesFile(path, m);
    }
    // The set items take the captions read; "Future" hides sets 2 and 3, while set 1 keeps
    // the visibility it had.
    platform::MenuItem *items[kFunctionSets] = {&func01, &func02, &func03};
    for (int s = 1; s <= read.captionsRead; ++s) {
        const QString caption = m.functionCaptions[s].toText();
        items[s - 1]->setCaption(caption);
        if (!isFutureCaption(caption))
            items[s - 1]->setVisible(true);
    }
    if (!read.ok()) {
        qWarning() << "probe-definition file not read:" << read.detail;
        probeFileMissing();
        return;
    }

    const RecalledFunction recalled = recallLoggerFunction(m, headerLoggerNumber);
    if (recalled.caption) {
        Label34.setCaption(*recalled.caption);
        Label34.setVisible(true);
        Label34.refresh();
    }
    if (recalled.error != 0)
        probeFunctionUnusable();
}

void Log1::probeFunctionUnusable()
{
    Module1 &m = module1();
    m.selectedMultiplier = 1;
    m.functionWithoutUnits = 1;
    m.currentUnits.clear();
}

void Log1::probeFileMissing()
{
    // The status header is still being taken in: while the message and the question wait,
    // the link timers must not ask again, nor give the logger up as silent.
    Module1 &m = module1();
    const Dynamic suspended = m.linkSuspended;
    m.linkSuspended = 1;
    platform::msgBox(QString::fromLatin1(kProbesMissing), platform::vbInformation + platform::vbOKOnly,
                     QString::fromLatin1(kCannotRun));
    // An unsaved recording is not lost without asking: Cancel keeps the program running,
    // with the probe logger counted as having no function.
    const bool end = !recordingUnsaved() || confirmDiscardRecording();
    m.linkSuspended = suspended;
    if (!end) {
        probeFunctionUnusable();
        return;
    }
    // The program ends at once: the settings file is not written.
    endProgram(1);
}

void Log1::storeFunctionSlot()
{
    app::storeFunctionSlot(module1(), Label34.caption());
}

void Log1::chooseFunction(FunctionDialog &dialog)
{
    Module1 &m = module1();
    // Only a Yes in this showing rescales the recording.
    m.rescaleRequested = 0;
    dialog.showModal();
    storeLoggerFunction(m, headerLoggerNumber, Label34.caption());
    if (m.rescaleRequested != 0 && m.dataFromFile != 1 && recordingFollowsConnectedLogger()) {
        m.displayUnits = m.currentUnits;
        m.dataMultiplier = m.selectedMultiplier;
        reconvertRecording();
    }
}

void Log1::func01_Click()
{
    Module1 &m = module1();
    chooseFunction(forms().Func1());
    Label21.setCaption(m.currentUnits);
    Label21.refresh();
    Label19.refresh();
    Label34.setVisible(true);
    Label34.refresh();
    // The status header is read again, so the function just stored is recalled at once.
    if (linkUp == 1 && m.linkState != kLinkDataTransfer)
        m.linkState = kLinkStatusHeader;
}

void Log1::func02_Click() { chooseFunction(forms().FUNC2()); }

void Log1::func03_Click() { chooseFunction(forms().FUNC3()); }

} // namespace app
