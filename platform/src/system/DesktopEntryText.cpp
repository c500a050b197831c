/*
 * Escapes text in two layers, one character at a time: first each argument of a command line, then
 * the finished value for its line in the entry.
 */
#include "system/DesktopEntryText.h"

namespace platform {

std::string desktopEntryValue(std::string_view text)
{
    std::string value;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes from 0x80 up are kept, since the control character test below compares them as
        // unsigned; UTF-8 text passes unchanged.
        const char c = text[i];
        if (c == '\\')
            value += "\\\\";
        else if (c == '\n')
            value += "\\n";
        else if (c == '\t')
            value += "\\t";
        else if (c == '\r')
            value += "\\r";
        else if (c == ' ' && i == 0)
            value += "\\s";
        else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            value += c;
    }
    return value;
}

std::string execArgument(std::string_view argument)
{
    // The argument a$5% becomes "a\$5%%", quotes included.
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace platform
