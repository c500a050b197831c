// Notices to the user through the freedesktop notification service on the
// session bus (org.freedesktop.Notifications), when one runs.
#pragma once

#include <QString>

namespace qtbackend {

// "Printed to a PDF file" with the file as a link where the service shows
// links; false when no service took the notice.
bool notifyFileWritten(const QString& path);

}  // namespace qtbackend
