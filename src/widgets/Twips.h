#pragma once

namespace norva {

// Window sizes and list-view column widths of the Windows program are in twips, 15 to a pixel.
constexpr int twips(int value)
{
    return value / 15;
}

}  // namespace norva
