// The Qt backend the desktop tests share (one QGuiApplication per process).
#pragma once

#include "layer/Backend.h"

platform::Backend& desktopBackend();
