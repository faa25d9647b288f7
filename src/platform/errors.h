#pragma once
// The platform's run-time errors, each carrying its error number. Handlers catch
// PlatformError and test number() where their reaction depends on it.
#include <QString>
#include <stdexcept>

namespace platform {

enum ErrorNumber : int {
    ErrInvalidCall = 5,      // an argument outside what the call accepts
    ErrOverflow = 6,         // a number beyond the range of its type
    ErrSubscript = 9,        // index outside an array's bounds
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,    // a text that is not a number used as one
    ErrBadFileNumber = 52,
    ErrFileNotFound = 53,
    ErrInputPastEnd = 62,    // reading past the end of a file
    ErrDeviceUnavailable = 68,
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,
    ErrDialogCancelled = 32755,
};

class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(int number, const QString &detail = {});
    int number() const { return number_; }
    QString detail() const { return detail_; }

private:
    int number_;
    QString detail_;
};

} // namespace platform
