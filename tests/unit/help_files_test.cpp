// The shipped help files keep up with the shipped language file: each language's help names
// every menu, button and window caption of the program in that language, so a caption
// renamed in loglang.txt without its help shows here.
#include "files/language_file.h"
#include "support/platform_test_helpers.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace app;

namespace {

// The text of an HTML file without its markup, with runs of white space made one blank.
QString plainText(const QString &html)
{
    QString text = html;
    text.remove(QRegularExpression("<[^>]*>"));
    text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">");
    return text.simplified();
}

} // namespace

TEST(HelpFilesShipped, EachHelpNamesEveryCaptionOfItsLanguage)
{
    auto m = std::make_unique<Module1>();
    const FileReadResult r = readLanguageFile(QString(DATA_DIR) + "/loglang.txt", *m);
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();

    // Menus and their items, the main window's buttons, the dialogs' window captions and
    // choices, and the scale editors' captions.
    QList<int> rows;
    for (int row = 20; row <= 45; ++row)
        rows << row;
    rows << 13 << 49 << 50 << 51 << 92 << 95 << 116 << 117 << 118 << 121 << 122 << 123 << 141
         << 142 << 153 << 154 << 155 << 156 << 157;

    for (int l = 1; l <= m->languageCount; ++l) {
        const QString file = m->helpFileNames[l];
        const QString help = plainText(QString::fromUtf8(test_support::fileBytes(QString(DATA_DIR) + "/" + file)));
        ASSERT_FALSE(help.isEmpty()) << file.toStdString();
        for (int row : rows) {
            const QString caption = m->langText(row, l).remove('&').simplified();
            ASSERT_FALSE(caption.isEmpty()) << "row " << row;
            EXPECT_TRUE(help.contains(caption)) << file.toStdString() << " lacks row " << row << ": "
                                                << caption.toStdString();
        }
    }
}
