#pragma once
// What the description dialog's OK does with the four boxes, without the window: compare
// them with the stored description, store them with the length cuts, and replace every
// double quote in the seven description texts by a blank (the recording file writes each of
// them between double quotes).
#include "core/module1.h"

#include <QString>

namespace app {

// The texts of the four boxes of the description dialog.
struct DescriptionBoxes {
    QString title;
    QString ident;
    QString description;
    QString location;
};

// Longest ident, description and location kept, in characters (the title is kept whole).
inline constexpr int kIdentLength = 40;
inline constexpr int kDescriptionLength = 1024;
inline constexpr int kLocationLength = 40;

// The OK step: sets descriptionChanged to 1 when a box differs from its stored text (before
// any cut), else 0; stores the boxes, cut to their lengths without splitting a character;
// replaces double quotes by blanks in all seven description texts.
void storeDescription(Module1 &m, const DescriptionBoxes &boxes);

} // namespace app
