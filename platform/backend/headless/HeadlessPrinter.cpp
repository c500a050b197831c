/*
 * Turns the calls of a print run into entries of a job list that the caller owns. startDocument
 * appends a job and remembers its index, and beginPage adds a page to that job and points the one
 * shared canvas at it. endDocument and abortDocument both detach the canvas and forget the index,
 * which lets the next document start.
 */
#include "headless/HeadlessPrinter.h"

namespace headless {

std::unique_ptr<HeadlessPrinter> HeadlessPrinter::create(const Settings& settings, std::vector<PrintJob>& jobs,
                                                         const std::string& driver, const std::string& device,
                                                         const std::string& port)
{
    if (!settings.available)
        return nullptr;
    return std::unique_ptr<HeadlessPrinter>(new HeadlessPrinter(jobs, driver, device, port, settings.geometry));
}

HeadlessPrinter::HeadlessPrinter(std::vector<PrintJob>& jobs, std::string driver, std::string device, std::string port,
                                 const PrinterGeometry& geometry)
    : m_jobs(jobs)
    , m_driver(std::move(driver))
    , m_device(std::move(device))
    , m_port(std::move(port))
    , m_geometry(geometry)
    , m_canvas(geometry)
{
}

PrintJob* HeadlessPrinter::currentJob()
{
    return m_job ? &m_jobs[*m_job] : nullptr;
}

bool HeadlessPrinter::startDocument(const std::string& title)
{
    if (m_job)
        return false;
    m_jobs.push_back(PrintJob { m_driver, m_device, m_port, title, {}, false });
    m_job = m_jobs.size() - 1;
    return true;
}

platform::Canvas* HeadlessPrinter::beginPage()
{
    PrintJob* job = currentJob();
    if (job == nullptr)
        return nullptr;
    job->pages.emplace_back();
    // The canvas holds a plain pointer into pages, so it is set anew after each emplace_back,
    // which may move the pages.
    m_canvas.setPage(&job->pages.back());
    return &m_canvas;
}

void HeadlessPrinter::endPage()
{
    m_canvas.setPage(nullptr);
}

bool HeadlessPrinter::endDocument()
{
    PrintJob* job = currentJob();
    if (job == nullptr)
        return false;
    m_canvas.setPage(nullptr);
    // An aborted job stays in the list too, but with ended still false.
    job->ended = true;
    m_job.reset();
    return true;
}

void HeadlessPrinter::abortDocument()
{
    m_canvas.setPage(nullptr);
    m_job.reset();
}

}  // namespace headless
