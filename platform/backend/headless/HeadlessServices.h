// The services of the headless backend that stand in for other programs and
// devices: the desktop clipboard, the printer, program start-up and help.
// The headless backend forwards its Backend calls for them here; tests
// read what they recorded through platform/Headless.h.
#pragma once

#include "layer/Backend.h"
#include "headless/HeadlessClipboard.h"
#include "headless/HeadlessLauncher.h"
#include "headless/HeadlessPrinter.h"
#include "platform/Headless.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace headless {

// What the stand-ins recorded and how they are set; the backend holds it,
// so a new install() starts from nothing.
struct ServiceRecords {
    HeadlessClipboard clipboard;
    HeadlessLauncher launcher;
    HeadlessPrinter::Settings printer;
    std::vector<PrintJob> printJobs;
    std::vector<HelpCall> helpCalls;
};

}  // namespace headless

namespace headless::services {

// Restores the default version and makes WinHelp record instead of
// starting the viewer. headless::install() calls it once the layer runs.
void reset();

void publishClipboard(const std::vector<platform::ClipboardItem>& items);
bool fetchClipboard(const std::vector<std::string>& wanted, const platform::ClipboardReader& read);
bool clipboardHasText();

std::unique_ptr<platform::PrinterDevice> createPrinter(const std::string& driver, const std::string& device,
                                                       const std::string& port);

bool launchProgram(const std::vector<std::string>& argv, int showCommand);

}  // namespace headless::services
