// The desktop clipboard as the headless backend keeps it: the content this
// program published, or the content (possibly none) of "another program"
// that a test put there.
#pragma once

#include "layer/Backend.h"

#include <optional>
#include <string>
#include <vector>

namespace headless {

class HeadlessClipboard {
public:
    void publish(const std::vector<platform::ClipboardItem>& items);
    // The content when another program owns the clipboard (Backend::fetchClipboard).
    bool fetchForeign(const std::vector<std::string>& wanted, const platform::ClipboardReader& read) const;
    bool hasText() const;

    std::optional<std::string> content(const std::string& mimeType) const;
    void setForeignText(const std::string& utf8);
    void clear();

private:
    enum class Owner { ThisProgram, OtherProgram };
    const platform::ClipboardItem* find(const std::string& mimeType) const;

    Owner m_owner { Owner::OtherProgram };
    std::vector<platform::ClipboardItem> m_items;
};

}  // namespace headless
