// The profile calls of platform/Profile.h on top of ProfileFile.
#include "platform/Profile.h"

#include "layer/Backend.h"
#include "system/LoginAutostart.h"
#include "system/ProfileFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using platform::ProfileDocument;
using platform::ProfileFile;

namespace {

// Copies text into the caller's buffer, cut to fit; returns the bytes copied.
int copyOut(const std::string& text, LPSTR buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

// Names one after another, each with its terminator, the list ending in a
// second terminator. A list that does not fit is cut and still ends in two
// terminators; the result is then size - 2, as the old platform reported it.
int copyList(const std::vector<std::string>& names, LPSTR buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    std::string list;
    for (const std::string& name : names)
        list.append(name).push_back('\0');
    if (list.size() + 1 <= static_cast<size_t>(size)) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return static_cast<int>(list.size());
    }
    std::memcpy(buffer, list.data(), static_cast<size_t>(size - 2));
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

int readString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size, LPCSTR fileName)
{
    const auto file = ProfileFile::named(fileName);
    const auto loaded = file ? file->load() : std::make_shared<const ProfileDocument>();
    const ProfileDocument& document = *loaded;
    if (section == nullptr)
        return copyList(document.sectionNames(), buffer, size);
    if (key == nullptr)
        return copyList(document.keyNames(section), buffer, size);
    const auto value = document.value(section, key);
    return copyOut(value ? *value : std::string(defaultValue ? defaultValue : ""), buffer, size);
}

// The leading decimal number, with an optional sign; 0 when there is none.
// The result wraps to 16 bits as the programs expect ("-1" is 0xFFFF).
UINT leadingNumber(const std::string& text)
{
    size_t index = 0;
    while (index < text.size() && (text[index] == ' ' || text[index] == '\t'))
        ++index;
    bool negative = false;
    if (index < text.size() && (text[index] == '-' || text[index] == '+'))
        negative = text[index++] == '-';
    unsigned long long magnitude = 0;
    for (; index < text.size() && text[index] >= '0' && text[index] <= '9'; ++index)
        magnitude = (magnitude * 10 + static_cast<unsigned>(text[index] - '0')) & 0xFFFFFFFFull;
    const auto bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<UINT>(negative ? 0u - bits : bits);
}

UINT readInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName)
{
    const auto file = ProfileFile::named(fileName);
    if (!file || section == nullptr || key == nullptr)
        return static_cast<UINT>(defaultValue);
    const auto value = file->load()->value(section, key);
    return value ? leadingNumber(*value) : static_cast<UINT>(defaultValue);
}

// The device entry a win.ini gets when the layer creates it, so that
// printing works out of the box; empty when the backend names none.
std::string printerForNewWinIni(LPCSTR fileName, const ProfileFile& file)
{
    if (fileName != nullptr || !platform::hasBackend() || access(file.path().c_str(), F_OK) == 0)
        return {};
    return platform::backend().defaultPrinterEntry();
}

BOOL write(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName)
{
    const auto file = ProfileFile::named(fileName);
    if (!file || section == nullptr)
        return FALSE;
    const std::string printer = printerForNewWinIni(fileName, *file);
    const bool written = file->modify([&](ProfileDocument& document) {
        if (!printer.empty() && !document.value("windows", "device"))
            document.setValue("windows", "device", printer);
        if (key == nullptr)
            document.removeSection(section);
        else if (value == nullptr)
            document.removeKey(section, key);
        else
            return document.setValue(section, key, value);
        return true;
    });
    return written ? TRUE : FALSE;
}

}  // namespace

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size)
{
    return readString(section, key, defaultValue, buffer, size, nullptr);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue)
{
    return readInt(section, key, defaultValue, nullptr);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value)
{
    return platform::LoginAutostart::writeWinIni(section, key, value, [](LPCSTR s, LPCSTR k, LPCSTR v) {
        return write(s, k, v, nullptr) != FALSE;
    });
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size, LPCSTR fileName)
{
    return fileName ? readString(section, key, defaultValue, buffer, size, fileName)
                    : copyOut(defaultValue ? defaultValue : "", buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName)
{
    return fileName ? readInt(section, key, defaultValue, fileName) : static_cast<UINT>(defaultValue);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName)
{
    return fileName ? write(section, key, value, fileName) : FALSE;
}

void BeginProfileBatch(LPCSTR fileName)
{
    if (const auto file = ProfileFile::named(fileName))
        file->beginBatch();
}

BOOL EndProfileBatch(LPCSTR fileName)
{
    const auto file = ProfileFile::named(fileName);
    return file && file->endBatch() ? TRUE : FALSE;
}
