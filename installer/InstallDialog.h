// The install dialog "INSTALL_DLG" for any product: where from, where to,
// whether it starts with the desktop; OK copies the files of the packing
// list, records the installation in win.ini and makes a Program Manager
// group for it.
#pragma once

#include "framework/Dialog.h"
#include "framework/String.h"
#include "framework/TextBuffer.h"

#include <string>

class InstallDialog : public Dialog {
public:
    InstallDialog(const char* productName, const char* baseName);
    ~InstallDialog() override;

    // Dialog
    LRESULT handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Nonzero when the program is installed; on failure the user has been told why.
    virtual int performInstall();

    // Nonzero when every required file was copied (or, into its own folder, found).
    int copyFiles();
    int copyFile(const char* name);
    // Nonzero when Program Manager took the group and both items.
    int createGroup();

    const String& productName() const { return m_productName; }
    const String& baseName() const { return m_baseName; }
    const char* destination() const { return m_destination.text(); }
    const char* source() const { return m_source.text(); }
    HWND dialogHandle() const { return m_dialog; }

private:
    void onInitDialog();
    bool readFolderField(int id, TextBuffer& buffer);
    bool checkSource();
    bool checkDestination();
    bool recordInstallation();
    void addToStartUp();
    bool verifyFile(const char* name);

    String m_baseName;
    String m_productName;
    TextBuffer m_destination;
    TextBuffer m_source;
    HWND m_dialog { 0 };
};
