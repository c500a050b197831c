/*
 * Matches backend names exactly, case included: "Qt" gives null, not the desktop.
 */
#include "BackendChoice.h"

std::optional<BackendKind> backendNamed(std::string_view choice)
{
    if (choice.empty() || choice == "qt")
        return BackendKind::Desktop;
    if (choice == "headless")
        return BackendKind::Headless;
    return std::nullopt;
}
