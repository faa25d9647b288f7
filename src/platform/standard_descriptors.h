#pragma once
// The standard descriptors 0, 1 and 2 of a program started with one of them closed (`2>&-`,
// as some launchers and scripts start programs). A closed one would be taken by the next file
// the program opens (the display connection, the serial port, a recording being saved), and
// what is meant for the terminal would then be written into that file.

namespace platform {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed; called first thing in
// main, before Qt or anything else opens a file. False when one stays closed (no /dev/null).
bool openClosedStandardDescriptors();

} // namespace platform
