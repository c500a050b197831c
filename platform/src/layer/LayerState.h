// Everything the layer keeps for the process, in one object with one
// lifetime: initializeLayer creates it and shutdownLayer destroys it, so a
// test can start the layer again in the same process and find it clean.
//
// What every program of a session shares (window handles, focus and the
// active window, atoms, shared memory) is reached through session, the
// seam a session server will take over; the rest belongs to this process.
#pragma once

#include "session/SessionLink.h"
#include "windows/FocusState.h"
#include "windows/HandleSpace.h"
#include "windows/ClassRegistry.h"
#include "windows/InputRouter.h"
#include "windows/MessageQueue.h"
#include "windows/TimerList.h"
#include "windows/WindowTable.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AccessibleListener;
class ControlRegistry;
class DcTable;
class GdiObjectTable;
class ProgramEndNotices;
struct MenuState;
struct OpenDialogs;
struct ResourceState;
struct SystemState;

struct LayerState {
    LayerState();
    ~LayerState();
    LayerState(const LayerState&) = delete;
    LayerState& operator=(const LayerState&) = delete;

    std::unique_ptr<SessionLink> session;
    HandleSpace& handles() { return session->handles(); }
    FocusState& focus() { return session->focus(); }

    // Windows, messages and input
    ClassRegistry classes;
    WindowTable windows;
    MessageQueue queue;
    InputRouter input;
    TimerList timers;
    std::map<HDC, HWND> windowDCs;    // GetDC handles still to be released
    int defaultPositionStep = 0;      // where the next top-level window without a position goes

    std::unique_ptr<ControlRegistry> controls;
    std::unique_ptr<OpenDialogs> dialogs;
    std::unique_ptr<MenuState> menus;
    std::unique_ptr<ResourceState> resources;
    std::unique_ptr<DcTable> deviceContexts;
    std::unique_ptr<GdiObjectTable> gdiObjects;
    std::unique_ptr<SystemState> system;

    // The backend's bridge to assistive technology, or null.
    AccessibleListener* accessibleListener = nullptr;

    // The program's command line, as the entry point found it.
    std::vector<std::string> commandLineArguments;
    // How the program that started this one asked its first window to be
    // shown; taken by the first ShowWindow of a top-level window.
    std::optional<int> startupShowCommand;

    // The descriptor the backend watches during its wait (the session's socket).
    int watchedDescriptor = -1;

    // The program whose message is being served (0: this one), and the
    // windows waiting to hear that a program has ended.
    DWORD messageSender = 0;
    std::unique_ptr<ProgramEndNotices> programEndNotices;
};

// The running layer's state; made on first use when a unit test reaches a
// part of the layer without starting it.
LayerState& layer();

}  // namespace platform
