// The installer's main dialog: Install, Demo, Un-Install and Exit, for any
// product. The installed state, read from win.ini, decides whether Demo
// and Un-Install may be pressed.
#pragma once

#include "framework/String.h"
#include "framework/Subwindow.h"

#include <string>

class InstallerMain : public Subwindow {
public:
    // productName names the win.ini section and captions the messages;
    // baseName is the program's file name, and with ".ini" its settings file.
    InstallerMain(const char* productName, const char* baseName);
    ~InstallerMain() override;

    // Subwindow
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void runDemo() = 0;
    // Nonzero when the program was installed.
    virtual int runInstall() = 0;
    // The modeless main dialog "MAIN_DLG", owned by no window.
    virtual HWND createMainDialog();

    // Nonzero when the program was removed.
    int uninstall();

    bool isInstalled() const { return m_installed != 0; }
    const String& productName() const { return m_productName; }
    const String& baseName() const { return m_baseName; }

private:
    void updateButtons();
    void onCommand(WORD id);

    WORD m_installed { 0 };
    String m_baseName;
    String m_productName;
};

// Key "Path" of the product's section of win.ini: where it is installed, or
// empty. A value too long for a path reads as empty.
std::string installedFolder(const char* productName);
