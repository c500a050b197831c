// Whether another program's clipboard content includes text, asked of the
// X server and of the clipboard's owner directly.
//
// Qt answers the same question through its mime wrapper, which lists every
// image format Qt can read each time it is asked (loading the image
// plug-ins and libjpeg) and looks up the name of every format offered, one
// round trip each. The Edit menu asks at the program's first activation,
// before the first paint, so that cost fell on every start.
#pragma once

#include <xcb/xcb.h>

#include <future>

enum class ClipboardText {
    Offered,
    NotOffered,
    Unknown,  // the owner did not answer in time, or the question could not be put
};

// What the X selection CLIPBOARD offers now. The owner is found on the
// program's own connection (no owner: no text, one round trip); its list of
// formats (TARGETS) is asked for on a short-lived connection of its own, so
// that its answer is not read by the toolkit's event thread first.
ClipboardText clipboardOffersText(xcb_connection_t* connection);

// The same question put on a thread and a connection of its own as the
// program starts, so that the program's first look (the Edit menu's state
// at the main window's first activation, before its first frame) finds the
// answer there rather than waiting for the server and the owner. The
// display is the one libxcb finds in DISPLAY, as Qt's xcb platform does.
// Not valid when no thread could be started.
std::future<ClipboardText> askWhetherClipboardOffersText();
