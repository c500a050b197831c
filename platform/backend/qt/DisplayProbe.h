// Whether Qt will be able to open the display it is about to be started on.
// Qt ends the process (with its own messages and an abort) when its platform
// cannot connect, so a program asks here first and can tell the user in one
// line what is missing.
#pragma once

#include <optional>
#include <string>

// Null when the display can be opened; otherwise why not, as a phrase such as
// "DISPLAY is not set" or "no X server accepts connections at DISPLAY=:7".
//
// The platform is the one Qt will use: QT_QPA_PLATFORM when the user chose
// one (a list such as "wayland;xcb" works when any of its entries does), X11
// otherwise. Only the X11 and Wayland platforms are probed; any other choice
// (offscreen, minimal, vnc ...) needs no display and is the user's to make.
std::optional<std::string> displayProblem();
