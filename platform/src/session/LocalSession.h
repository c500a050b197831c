// A session of one program: the shared state lives in this process, and a
// handle this process does not know names no window, so messages for it go
// nowhere and broadcasts reach only this process.
#pragma once

#include "session/SessionLink.h"
#include "system/AtomTable.h"
#include "system/GlobalMemory.h"
#include "windows/FocusState.h"
#include "windows/HandleSpace.h"

namespace platform {

class LocalSession : public SessionLink {
public:
    HandleSpace& handles() override { return m_handles; }
    FocusState& focus() override { return m_focus; }
    AtomTable& atoms() override { return m_atoms; }
    GlobalMemory& sharedMemory() override { return m_memory; }

    std::optional<LRESULT> sendMessage(HWND, UINT, WPARAM, LPARAM) override { return std::nullopt; }
    bool postMessage(HWND, UINT, WPARAM, LPARAM) override { return false; }
    HWND findWindow(const char*, const char*) override { return 0; }
    void dispatchIncoming() override {}
    bool inSendFromOtherProgram() const override { return false; }

private:
    HandleSpace m_handles;
    FocusState m_focus;
    AtomTable m_atoms;
    GlobalMemory m_memory;
};

}  // namespace platform
