// Where a PDF job goes. Every job gets a file of its own: nothing printed
// before is ever overwritten.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

#include <memory>

namespace qtbackend {

// port names a folder (the file is "<title>-YYYYMMDD-HHMMSS-N.pdf" inside
// it, N counting from 1 until the name is free) or a file ("report.pdf",
// or "report-N.pdf" when that is taken). A leading "~/" means the home
// folder; a trailing "/" names a folder, made when it is missing. The file
// is created here, exclusively, so two jobs at once never share a name.
// Null when it cannot be created.
std::unique_ptr<QFile> openPdfOutputFile(const QString& port, const QString& title, const QDateTime& now);

// The title as a file name part: no path separators or control characters.
QString fileNamePartOf(const QString& title);

}  // namespace qtbackend
