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

} // namespace platform
