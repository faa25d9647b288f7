/*
 * Builds the message as "error N", adding ": detail" only when a detail is given.
 */
#include "platform/errors.h"

namespace platform {

PlatformError::PlatformError(int number, const QString &detail)
    : std::runtime_error(("error " + QString::number(number) + (detail.isEmpty() ? QString() : ": " + detail)).toStdString()),
      number_(number), detail_(detail)
{
}

} // namespace platform
