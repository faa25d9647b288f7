#pragma once
// Whether the help window can show a help page (its path as findHelpFile gives it) without
// freezing the program: the page is read and checked before it is laid out.
#include <QString>
#include <QStringView>

namespace platform {

// The limits: the slowest pages found within them are read and laid out in under a second.
// Laying out a page takes longer the larger it is: an unbroken word of 128 KB about a second,
// a plain page of that size a quarter of it; the shipped pages are under 40 KB with about 550
// elements. Qt's HTML reader slows with the square of the nesting depth, of the images and of
// the style sheets times the elements, and lays out a table in a table about twice as long
// as the outer one alone (20 levels took seconds, 3000 overflow the stack).
inline constexpr qint64 kMaxHelpPageBytes = 128 * 1024;
inline constexpr int kMaxHelpElements = 5000;
inline constexpr int kMaxHelpImages = 1000;
inline constexpr int kMaxHelpStyleSheets = 20;
inline constexpr int kMaxHelpNesting = 100;     // elements inside elements
inline constexpr int kMaxHelpTableNesting = 8;  // tables inside tables
// Each table's grid (rows times columns, a cell counting its column span), doubled for each
// table it lies in: a bound of the work of its layout.
inline constexpr double kMaxHelpTableCost = 20000;

enum class HelpPageStatus {
    Fits,
    Unreadable,  // not a regular file, or a read error
    TooLarge,    // more bytes, elements, images or style sheets than the limits above
    TooDeep,     // nested deeper, or with larger tables, than the limits above
};

// Whether an HTML page fits the limits, its elements nested as Qt's HTML reader nests them
// (an element without its end tag stays open; a new cell, row or paragraph closes the one
// before; an end tag closes what was opened after its element). Its size in bytes is not
// checked here.
HelpPageStatus htmlPageStatus(QStringView html);

struct HelpPage {
    HelpPageStatus status = HelpPageStatus::Unreadable;
    QString text;            // the page when it fits
    bool plainText = false;  // a .txt file, shown as it is
};
// Reads a help file (its path as findHelpFile gives it) and checks it.
HelpPage readHelpPage(const QString &path);

} // namespace platform
