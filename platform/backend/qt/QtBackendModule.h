// The Qt backend as a module of its own, libnubrik-qt.so, installed beside
// the programs. A program does not link Qt: its entry point loads this module
// once the display answered and the font configuration has begun to load on
// a second thread, so that linking Qt's libraries, the longest part of a
// start before any window, runs beside that load instead of before main.
//
// The module holds the backend alone; the layer's core stays in the program,
// which exports its symbols for the module to use, so both share one layer.
#pragma once

#include "layer/Backend.h"

inline constexpr char kQtBackendModuleFile[] = "libnubrik-qt.so";
inline constexpr char kQtBackendCreateSymbol[] = "nubrik_qt_create_backend";

// Starts Qt and returns the backend (the caller owns it), or null when Qt
// could not start. argc must outlive the backend: Qt keeps a reference.
extern "C" platform::Backend* nubrik_qt_create_backend(int* argc, char** argv);
