#pragma once
// Qt's own texts (message-box buttons, file and print dialogs) in the language of the
// system, from the translations the Qt installation ships.
#include <QList>
#include <QLocale>

class QTranslator;

namespace platform {

// Installs Qt's translations for `locale` into the application, when the Qt installation
// has them; returns the translators installed (children of the application object), none
// for a locale without translations (English needs none).
QList<QTranslator *> installQtTranslations(const QLocale &locale);

} // namespace platform
