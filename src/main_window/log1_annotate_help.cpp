// The Annotate button and the help commands of the main window.
#include "app/forms.h"
#include "core/language_rows.h"
#include "dialogs/Describe/Describe.h"
#include "main_window/log1.h"
#include "platform/help_file.h"
#include "platform/help_page.h"
#include "platform/help_viewer_client.h"
#include "platform/interaction.h"
#include "platform/text_cut.h"

namespace app {

namespace {

// A help file name as the messages show it: long names shortened.
QString shownName(const QString &name) { return platform::leftCharacters(name, 80); }

void sayHelpNotShown(const QString &message)
{
    platform::msgBox(message, platform::vbOKOnly + platform::vbInformation, module1().langText(kRowSorry));
}

// The help viewer program could not be started: the program and the reason follow.
QString helpViewerNotStarted(const QString &failure)
{
    return module1().langTextOr(kRowHelpViewerNotStarted, "The help viewer could not be started:") +
           QStringLiteral("\n\n") + failure;
}

// Shows the help file of the current language with the help command, or says why not. The
// page itself is laid out and shown by the help viewer, a program of its own: nothing here
// waits for it.
void showHelpFile(const QString &name, int command)
{
    const platform::HelpFileLookup found = platform::findHelpFile(name);
    QString message;
    switch (found.status) {
    case platform::HelpFileStatus::Found: {
        if (platform::helpPageTooLarge(found.path)) {
            message = module1().langTextOr(kRowHelpPageRefused, "This help file is too large to be shown:") +
                      QStringLiteral("\n\n") + shownName(name);
            break;
        }
        const QString failure = platform::interaction().showHelp(found.path, command);
        if (failure.isEmpty())
            return;
        message = helpViewerNotStarted(failure);
        break;
    }
    case platform::HelpFileStatus::NoName:
        message = QStringLiteral("No help file is named for the current language in the "
                                 "language file loglang.txt.");
        break;
    case platform::HelpFileStatus::Refused:
        message = QStringLiteral("The help file \"%1\" named in loglang.txt is not shown: it "
                                 "must be a plain file name ending in .htm, .html or .txt, of a "
                                 "file in the working folder or the program's folder.")
                      .arg(shownName(name));
        break;
    case platform::HelpFileStatus::Missing:
        message = QStringLiteral("The help file \"%1\" is neither in the working folder nor in "
                                 "the program's folder.")
                      .arg(shownName(name));
        break;
    }
    sayHelpNotShown(message);
}

} // namespace

void Log1::watchHelpViewer()
{
    // A viewer that ends before it can take the page says so after the command returned.
    connect(&platform::helpViewer(), &platform::HelpViewerClient::startFailed, this,
            [](const QString &failure) { sayHelpNotShown(helpViewerNotStarted(failure)); });
}

// Annotate: the description dialog; a changed description is drawn and makes the
// recording unsaved.
void Log1::Command3_Click()
{
    forms().Describe().showModal();
    if (module1().descriptionChanged == 1)
        markDescriptionChanged();
}

void Log1::markDescriptionChanged()
{
    redrawGraph();
    showNotSaved();
}

void Log1::showNotSaved()
{
    Module1 &m = module1();
    m.dataSaved = 0;
    showSavedState(false);
    mnuSaveTXT.setEnabled(true);
}

// Help > Contents: the help file of the current language from its top.
void Log1::mnuHelpCont_Click() { showHelpFile(module1().helpFile, platform::HelpContents); }

// Help > Search: the same file with its search ready for a key.
void Log1::mnuHelpIndex_Click() { showHelpFile(module1().helpFile, platform::HelpPartialKey); }

} // namespace app
