// The private file a print-queue job is written to before it is handed to
// lp: made with mode 0600 from the start, under a name nobody can guess,
// in the user's own runtime folder ($XDG_RUNTIME_DIR) or, without one, in
// the user's cache folder. The printer removes it when the job is handed over.
#pragma once

#include <QFile>
#include <QString>

#include <memory>

namespace qtbackend {

// Null when no private folder or file can be made.
std::unique_ptr<QFile> openSpoolFile();

// The folder spool files go to; empty when there is none.
QString spoolFolder();

}  // namespace qtbackend
