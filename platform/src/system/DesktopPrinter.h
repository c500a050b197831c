// The printer a new win.ini names, so that Print works out of the box:
// the desktop print system's default queue, or else the PDF driver
// writing into the user's documents folder.
#pragma once

#include <optional>
#include <string>

namespace platform {

// "queue,CUPS,queue" or "Nubrik PDF,PDF,<documents folder>".
std::string desktopPrinterEntry();

// The parts, for tests: the default queue as `lpstat -d` reports it
// ("system default destination: NAME"), and the documents folder from
// XDG_DOCUMENTS_DIR in user-dirs.dirs ("$HOME/Documents" style), else ~/Documents.
std::optional<std::string> parseDefaultDestination(const std::string& lpstatOutput);
std::string documentsFolder(const std::string& home, const std::string& userDirsContent);
// Commas separate the entry's parts, so a part with a comma cannot be named.
std::string printerEntry(const std::optional<std::string>& queue, const std::string& documents);

}  // namespace platform
