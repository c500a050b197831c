// The headless services and their test hooks of platform/Headless.h.
#include "headless/HeadlessServices.h"

#include "headless/HeadlessBackend.h"
#include "layer/Backend.h"
#include "platform/Headless.h"
#include "system/ServiceSettings.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace headless {

namespace {

ServiceRecords& records()
{
    HeadlessBackend* backend = currentBackend();
    // The result is a reference, so without a backend there is nothing to return and the process
    // stops here.
    if (!backend) {
        std::fprintf(stderr, "headless: install() was not called\n");
        std::abort();
    }
    return backend->services();
}

}  // namespace

namespace services {

void reset()
{
    platform::setReportedVersion(std::nullopt);
    // The recorder looks up records() on each call instead of capturing a reference, so a help
    // call lands in the backend that is current at that moment.
    platform::setHelpRecorder([](const platform::HelpRequest& request) {
        records().helpCalls.push_back(HelpCall { request.owner, request.file, request.command, request.key });
    });
}

void publishClipboard(const std::vector<platform::ClipboardItem>& items)
{
    records().clipboard.publish(items);
}

bool fetchClipboard(const std::vector<std::string>& wanted, const platform::ClipboardReader& read)
{
    return records().clipboard.fetchForeign(wanted, read);
}

bool clipboardHasText()
{
    return records().clipboard.hasText();
}

std::unique_ptr<platform::PrinterDevice> createPrinter(const std::string& driver, const std::string& device,
                                                       const std::string& port)
{
    // The printer copies the geometry but keeps a reference to printJobs: later geometry changes
    // reach only printers created afterwards, and the records must outlive the printer.
    return HeadlessPrinter::create(records().printer, records().printJobs, driver, device, port);
}

// The unnamed second argument, the show command, is not recorded.
bool launchProgram(const std::vector<std::string>& argv, int)
{
    return records().launcher.launch(argv);
}

}  // namespace services

// A binary PPM: the format every image viewer reads, with no library needed.
bool Image::savePpm(const std::string& path) const
{
    // The signs are tested first because a negative size cast to size_t would become huge.
    // Refusing before fopen also leaves an existing file at that path untouched.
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
            // PPM stores red, green, blue and has no alpha, so the top byte is dropped: 0xFF336699
            // is written as 33 66 99.
            row[static_cast<size_t>(x) * 3] = static_cast<unsigned char>(argb >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>(argb >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(argb);
        }
        if (std::fwrite(row.data(), 1, row.size(), file.get()) != row.size())
            return false;
    }
    // Flushing brings out write errors on data still buffered, such as a full disk; the result of
    // the fclose that follows is not seen.
    return std::fflush(file.get()) == 0;
}

std::optional<std::string> desktopClipboard(const std::string& mimeType)
{
    return records().clipboard.content(mimeType);
}

void setDesktopClipboardText(const std::string& utf8)
{
    records().clipboard.setForeignText(utf8);
}

void clearDesktopClipboard()
{
    records().clipboard.clear();
}

// This is the live list, not a copy: it grows as further documents are started.
const std::vector<PrintJob>& printJobs()
{
    return records().printJobs;
}

void setPrinterGeometry(int dpi, int pageWidth, int pageHeight, int lineHeight, int averageCharWidth)
{
    records().printer.geometry = PrinterGeometry { dpi, pageWidth, pageHeight, lineHeight, averageCharWidth };
}

void setPrinterAvailable(bool available)
{
    records().printer.available = available;
}

const std::vector<std::vector<std::string>>& launchedPrograms()
{
    return records().launcher.launched();
}

void setLaunchResult(bool succeeds)
{
    records().launcher.setSucceeds(succeeds);
}

const std::vector<HelpCall>& helpCalls()
{
    return records().helpCalls;
}

void setReportedVersion(DWORD version)
{
    platform::setReportedVersion(version);
}

}  // namespace headless
