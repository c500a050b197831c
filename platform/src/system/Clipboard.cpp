/*
 * Holds two sets of global memory blocks under one open flag: those this program set, and copies
 * of what the desktop offers. Setting or emptying marks a change; closing then hands the local
 * text and rich text to the backend and frees the imported copies. Reading asks the desktop first
 * unless a change is still unpublished, and otherwise falls back on the local blocks. The
 * clipboard must be open for all of this, but not for asking whether a format is available.
 */
#include "system/Clipboard.h"

#include "layer/LayerState.h"
#include "platform/Clipboard.h"
#include "platform/System.h"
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
    // A carriage return is dropped only right before a line feed; a lone one, or one at the very
    // end, stays.
    for (size_t index = 0; index < text.size(); ++index)
        if (!(text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n'))
            result += text[index];
    return result;
}

namespace {

bool isBareLineFeed(std::string_view text, size_t index)
{
    return text[index] == '\n' && (index == 0 || text[index - 1] != '\r');
}

size_t withCrLfSize(std::string_view text)
{
    size_t size = text.size();
    // Only a line feed without a carriage return before it grows the text: "a\nb\r\n" has 5
    // characters and one such line feed, so it needs 6.
    for (size_t index = 0; index < text.size(); ++index)
        size += isBareLineFeed(text, index) ? 1 : 0;
    return size;
}

// Writes withCrLfSize(text) characters.
void writeWithCrLf(std::string_view text, char* out)
{
    for (size_t index = 0; index < text.size(); ++index) {
        if (isBareLineFeed(text, index))
            *out++ = '\r';
        *out++ = text[index];
    }
}

}  // namespace

std::string Clipboard::fromDesktopText(std::string_view text)
{
    std::string result(withCrLfSize(text), '\0');
    writeWithCrLf(text, result.data());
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
    // Runs for both maps in empty and for the imported one in close, so a handle that data
    // returned from the desktop must not be used after either.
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
    // Setting the same handle again must not free it, since it is stored again just below. A
    // different block is freed here because the map is about to lose its handle.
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
        // A block can be larger than the text in it, so only the bytes before the first zero are
        // published, for rich text as well.
        const std::string_view bytes = untilTerminator(GlobalMemory::current().bytes(block));
        const bool text = format == CF_TEXT || format == CF_OEMTEXT;
        // A format without MIME types adds no item and so stays within this program.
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
    // Emptying counts as a change, so closing after empty alone publishes an empty list.
    if (m_changed && hasBackend())
        backend().publishClipboard(desktopItems());
    m_changed = false;
    // Copies of another program's content are taken anew at each open, so
    // a large pasted text is not kept once the paste is done.
    freeBlocks(m_imported);
    return true;
}

HANDLE Clipboard::importFromDesktop(UINT format, std::string_view bytes)
{
    // The previous copy goes first: a large text is held once, not twice.
    if (auto it = m_imported.find(format); it != m_imported.end()) {
        // A handle returned earlier for this format goes stale here, even though the clipboard is
        // still open.
        GlobalMemory::current().free(it->second);
        m_imported.erase(it);
    }
    const bool text = format == CF_TEXT || format == CF_OEMTEXT;
    const HANDLE block = text ? importText(bytes) : GlobalMemory::current().allocateCopy(bytes);
    if (block != 0)
        m_imported[format] = block;
    return block;
}

// The desktop's text in a block of its own with CR LF line ends, written
// straight into the block so that a large text is not copied once more.
HANDLE Clipboard::importText(std::string_view text)
{
    // The block is zeroed, so the terminator is there already.
    const size_t size = withCrLfSize(text) + 1;
    // The size with its terminator has to fit the DWORD that allocate takes; a cast of anything
    // larger would give a block too small for the text.
    if (size >= 0xFFFFFFFFu)
        return 0;
    GlobalMemory& memory = GlobalMemory::current();
    const HANDLE block = memory.allocate(GMEM_MOVEABLE, static_cast<DWORD>(size));
    if (char* out = block ? static_cast<char*>(memory.lock(block)) : nullptr) {
        writeWithCrLf(text, out);
        memory.unlock(block);
    }
    return block;
}

HANDLE Clipboard::data(UINT format)
{
    if (!m_open)
        return 0;
    // Content of our own that is not yet published is ours whatever the desktop holds.
    if (!m_changed && hasBackend()) {
        HANDLE block = 0;
        auto import = [&](const std::string&, std::string_view bytes) { block = importFromDesktop(format, bytes); };
        // Once the fetch reports true its result stands, even a null block left by a failed
        // allocation. The local blocks are used only when it reports false.
        if (backend().fetchClipboard(mimeTypesFor(format), import))
            return block;
    }
    auto it = m_local.find(format);
    // OEM text that was not set is answered with the CF_TEXT block as it is, without conversion;
    // the reverse is not done.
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
    bool offered = false;
    // The fetch serves as a probe here: the callback notes that it was called and ignores the
    // bytes, so no block is made.
    if (backend().fetchClipboard(mimeTypesFor(format), [&offered](const std::string&, std::string_view) { offered = true; }))
        return offered;
    return m_local.count(format) > 0;
}

}  // namespace platform
