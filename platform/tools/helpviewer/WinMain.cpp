// The help viewer: nubrik-help <help file> <topic key>. A calling program
// starts one viewer and sends it further topics on its standard input.
#include "helpviewer/CommandPipe.h"
#include "helpviewer/HelpWindow.h"
#include "layer/Layer.h"
#include "platform/Api.h"

#include <csignal>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr UINT POLL_TIMER = 1;
constexpr UINT POLL_INTERVAL_MS = 150;

CommandPipe* g_pipe = nullptr;
HelpWindow* g_viewer = nullptr;
bool g_complaining = false;

void showOrComplain(const std::string& key)
{
    ShowWindow(g_viewer->handle(), SW_RESTORE);
    SetActiveWindow(g_viewer->handle());
    // The commands are still read while the message is up, so one box is enough.
    if (g_viewer->showTopic(key) || g_complaining)
        return;
    g_complaining = true;
    std::string text = "There is no help topic \"" + key + "\".";
    MessageBox(g_viewer->handle(), text.c_str(), "Nubrik Help", MB_OK | MB_ICONEXCLAMATION);
    g_complaining = false;
}

// The calling program's quit, or the end of its input because it has gone,
// ends the viewer whatever it shows: the quit message also ends the loop of
// a message box that is up.
void CALLBACK pollCommands(HWND, UINT, UINT, DWORD)
{
    while (auto command = g_pipe->poll()) {
        if (command->kind == HelpCommand::Kind::Quit) {
            PostQuitMessage(0);
            DestroyWindow(g_viewer->handle());
            return;
        }
        showOrComplain(command->topic);
    }
}

void complain(const std::string& text)
{
    MessageBox(0, text.c_str(), "Nubrik Help", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    // The viewer ends with the program that started it, whatever it shows
    // (a message box runs a loop of its own), even when that program is killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const std::vector<std::string>& arguments = platform::commandLineArguments();
    if (arguments.empty()) {
        MessageBox(0, "No help file was named.", "Nubrik Help", MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    LoadedHelpFile loaded = HelpFile::load(arguments[0]);
    if (loaded.problem == LoadedHelpFile::Problem::CannotOpen) {
        complain("Cannot open the help file " + arguments[0] + ".");
        return 1;
    }
    if (loaded.problem == LoadedHelpFile::Problem::Damaged) {
        complain("The help file " + arguments[0] + " is damaged.");
        return 1;
    }
    std::optional<HelpFile>& file = loaded.file;
    std::string firstKey = file->topics().empty() ? std::string() : file->topics().front().key;
    HelpWindow viewer(std::move(*file));
    CommandPipe pipe(STDIN_FILENO);
    g_viewer = &viewer;
    g_pipe = &pipe;
    if (!viewer.create(instance))
        return 1;
    ShowWindow(viewer.handle(), showCommand);
    UpdateWindow(viewer.handle());
    // Polling starts before the first topic, whose message may stay up.
    SetTimer(viewer.handle(), POLL_TIMER, POLL_INTERVAL_MS, pollCommands);
    if (arguments.size() > 1)
        showOrComplain(arguments[1]);
    else
        viewer.showTopic(firstKey);

    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
