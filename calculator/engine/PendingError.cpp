/*
 * Holds one message as a bare pointer, not a copy, so its text must outlive the evaluation.
 */
#include "engine/PendingError.h"

namespace {

const char* pendingMessage = nullptr;

}  // namespace

void setPendingError(const char* message)
{
    if (pendingMessage == nullptr)
        pendingMessage = message;
}

const char* pendingError()
{
    return pendingMessage;
}

void clearPendingError()
{
    pendingMessage = nullptr;
}
