#pragma once
// Where the program finds the data files it ships (language texts, probe definitions, help):
// the working folder first, then the program's own folder. Tests point the program folder
// elsewhere.
#include <QString>

namespace platform {

// The folder of the running program (the executable's folder), or the one a test set.
QString programFolder();
// A test's stand-in for the program folder; an empty text goes back to the real one.
void setProgramFolder(const QString &folder);

// The path of a data file named `name`: in the working folder when it is a regular file
// there, else in the program folder when it is one there, else empty.
QString findDataFile(const QString &name);

} // namespace platform
