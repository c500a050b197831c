// The help viewer: nubrik-help <help file> <topic key>. A calling program
// starts one viewer and sends it further topics on its standard input.
#include "helpviewer/CommandPipe.h"
#include "helpviewer/HelpWindow.h"
#include "layer/Layer.h"
#include "platform/Api.h"

#include <string>
#include <unistd.h>

namespace {

constexpr UINT POLL_TIMER = 1;
constexpr UINT POLL_INTERVAL_MS = 150;

CommandPipe* g_pipe = nullptr;
HelpWindow* g_viewer = nullptr;

void showOrComplain(const std::string& key)
{
    if (!g_viewer->showTopic(key)) {
        std::string text = "There is no help topic \"" + key + "\".";
        MessageBox(g_viewer->handle(), text.c_str(), "Nubrik Help", MB_OK | MB_ICONEXCLAMATION);
    }
    ShowWindow(g_viewer->handle(), SW_RESTORE);
    SetActiveWindow(g_viewer->handle());
}

void CALLBACK pollCommands(HWND, UINT, UINT, DWORD)
{
    while (auto command = g_pipe->poll()) {
        if (command->kind == HelpCommand::Kind::Quit) {
            DestroyWindow(g_viewer->handle());
            return;
        }
        showOrComplain(command->topic);
    }
}

}  // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    const std::vector<std::string>& arguments = platform::commandLineArguments();
    if (arguments.empty()) {
        MessageBox(0, "No help file was named.", "Nubrik Help", MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    std::optional<HelpFile> file = HelpFile::load(arguments[0]);
    if (!file) {
        std::string text = "Cannot open the help file " + arguments[0] + ".";
        MessageBox(0, text.c_str(), "Nubrik Help", MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    std::string firstKey = file->topics().empty() ? std::string() : file->topics().front().key;
    HelpWindow viewer(std::move(*file));
    CommandPipe pipe(STDIN_FILENO);
    g_viewer = &viewer;
    g_pipe = &pipe;
    if (!viewer.create(instance))
        return 1;
    ShowWindow(viewer.handle(), showCommand);
    UpdateWindow(viewer.handle());
    if (arguments.size() > 1)
        showOrComplain(arguments[1]);
    else
        viewer.showTopic(firstKey);
    SetTimer(viewer.handle(), POLL_TIMER, POLL_INTERVAL_MS, pollCommands);

    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
