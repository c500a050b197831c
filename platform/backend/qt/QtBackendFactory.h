// The Qt 6 backend: real windows on the user's desktop.
//
// What it supports:
//   [x] one native window per top-level window of the layer (normal, dialog
//       transient for its owner, menu pop-up that leaves the keyboard alone)
//   [x] caption and frame by the window manager; size hints (minimum,
//       maximum, height steps of a tape line), keep-on-top as the "above"
//       state, minimise and restore, icons, titles, wait and I-beam cursors
//   [x] painting into a backing image per surface (HiDPI aware) through a
//       QPainter canvas with the desktop's UI font and a bold variant
//   [x] keys as virtual keys plus typed text (keypad decimal always "."),
//       mouse buttons, double clicks, wheel, moves, resizes, close requests,
//       activation — all handed to the layer's input sink, never dispatched
//   [x] waiting in Qt's event loop with a timeout; nested loops nest
//   [x] the desktop clipboard in every published mime type, handed to a
//       clipboard manager at exit
//   [x] printers: "PDF" (a fresh file per job at the port) and "CUPS" (a PDF
//       handed to lp), 300 dpi on the locale's paper
//   [x] starting programs detached; the desktop's palette as system colours
//   [ ] message boxes are the layer's own (answerMessageBox gives none)
#pragma once

#include "layer/Backend.h"

#include <memory>

// Qt ends the process on a display it cannot open: ask displayProblem()
// (DisplayProbe.h) first.
std::unique_ptr<platform::Backend> createQtBackend(int& argc, char** argv);
