// The services of the headless backend that stand in for other programs and
// devices: the desktop clipboard, the printer, program start-up and help.
// The headless backend forwards its Backend calls for them here; tests
// read what they recorded through platform/Headless.h.
#pragma once

#include "backend.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace headless::services {

// Forgets every recorded job, launch, help call and the desktop clipboard,
// restores the default printer geometry and version, and makes WinHelp
// record instead of starting the viewer. headless::install() calls it.
void reset();

void publishClipboard(const std::vector<platform::ClipboardItem>& items);
bool fetchClipboard(const std::vector<std::string>& wanted, const platform::ClipboardReader& read);
bool clipboardHasText();

std::unique_ptr<platform::PrinterDevice> createPrinter(const std::string& driver, const std::string& device,
                                                       const std::string& port);

bool launchProgram(const std::vector<std::string>& argv, int showCommand);

}  // namespace headless::services
