#include "platform/help_page.h"

#include "platform/errors.h"
#include "platform/statement_file.h"

#include <QFileInfo>

namespace platform {

bool helpPageTooLarge(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > kMaxHelpPageBytes;
}

HelpPage readHelpPage(const QString &path)
{
    HelpPage page;
    page.plainText = QFileInfo(path).suffix().toLower() == QLatin1String("txt");
    if (helpPageTooLarge(path)) {
        page.status = HelpPageStatus::TooLarge;
        return page;
    }
    try {
        page.text = StatementReader::decode(readFileBytes(path, kMaxHelpPageBytes));
    } catch (const PlatformError &) {
        return page;  // unreadable
    }
    page.status = HelpPageStatus::Read;
    return page;
}

} // namespace platform
