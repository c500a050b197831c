// The Qt backend the desktop tests share (one QGuiApplication per process).
#pragma once

#include "backend.h"

platform::Backend& desktopBackend();
