#include "platform/help_page.h"

#include "platform/errors.h"
#include "platform/help_layout.h"
#include "platform/statement_file.h"

#include <QFileInfo>

namespace platform {

namespace {

// The page laid out apart last, with its verdict.
struct Verdict {
    QString text;
    bool plainText = false;
    HelpLayoutSizes sizes;
    HelpPageStatus status = HelpPageStatus::Unreadable;
};

HelpPageStatus layoutVerdict(const QString &text, bool plainText)
{
    static Verdict last;
    const HelpLayoutSizes sizes = helpLayoutSizes();
    if (last.status != HelpPageStatus::Unreadable && last.plainText == plainText &&
        last.sizes == sizes && last.text == text)
        return last.status;
    last = {text, plainText, sizes,
            helpPageLaysOut(text, plainText, sizes) ? HelpPageStatus::Fits : HelpPageStatus::TooCostly};
    return last.status;
}

} // namespace

HelpPage readHelpPage(const QString &path)
{
    HelpPage page;
    const QFileInfo info(path);
    page.plainText = info.suffix().toLower() == QLatin1String("txt");
    if (info.isFile() && info.size() > kMaxHelpPageBytes) {
        page.status = HelpPageStatus::TooLarge;
        return page;
    }
    QString text;
    try {
        text = StatementReader::decode(readFileBytes(path, kMaxHelpPageBytes));
    } catch (const PlatformError &) {
        return page;  // unreadable
    }
    page.status = layoutVerdict(text, page.plainText);
    if (page.status == HelpPageStatus::Fits)
        page.text = text;
    return page;
}

} // namespace platform
