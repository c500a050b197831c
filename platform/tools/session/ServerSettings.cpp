#include "ServerSettings.h"

#include <cstdlib>
#include <string>

namespace session {
namespace {

// An unreadable or absurd value keeps the default.
Millis millisFromEnvironment(const char* name, Millis fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    if (*end != '\0' || value < 0 || value > 24LL * 3600 * 1000)
        return fallback;
    return value;
}

}

ServerSettings ServerSettings::fromEnvironment()
{
    ServerSettings settings;
    settings.linger = millisFromEnvironment("NUBRIK_SESSION_LINGER_MS", settings.linger);
    settings.hungAfter = millisFromEnvironment("NUBRIK_SESSION_HUNG_MS", settings.hungAfter);
    settings.holdBack = millisFromEnvironment("NUBRIK_SESSION_HOLD_BACK_MS", settings.holdBack);
    if (settings.hungAfter < 50)
        settings.hungAfter = 50;
    return settings;
}

}
