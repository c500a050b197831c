// The colours of a selected tape line. The desktop's highlight is a strong
// colour made for light text, on which no red reads (a negative total in
// red on #308cc6 has a contrast of about 1.1:1). The tape therefore shows a
// selected line on a light tint of the highlight, with dark text and a dark
// red for negatives, each at a contrast of at least 4.5:1.
#pragma once

#include "platform/Api.h"

struct SelectionColours {
    COLORREF background;
    COLORREF text;
    COLORREF negative;
};

SelectionColours selectionColoursFor(COLORREF highlight);

// The contrast ratio of two colours as accessibility guidelines measure it:
// 1 for equal colours, 21 for black on white.
double contrastRatio(COLORREF a, COLORREF b);
