#pragma once

namespace norva {

// Window sizes and list-view column widths of the Windows program are in twips, 15 to a pixel.
inline constexpr int kTwipsPerPixel = 15;

constexpr int twips(int value)
{
    return value / kTwipsPerPixel;
}

}  // namespace norva
