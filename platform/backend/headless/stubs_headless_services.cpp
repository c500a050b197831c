// Placeholders for the headless printer, clipboard, launcher, help and version hooks.
#include "platform/headless.h"

namespace headless {
// Reports failure without touching the path.
bool Image::savePpm(const std::string&) const { return false; }
std::optional<std::string> desktopClipboard(const std::string&) { return std::nullopt; }
void setDesktopClipboardText(const std::string&) {}
void clearDesktopClipboard() {}
// The returned reference must outlive the call, hence the local static, created empty on the first
// call and shared by later ones; launchedPrograms() and helpCalls() do the same.
const std::vector<PrintJob>& printJobs() { static std::vector<PrintJob> v; return v; }
void setPrinterGeometry(int, int, int, int, int) {}
void setPrinterAvailable(bool) {}
const std::vector<std::vector<std::string>>& launchedPrograms() { static std::vector<std::vector<std::string>> v; return v; }
void setLaunchResult(bool) {}
const std::vector<HelpCall>& helpCalls() { static std::vector<HelpCall> v; return v; }
void setReportedVersion(DWORD) {}
}  // namespace headless
