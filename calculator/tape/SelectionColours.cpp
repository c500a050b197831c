#include "tape/SelectionColours.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF DarkText = RGB(0, 0, 0);
constexpr COLORREF DarkRed = RGB(0xA8, 0, 0);
// The tint is lightened until both texts have this contrast on it, with a
// little to spare for rounding.
constexpr double WantedContrast = 4.6;

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(COLORREF color)
{
    return 0.2126 * linear(GetRValue(color)) + 0.7152 * linear(GetGValue(color)) + 0.0722 * linear(GetBValue(color));
}

// The colour a share of the way from `color` to white (share in 0..100).
COLORREF towardsWhite(COLORREF color, int share)
{
    auto mix = [share](int channel) { return static_cast<BYTE>(channel + (255 - channel) * share / 100); };
    return RGB(mix(GetRValue(color)), mix(GetGValue(color)), mix(GetBValue(color)));
}

}  // namespace

double contrastRatio(COLORREF a, COLORREF b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

SelectionColours selectionColoursFor(COLORREF highlight)
{
    // A light tint keeps the highlight's hue, so a selection still reads as
    // the desktop's; the lightest that suffices keeps the most of it.
    COLORREF tint = towardsWhite(highlight, 100);
    for (int share = 50; share <= 100; share += 2) {
        const COLORREF candidate = towardsWhite(highlight, share);
        if (contrastRatio(candidate, DarkRed) >= WantedContrast && contrastRatio(candidate, DarkText) >= WantedContrast) {
            tint = candidate;
            break;
        }
    }
    return SelectionColours { tint, DarkText, DarkRed };
}
