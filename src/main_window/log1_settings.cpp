// Start-up reading of the language and settings files and the opening of the stored port.
#include "app/forms.h"
#include "core/language_rows.h"
#include "files/language_file.h"
#include "files/settings_file.h"
#include "dialogs/frmPort/frmPort.h"
#include "main_window/log1.h"
#include "platform/data_folders.h"
#include "platform/errors.h"
#include "platform/interaction.h"

#include <QDebug>

namespace app {

using platform::PlatformError;

namespace {
// The message of an unusable port, then the port dialog.
void reportPortUnavailable()
{
    Module1 &m = module1();
    m.portReady = 0;
    platform::msgBox(m.langText(kRowPortNotAvailable), platform::vbOKOnly + platform::vbInformation, m.langText(kRowSorry));
    forms().frmPort().showModal();
}

// A language file that cannot be read leaves the window without menus and the stored
// settings unused: the user is told at once which file to mend, in English where the file
// gives no text.
void reportLanguageFileUnread(const FileReadResult &r)
{
    const Module1 &m = module1();
    platform::msgBox(m.langTextOr(kRowLanguageFileUnread,
                                  "The language file could not be read, so the program shows no menus and does not "
                                  "use the stored settings. Mend or replace this file, then start the program again:") +
                         QStringLiteral("\n\n") + r.detail,
                     platform::vbOKOnly + platform::vbExclamation, m.langText(kRowSorry));
}
} // namespace

// Reads the language file, then the settings file, then opens the stored port. When a file
// cannot be read none of the stored settings applies and port 1 is used; when the stored
// port is unavailable (68) the user is told and chooses another in the port dialog; any
// other port failure falls back to port 1.
void Log1::loadSettings()
{
    Module1 &m = module1();
    // The language file of the working folder, else the one shipped with the program.
    const QString languageFile = platform::findDataFile(QString::fromLatin1(kLanguageFileName));
    FileReadResult r = readLanguageFile(
        languageFile.isEmpty() ? QString::fromLatin1(kLanguageFileName) : languageFile, m);
    if (r.ok())
        r = readSettingsFile(QString::fromLatin1(kSettingsFileName), m);
    else
        reportLanguageFileUnread(r);
    settingsFileRead_ = r.ok();
    if (!r.ok()) {
        qInfo().noquote() << QStringLiteral("settings not restored (error %1): %2").arg(r.error).arg(r.detail);
        m.commPort = 1;
        openDefaultPort();
        return;
    }
    try {
        MSComm1.setCommPort(m.commPort);
        m.portReady = 1;
        m.portConfigured = 1;
        if (!MSComm1.portOpen())
            MSComm1.setPortOpen(true);
        m.linkState = kLinkIdle;
        m.linkSuspended = 0;
    } catch (const PlatformError &e) {
        if (e.number() == platform::ErrDeviceUnavailable) {
            reportPortUnavailable();
            return;
        }
        qInfo().noquote() << QStringLiteral("stored port %1 refused (error %2): %3").arg(m.commPort).arg(e.number()).arg(e.detail());
        m.commPort = 1;
        openDefaultPort();
    }
}

// Port 1, whatever was stored; any failure is reported and leads to the port dialog.
void Log1::openDefaultPort()
{
    Module1 &m = module1();
    try {
        m.commPort = 1;
        MSComm1.setCommPort(1);
        m.portReady = 1;
        m.linkState = kLinkIdle;
        m.portConfigured = 1;
        m.linkSuspended = 0;
        if (!MSComm1.portOpen())
            MSComm1.setPortOpen(true);
    } catch (const PlatformError &) {
        reportPortUnavailable();
    }
}

} // namespace app
