// Qt's own texts follow the system language: with the translations for German installed,
// message-box buttons read as German ones do.
#include "platform/translations.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Takes each translator back out of the application before deleting it, so none stays registered
// after it is gone; the pointers in the list are dangling afterwards.
void removeTranslators(const QList<QTranslator *> &translators)
{
    for (QTranslator *t : translators) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// A new box is built on every call so its Cancel text comes from whatever translators are
// installed at that moment; the box is never shown.
QString cancelButtonText()
{
    QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text();
}

} // namespace

TEST(PlatformTranslations, MessageBoxButtonsFollowTheSystemLanguage)
{
    const QList<QTranslator *> german = platform::installQtTranslations(QLocale(QLocale::German, QLocale::Germany));
    // With nothing installed the text would stay English, so the test stops here instead of
    // reporting a misleading mismatch.
    ASSERT_FALSE(german.isEmpty());
    EXPECT_EQ(cancelButtonText(), "Abbrechen");
    // Once the German translators are gone, Qt's built-in English texts come back.
    removeTranslators(german);
    EXPECT_EQ(cancelButtonText(), "Cancel");

    // English needs nothing: the buttons keep Qt's own texts.
    const QList<QTranslator *> english = platform::installQtTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(cancelButtonText(), "Cancel");
    // The English list may well be empty; removing an empty list does nothing.
    removeTranslators(english);
}

TEST(PlatformTranslations, LanguageNamesGiveTheirLocales)
{
    // Native names and English names both work, in any letter case and with surrounding spaces; an
    // unknown name or an empty one gives the C locale.
    const std::pair<const char *, QLocale::Language> cases[] = {
        {"Deutsch", QLocale::German},     {"german", QLocale::German},  {"English", QLocale::English},
        {"Fran\u00e7ais", QLocale::French}, {" Espa\u00f1ol ", QLocale::Spanish}, {"Dutch", QLocale::Dutch},
        {"Klingonisch", QLocale::C},      {"", QLocale::C}};
    for (const auto &[name, language] : cases)
        EXPECT_EQ(platform::localeOfLanguageName(QString::fromUtf8(name)).language(), language) << name;
}

TEST(PlatformTranslations, TheLanguageInUseChangesOnlyWhenItsLanguagesDo)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Repeating a locale, switching away and back, and ending on C each show the right Cancel
    // text, so calls with the same locale must neither stack nor drop translations.
    const std::pair<QLocale, const char *> steps[] = {
        {german, "Abbrechen"}, {german, "Abbrechen"}, {english, "Cancel"}, {german, "Abbrechen"}, {QLocale::c(), "Cancel"}};
    for (const auto &[locale, cancel] : steps) {
        platform::useQtLanguage(locale);
        EXPECT_EQ(cancelButtonText(), cancel) << locale.name().toStdString();
    }
}
