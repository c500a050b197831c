/*
 * Drives the installer's main dialog and keeps its buttons in step with whether the product is
 * installed. That is read from win.ini once, at construction; afterwards m_installed changes only
 * when an install or uninstall reports success, and updateButtons() follows each change.
 */
#include "InstallerMain.h"

#include "InstallerIds.h"

#include <string>
#include <vector>

std::string installedFolder(const char* productName)
{
    std::vector<char> buffer(MAX_PATH_BYTES + 1);
    // A value that does not fit is cut to the buffer size less one, which is MAX_PATH_BYTES. A
    // length that large is therefore taken as no installation rather than as a cut path naming
    // another folder.
    int length = GetProfileString(productName, "Path", "", buffer.data(), static_cast<int>(buffer.size()));
    if (length >= MAX_PATH_BYTES)
        return "";
    return std::string(buffer.data(), static_cast<size_t>(length));
}

InstallerMain::InstallerMain(const char* productName, const char* baseName)
    : m_baseName(baseName)
    , m_productName(productName)
{
    m_installed = installedFolder(productName).empty() ? 0 : 1;
}

InstallerMain::~InstallerMain() = default;

HWND InstallerMain::createMainDialog() { return create(0, "MAIN_DLG"); }

LRESULT InstallerMain::handleMessage(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        updateButtons();
        return 1;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 1;
    case WM_COMMAND:
        if (wParam != ID_INSTALL && wParam != ID_DEMO && wParam != ID_UNINSTALL && wParam != ID_EXIT)
            return 0;
        onCommand(wParam);
        return 1;
    default:
        return 0;
    }
}

void InstallerMain::onCommand(WORD id)
{
    switch (id) {
    case ID_INSTALL:
        // A cancelled or failed install leaves the flag alone, so an earlier installation still
        // counts.
        if (runInstall()) {
            m_installed = 1;
            updateButtons();
        }
        break;
    case ID_DEMO:
        runDemo();
        break;
    case ID_UNINSTALL:
        if (uninstall()) {
            m_installed = 0;
            updateButtons();
        }
        break;
    case ID_EXIT:
        // destroy() lets go of the window before it goes, so its WM_DESTROY
        // no longer reaches this object: the loop is ended here.
        destroy();
        PostQuitMessage(0);
        break;
    }
}

void InstallerMain::updateButtons()
{
    HWND dialog = windowHandle();
    // Uninstall and the demonstration need an installed program; Install is never disabled here,
    // which allows a reinstallation.
    EnableWindow(GetDlgItem(dialog, ID_UNINSTALL), m_installed ? TRUE : FALSE);
    EnableWindow(GetDlgItem(dialog, ID_DEMO), m_installed ? TRUE : FALSE);
}
