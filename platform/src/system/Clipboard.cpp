#include "system/Clipboard.h"

#include "layer/LayerState.h"
#include "platform/Clipboard.h"
#include "system/ClipboardFormats.h"
#include "system/GlobalMemory.h"
#include "system/SystemState.h"

namespace platform {

Clipboard& Clipboard::current()
{
    return layer().system->clipboard;
}

std::string Clipboard::toDesktopText(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t index = 0; index < text.size(); ++index)
        if (!(text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n'))
            result += text[index];
    return result;
}

std::string Clipboard::fromDesktopText(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\n' && (index == 0 || text[index - 1] != '\r'))
            result += '\r';
        result += text[index];
    }
    return result;
}

std::string_view Clipboard::untilTerminator(std::string_view bytes)
{
    const size_t end = bytes.find('\0');
    return end == std::string_view::npos ? bytes : bytes.substr(0, end);
}

std::vector<std::string> Clipboard::mimeTypesFor(UINT format)
{
    if (format == CF_TEXT || format == CF_OEMTEXT)
        return { "text/plain;charset=utf-8", "text/plain" };
    if (ClipboardFormats::current().isRichText(format))
        return { "text/rtf", "application/rtf" };
    return {};
}

bool Clipboard::open(HWND owner)
{
    if (m_open)
        return false;
    m_open = true;
    m_owner = owner;
    return true;
}

void Clipboard::freeBlocks(std::map<UINT, HANDLE>& blocks)
{
    for (const auto& [format, block] : blocks)
        GlobalMemory::current().free(block);
    blocks.clear();
}

bool Clipboard::empty()
{
    if (!m_open)
        return false;
    freeBlocks(m_local);
    freeBlocks(m_imported);
    m_changed = true;
    return true;
}

HANDLE Clipboard::setData(UINT format, HANDLE data)
{
    // Rendering on request (a null block) is not offered.
    if (!m_open || data == 0 || !GlobalMemory::current().exists(data))
        return 0;
    if (auto it = m_local.find(format); it != m_local.end() && it->second != data)
        GlobalMemory::current().free(it->second);
    m_local[format] = data;
    m_changed = true;
    return data;
}

std::vector<ClipboardItem> Clipboard::desktopItems() const
{
    std::vector<ClipboardItem> items;
    for (const auto& [format, block] : m_local) {
        const std::string_view bytes = untilTerminator(GlobalMemory::current().bytes(block));
        const bool text = format == CF_TEXT || format == CF_OEMTEXT;
        for (const std::string& mime : mimeTypesFor(format))
            items.push_back(ClipboardItem { mime, text ? toDesktopText(bytes) : std::string(bytes) });
    }
    return items;
}

bool Clipboard::close()
{
    if (!m_open)
        return false;
    m_open = false;
    if (m_changed && hasBackend())
        backend().publishClipboard(desktopItems());
    m_changed = false;
    return true;
}

HANDLE Clipboard::importFromDesktop(UINT format, const std::vector<ClipboardItem>& items)
{
    const bool text = format == CF_TEXT || format == CF_OEMTEXT;
    for (const std::string& mime : mimeTypesFor(format)) {
        for (const ClipboardItem& item : items) {
            if (item.mimeType != mime)
                continue;
            const HANDLE block = GlobalMemory::current().allocateCopy(text ? fromDesktopText(item.bytes) : item.bytes);
            if (auto it = m_imported.find(format); it != m_imported.end())
                GlobalMemory::current().free(it->second);
            if (block != 0)
                m_imported[format] = block;
            return block;
        }
    }
    return 0;
}

HANDLE Clipboard::data(UINT format)
{
    if (!m_open)
        return 0;
    // Content of our own that is not yet published is ours whatever the desktop holds.
    if (!m_changed && hasBackend()) {
        if (const auto foreign = backend().fetchClipboard())
            return importFromDesktop(format, *foreign);
    }
    auto it = m_local.find(format);
    if (it == m_local.end() && format == CF_OEMTEXT)
        it = m_local.find(CF_TEXT);
    return it == m_local.end() ? 0 : it->second;
}

bool Clipboard::isAvailable(UINT format)
{
    if (m_changed && m_local.count(format))
        return true;
    if (!hasBackend())
        return m_local.count(format) > 0;
    if (format == CF_TEXT || format == CF_OEMTEXT)
        return backend().clipboardHasText();
    if (const auto foreign = backend().fetchClipboard()) {
        const std::vector<std::string> mimes = mimeTypesFor(format);
        for (const ClipboardItem& item : *foreign)
            for (const std::string& mime : mimes)
                if (item.mimeType == mime)
                    return true;
        return false;
    }
    return m_local.count(format) > 0;
}

}  // namespace platform
