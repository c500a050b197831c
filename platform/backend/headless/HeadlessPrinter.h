// The headless printer: every job it is given is recorded with its pages
// and texts for tests to read (headless::printJobs). Its geometry can be
// set, and it can be made unavailable so that creating it fails.
#pragma once

#include "headless/HeadlessPageCanvas.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace headless {

class HeadlessPrinter : public platform::PrinterDevice {
public:
    struct Settings {
        PrinterGeometry geometry;
        bool available = true;
    };

    // Null while the printer is unavailable. The printer records its jobs
    // in jobs, which must outlive it.
    static std::unique_ptr<HeadlessPrinter> create(const Settings& settings, std::vector<PrintJob>& jobs,
                                                   const std::string& driver, const std::string& device,
                                                   const std::string& port);

    // PrinterDevice
    bool startDocument(const std::string& title) override;
    platform::Canvas* beginPage() override;
    void endPage() override;
    bool endDocument() override;
    void abortDocument() override;
    int pageWidth() override { return m_geometry.pageWidth; }
    int pageHeight() override { return m_geometry.pageHeight; }
    int dpiX() override { return m_geometry.dpi; }
    int dpiY() override { return m_geometry.dpi; }
    platform::Canvas* measuringCanvas() override { return &m_canvas; }

private:
    HeadlessPrinter(std::vector<PrintJob>& jobs, std::string driver, std::string device, std::string port,
                    const PrinterGeometry& geometry);
    PrintJob* currentJob();

    std::vector<PrintJob>& m_jobs;
    std::string m_driver, m_device, m_port;
    PrinterGeometry m_geometry;
    HeadlessPageCanvas m_canvas;
    // An index, not a pointer: the list of jobs grows while a job is open.
    std::optional<size_t> m_job;
};

}  // namespace headless
