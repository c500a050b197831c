// The bridge between the layer's clipboard and the desktop's. The layer
// keeps its own formats; what it publishes becomes one QMimeData with every
// mime type, and reading returns the desktop's content only when another
// program owns the clipboard.
//
// Whether the clipboard holds text is kept from the desktop's change
// notifications, so that asking (each time a menu opens or an accelerator
// is checked) costs no round trip to the program that owns the clipboard.
// The first answer is asked for as the backend starts, beside the rest of
// the start, and taken at the first question unless the clipboard changed
// before it.
#pragma once

#include "layer/Backend.h"
#include "qt/ClipboardTargets.h"

#include <QMetaObject>

#include <future>
#include <optional>
#include <vector>

namespace qtbackend {

class QtClipboard {
public:
    QtClipboard();
    ~QtClipboard();
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;

    void publish(const std::vector<platform::ClipboardItem>& items);
    bool fetch(const std::vector<std::string>& wanted, const platform::ClipboardReader& read);
    bool hasText();

private:
    static bool clipboardHoldsText();
    std::optional<bool> answerAskedAhead();

    std::future<ClipboardText> m_askedAhead;  // X11 only
    std::optional<bool> m_hasText;  // unknown until first asked or changed
    QMetaObject::Connection m_changed;
};

}  // namespace qtbackend
