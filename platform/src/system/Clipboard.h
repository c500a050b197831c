// The clipboard of this program and its bridge to the desktop's.
//
// The data blocks are global memory that the clipboard owns once set. On
// closing after a change, the content is handed to the desktop: CF_TEXT as
// text/plain (UTF-8) with LF line ends, "Rich Text Format" as text/rtf and
// application/rtf. While another program owns the desktop clipboard, reading
// CF_TEXT gives its text with CR LF line ends.
#pragma once

#include "layer/Backend.h"
#include "platform/Types.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Clipboard {
public:
    // The running layer's, from its LayerState.
    static Clipboard& current();

    bool open(HWND owner);
    bool close();
    bool empty();
    HANDLE setData(UINT format, HANDLE data);
    HANDLE data(UINT format);
    bool isAvailable(UINT format);

    static std::string toDesktopText(std::string_view text);   // CR LF -> LF
    static std::string fromDesktopText(std::string_view text); // LF -> CR LF

private:
    static std::vector<std::string> mimeTypesFor(UINT format);
    static std::string_view untilTerminator(std::string_view bytes);
    std::vector<ClipboardItem> desktopItems() const;
    HANDLE importFromDesktop(UINT format, std::string_view bytes);
    static HANDLE importText(std::string_view text);
    void freeBlocks(std::map<UINT, HANDLE>& blocks);

    bool m_open { false };
    HWND m_owner { 0 };
    bool m_changed { false };
    std::map<UINT, HANDLE> m_local;     // set by this program
    std::map<UINT, HANDLE> m_imported;  // copies of another program's content
};

}  // namespace platform
