/*
 * Keeps one list of typed items and a mark of who put them there. Whoever sets the content
 * replaces both together, so items of two owners never mix. Lookups compare MIME types exactly.
 */
#include "headless/HeadlessClipboard.h"

namespace headless {

void HeadlessClipboard::publish(const std::vector<platform::ClipboardItem>& items)
{
    m_items = items;
    m_owner = Owner::ThisProgram;
}

// False means that this program owns the content. The order of wanted is the order of preference,
// and only the first type found is read. True without a call to read means another program owns
// the clipboard but offers none of these types.
bool HeadlessClipboard::fetchForeign(const std::vector<std::string>& wanted, const platform::ClipboardReader& read) const
{
    if (m_owner != Owner::OtherProgram)
        return false;
    for (const std::string& mimeType : wanted) {
        if (const platform::ClipboardItem* item = find(mimeType)) {
            read(item->mimeType, item->bytes);
            break;
        }
    }
    return true;
}

const platform::ClipboardItem* HeadlessClipboard::find(const std::string& mimeType) const
{
    for (const platform::ClipboardItem& item : m_items)
        if (item.mimeType == mimeType)
            return &item;
    return nullptr;
}

bool HeadlessClipboard::hasText() const
{
    return find("text/plain;charset=utf-8") || find("text/plain");
}

std::optional<std::string> HeadlessClipboard::content(const std::string& mimeType) const
{
    if (const platform::ClipboardItem* item = find(mimeType))
        return item->bytes;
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
