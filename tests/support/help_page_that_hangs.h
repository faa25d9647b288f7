#pragma once
// A help page that Qt's layout never finishes with (two images whose heights add up past what
// a document can be tall): a viewer that shows it stays busy for good.
#include <QByteArray>

namespace test_support {

inline const QByteArray kHelpPageThatHangs =
    "<html><body><img width=1 height=5000000><br><img width=1 height=5000000></body></html>";

} // namespace test_support
