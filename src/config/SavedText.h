#pragma once

#include <QString>

namespace norva {

// The reversible scrambling of the saved login ID: four characters per input character, two of them noise.
// It hides nothing from a determined reader; nothing secret is ever saved with it.
QString EncodeSavedText(const QString &text);
QString DecodeSavedText(const QString &encoded);

}  // namespace norva
