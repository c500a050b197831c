// The base of the main window's components: the entry line, the tape and
// the bars. A component knows its rectangle in the main window's column,
// the settings key of its shown flag and its Configure > Components item.
#pragma once

#include "platform/Api.h"

class Component {
public:
    Component(const char* settingsKey, WORD menuCommand);
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Creates the component's window at y in the main window; its handle.
    virtual HWND create(int y) = 0;
    virtual void destroy();
    virtual void moveTo(int y);

    void readSettings(const char* profilePath);
    void writeSettings(const char* profilePath);
    // Flips shown and the menu check mark; the next layout acts on it.
    void toggleShown();

    HWND componentWindow { 0 };
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };
    const char* settingsKey;
    WORD menuCommand;
    WORD shown { 0 };
};
