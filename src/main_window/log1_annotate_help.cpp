// The Annotate button and the help commands of the main window.
#include "app/forms.h"
#include "core/language_rows.h"
#include "dialogs/Describe/Describe.h"
#include "main_window/log1.h"
#include "platform/help_file.h"
#include "platform/help_page.h"
#include "platform/interaction.h"
#include "platform/text_cut.h"

namespace app {

namespace {

// A help file name as the messages show it: long names shortened.
QString shownName(const QString &name) { return platform::leftCharacters(name, 80); }

// Shows the help file of the current language with the help command, or says why not.
void showHelpFile(const QString &name, int command)
{
    const platform::HelpFileLookup found = platform::findHelpFile(name);
    QString message;
    switch (found.status) {
    case platform::HelpFileStatus::Found: {
        const platform::HelpPageStatus page = platform::readHelpPage(found.path).status;
        if (page == platform::HelpPageStatus::TooLarge || page == platform::HelpPageStatus::TooCostly) {
            message = module1().langTextOr(kRowHelpPageRefused, "This help file is too large or too complex to be shown:") +
                      QStringLiteral("\n\n") + shownName(name);
            break;
        }
        platform::interaction().showHelp(found.path, command);
        return;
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
    platform::msgBox(message, platform::vbOKOnly + platform::vbInformation,
                     module1().langText(kRowSorry));
}

} // namespace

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
