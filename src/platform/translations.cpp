#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

QList<QTranslator *> installQtTranslations(const QLocale &locale)
{
    QList<QTranslator *> installed;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return installed;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalogue : {"qtbase", "qtserialport"}) {
        auto *t = new QTranslator(app);
        if (t->load(locale, QString::fromLatin1(catalogue), QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(t)) {
            installed << t;
        } else {
            delete t;
        }
    }
    return installed;
}

namespace {
QLocale &languageInUse()
{
    static QLocale locale = QLocale::c();
    return locale;
}
} // namespace

QLocale qtLanguage() { return languageInUse(); }

void useQtLanguage(const QLocale &locale)
{
    languageInUse() = locale;
    static QList<QTranslator *> inUse;
    // The catalogues a locale loads follow from its user-interface languages: the same list
    // loads the same ones, and each change tells every window of it.
    static QStringList inUseFor;
    const QStringList languages = locale.uiLanguages();
    if (!inUseFor.isEmpty() && languages == inUseFor)
        return;
    inUseFor = languages;
    for (QTranslator *t : inUse) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    inUse = installQtTranslations(locale);
}

QLocale localeOfLanguageName(const QString &name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return QLocale::c();
    for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = QLocale::Language(l);
        const QLocale locale(language);
        if (locale.language() != language)
            continue;  // no locale data for it
        // Some own names carry the country ("español de España"): the first word is the language.
        const QString native = locale.nativeLanguageName();
        for (const QString &known : {native, native.section(QLatin1Char(' '), 0, 0), QLocale::languageToString(language)})
            if (wanted.compare(known, Qt::CaseInsensitive) == 0)
                return locale;
    }
    return QLocale::c();
}

} // namespace platform
