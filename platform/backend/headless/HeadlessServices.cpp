// The headless services and their test hooks of platform/Headless.h.
#include "headless/HeadlessServices.h"

#include "headless/HeadlessClipboard.h"
#include "headless/HeadlessLauncher.h"
#include "headless/HeadlessPrinter.h"
#include "internal.h"
#include "platform/Headless.h"

#include <cstdio>
#include <memory>

namespace headless {

namespace {

std::vector<HelpCall>& recordedHelpCalls()
{
    static std::vector<HelpCall> calls;
    return calls;
}

}  // namespace

namespace services {

void reset()
{
    HeadlessClipboard::instance().clear();
    HeadlessLauncher::instance().reset();
    HeadlessPrinter::jobs().clear();
    HeadlessPrinter::settings() = HeadlessPrinter::Settings {};
    recordedHelpCalls().clear();
    platform::setReportedVersion(std::nullopt);
    platform::setHelpRecorder([](const platform::HelpRequest& request) {
        recordedHelpCalls().push_back(HelpCall { request.owner, request.file, request.command, request.key });
    });
}

void publishClipboard(const std::vector<platform::ClipboardItem>& items)
{
    HeadlessClipboard::instance().publish(items);
}

bool fetchClipboard(const std::vector<std::string>& wanted, const platform::ClipboardReader& read)
{
    return HeadlessClipboard::instance().fetchForeign(wanted, read);
}

bool clipboardHasText()
{
    return HeadlessClipboard::instance().hasText();
}

std::unique_ptr<platform::PrinterDevice> createPrinter(const std::string& driver, const std::string& device,
                                                       const std::string& port)
{
    return HeadlessPrinter::create(driver, device, port);
}

bool launchProgram(const std::vector<std::string>& argv, int)
{
    return HeadlessLauncher::instance().launch(argv);
}

}  // namespace services

// A binary PPM: the format every image viewer reads, with no library needed.
bool Image::savePpm(const std::string& path) const
{
    if (width < 0 || height < 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    std::fprintf(file.get(), "P6\n%d %d\n255\n", width, height);
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = at(x, y);
            row[static_cast<size_t>(x) * 3] = static_cast<unsigned char>(argb >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>(argb >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(argb);
        }
        if (std::fwrite(row.data(), 1, row.size(), file.get()) != row.size())
            return false;
    }
    return std::fflush(file.get()) == 0;
}

std::optional<std::string> desktopClipboard(const std::string& mimeType)
{
    return HeadlessClipboard::instance().content(mimeType);
}

void setDesktopClipboardText(const std::string& utf8)
{
    HeadlessClipboard::instance().setForeignText(utf8);
}

void clearDesktopClipboard()
{
    HeadlessClipboard::instance().clear();
}

const std::vector<PrintJob>& printJobs()
{
    return HeadlessPrinter::jobs();
}

void setPrinterGeometry(int dpi, int pageWidth, int pageHeight, int lineHeight, int averageCharWidth)
{
    HeadlessPrinter::settings().geometry = PrinterGeometry { dpi, pageWidth, pageHeight, lineHeight, averageCharWidth };
}

void setPrinterAvailable(bool available)
{
    HeadlessPrinter::settings().available = available;
}

const std::vector<std::vector<std::string>>& launchedPrograms()
{
    return HeadlessLauncher::instance().launched();
}

void setLaunchResult(bool succeeds)
{
    HeadlessLauncher::instance().setSucceeds(succeeds);
}

const std::vector<HelpCall>& helpCalls()
{
    return recordedHelpCalls();
}

void setReportedVersion(DWORD version)
{
    platform::setReportedVersion(version);
}

}  // namespace headless
