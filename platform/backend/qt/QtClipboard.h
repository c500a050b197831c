// The bridge between the layer's clipboard and the desktop's. The layer
// keeps its own formats; what it publishes becomes one QMimeData with every
// mime type, and reading returns the desktop's content only when another
// program owns the clipboard.
#pragma once

#include "layer/Backend.h"

#include <optional>
#include <vector>

namespace qtbackend {

class QtClipboard {
public:
    void publish(const std::vector<platform::ClipboardItem>& items);
    std::optional<std::vector<platform::ClipboardItem>> fetch();
    bool hasText();
};

}  // namespace qtbackend
