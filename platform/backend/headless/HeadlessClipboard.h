// The desktop clipboard as the headless backend keeps it: either empty, the
// content this program published, or the content of "another program" that
// a test put there.
#pragma once

#include "backend.h"

#include <optional>
#include <string>
#include <vector>

namespace headless {

class HeadlessClipboard {
public:
    static HeadlessClipboard& instance();

    void publish(const std::vector<platform::ClipboardItem>& items);
    // The content when another program owns the clipboard.
    std::optional<std::vector<platform::ClipboardItem>> fetchForeign() const;
    bool hasText() const;

    std::optional<std::string> content(const std::string& mimeType) const;
    void setForeignText(const std::string& utf8);
    void clear();

private:
    enum class Owner { Nobody, ThisProgram, OtherProgram };
    Owner m_owner { Owner::Nobody };
    std::vector<platform::ClipboardItem> m_items;
};

}  // namespace headless
