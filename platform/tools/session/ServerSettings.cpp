/*
 * Starts from the struct's default settings and lays over them what the environment gives. Numbers
 * share one strict parser, while the Program Manager's path has a rule of its own.
 */
#include "ServerSettings.h"
#include "ProgmanLaunch.h"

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
    // Text left after the number, as in "3000ms", keeps the default, and so does anything above
    // one day. Zero passes.
    if (*end != '\0' || value < 0 || value > 24LL * 3600 * 1000)
        return fallback;
    return value;
}

std::string progmanFromEnvironment()
{
    const char* text = std::getenv("NUBRIK_SESSION_PROGMAN");
    if (text && std::string(text) == "off")
        return {};
    if (text && text[0] == '/')
        return text;
    // A relative path also ends up here.
    return progmanBesideExecutable();
}

}

ServerSettings ServerSettings::fromEnvironment()
{
    ServerSettings settings;
    settings.linger = millisFromEnvironment("NUBRIK_SESSION_LINGER_MS", settings.linger);
    settings.hungAfter = millisFromEnvironment("NUBRIK_SESSION_HUNG_MS", settings.hungAfter);
    settings.holdBack = millisFromEnvironment("NUBRIK_SESSION_HOLD_BACK_MS", settings.holdBack);
    settings.progman = progmanFromEnvironment();
    settings.progmanWait = millisFromEnvironment("NUBRIK_SESSION_PROGMAN_WAIT_MS", settings.progmanWait);
    // The parser lets 0 through, so the floor is set here: 10 becomes 50.
    if (settings.hungAfter < 50)
        settings.hungAfter = 50;
    return settings;
}

}
