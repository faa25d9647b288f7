#pragma once
// Lays a help page out before the help window shows it, in a process of its own that is
// ended when it takes too long: whatever a page holds (declared sizes, nesting, tables,
// style sheets), Qt's layout of it can take seconds, loop without end or overflow its
// stack, and no list of costly constructs is ever complete. The program only shows a page
// that this process laid out within its budget; the main window meanwhile goes on polling
// the logger.
#include <QString>

#include <chrono>

namespace platform {

// The sizes a page is laid out at: the narrowest and the widest text width the help window
// can have, and the height of one screen, which is also drawn.
struct HelpLayoutSizes {
    int narrowWidth = 300;
    int wideWidth = 1366;
    int screenHeight = 768;
    QString font;  // QFont::toString() of the help window's font
    bool operator==(const HelpLayoutSizes &) const = default;
};

// The processor time the layout process may take, its start-up included. Measured: the
// shipped pages take about 0.1 s; a plain page of 200 KB, read, laid out at both widths and
// drawn, about 0.15 s, one of 800 KB 0.4 s. Together with the help window's own layout of
// the page and the process's start, a page is shown or refused within two seconds.
inline constexpr std::chrono::milliseconds kHelpLayoutBudget{1000};
// The program waits this long at most for the process, however busy the machine.
inline constexpr std::chrono::milliseconds kHelpLayoutWait{1500};

// The file name of the layout program, beside the program's own.
inline constexpr char kHelpLayoutProgram[] = "quorvane_help_layout";

// The sizes of this display: the help window's narrowest width and the primary screen.
HelpLayoutSizes helpLayoutSizes();

// Lays the page out in this process at both widths and draws its first screen at each.
void layOutHelpPageHere(const QString &text, bool plainText, const HelpLayoutSizes &sizes);

// Whether the layout program laid the page out within its budget (and the program's wait):
// false when it took too long, crashed or could not be started. The program keeps
// handling timers and the serial port while it waits, but no input of the user.
bool helpPageLaysOut(const QString &text, bool plainText, const HelpLayoutSizes &sizes);

// Tests give the layout program a larger budget and wait longer for it: a sanitizer's
// allocator or a faked clock makes its start alone take about a second of processor time,
// and on a busy machine the wait must not decide. A page that never finishes is refused at
// any budget. Zero restores the program's own budget and wait.
void setHelpLayoutLimitsForTests(std::chrono::milliseconds budget, std::chrono::milliseconds wait);

} // namespace platform
