#include "headless/HeadlessClipboard.h"

namespace headless {

void HeadlessClipboard::publish(const std::vector<platform::ClipboardItem>& items)
{
    m_items = items;
    m_owner = Owner::ThisProgram;
}

std::optional<std::vector<platform::ClipboardItem>> HeadlessClipboard::fetchForeign() const
{
    if (m_owner != Owner::OtherProgram)
        return std::nullopt;
    return m_items;
}

bool HeadlessClipboard::hasText() const
{
    return content("text/plain;charset=utf-8") || content("text/plain");
}

std::optional<std::string> HeadlessClipboard::content(const std::string& mimeType) const
{
    for (const platform::ClipboardItem& item : m_items)
        if (item.mimeType == mimeType)
            return item.bytes;
    return std::nullopt;
}

void HeadlessClipboard::setForeignText(const std::string& utf8)
{
    m_items = { { "text/plain;charset=utf-8", utf8 }, { "text/plain", utf8 } };
    m_owner = Owner::OtherProgram;
}

// Another program emptied the clipboard: what this program published is gone.
void HeadlessClipboard::clear()
{
    m_items.clear();
    m_owner = Owner::OtherProgram;
}

}  // namespace headless
