#pragma once
// Qt's own texts (message-box buttons, file and print dialogs) in the language the program
// speaks, from the translations the Qt installation ships.
#include <QList>
#include <QLocale>
#include <QString>

class QTranslator;

namespace platform {

// Installs Qt's translations for `locale` into the application, when the Qt installation
// has them; returns the translators installed (children of the application object), none
// for a locale without translations (English needs none).
QList<QTranslator *> installQtTranslations(const QLocale &locale);

// Makes Qt's own texts speak the language of `locale`: removes the translations this
// function installed before and installs those of `locale`.
void useQtLanguage(const QLocale &locale);
// The locale useQtLanguage was last given; C before it was given one.
QLocale qtLanguage();

// The locale of a language named as a language file names it: by its own name ("Deutsch",
// "Français") or its English one ("German"), in any letter case. C when the name is none.
QLocale localeOfLanguageName(const QString &name);

} // namespace platform
