/*
 * Plays the client side of a DDE conversation in the same process as the server under test. SetUp
 * points the user's menu folders into a temporary home, then makes the server's window and a
 * client window. The calls that initiate, execute and terminate send or post a message and read
 * the answers from static lists, which the client's window procedure fills.
 */
#include "ProgmanFixture.h"

#include "ProgmanWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

// Static because the window procedure has no fixture object to reach. They outlive a test, so
// SetUp empties them.
std::vector<ProgmanFixture::Ack> ProgmanFixture::s_acks;
std::vector<ProgmanFixture::Ack> ProgmanFixture::s_initiateAcks;
std::vector<HWND> ProgmanFixture::s_terminates;

namespace {

// True only while the initiate is being broadcast. WM_DDE_ACK serves both answers: to an initiate
// its lParam holds two atoms, to an execute a status and the command's handle, and the message
// itself does not tell which.
bool g_initiating = false;

}  // namespace

// The client keeps what it is told and, as a client must, deletes the
// atoms of an initiate's acknowledgement.
LRESULT CALLBACK ProgmanFixture::clientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DDE_ACK) {
        const Ack ack { static_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam) };
        if (g_initiating) {
            s_initiateAcks.push_back(ack);
            GlobalDeleteAtom(LOWORD(lParam));
            GlobalDeleteAtom(HIWORD(lParam));
        } else {
            s_acks.push_back(ack);
        }
        return 0;
    }
    if (message == WM_DDE_TERMINATE) {
        s_terminates.push_back(static_cast<HWND>(wParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void ProgmanFixture::SetUp()
{
    LayerTest::SetUp();
    s_acks.clear();
    s_initiateAcks.clear();
    s_terminates.clear();
    char pattern[] = "/tmp/progman-test-XXXXXX";
    // mkdtemp writes the final name into the array, which is why the pattern is not a pointer to a
    // literal.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    m_home = pattern;
    ::setenv("XDG_CONFIG_HOME", (m_home + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (m_home + "/data").c_str(), 1);
    // The blank and the '$' force the server to quote and escape the paths of programs kept here.
    m_programs = m_home + "/Vesk Tools$1";
    fs::create_directories(m_programs);

    // Has to come after the two variables are set, or the menus would not be written below m_home.
    const std::optional<MenuFolders> folders = MenuFolders::ofUser();
    ASSERT_TRUE(folders.has_value());
    m_progman = std::make_unique<ProgmanServer>(MenuWriter(*folders));
    m_server = createProgmanWindow(1, *m_progman);
    ASSERT_NE(m_server, 0);

    WNDCLASS windowClass {};
    windowClass.lpfnWndProc = clientProc;
    windowClass.hInstance = 1;
    windowClass.lpszClassName = "Test DDE Client";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    m_client = CreateWindow("Test DDE Client", "", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0, 0, 1, nullptr);
    ASSERT_NE(m_client, 0);
}

// gtest calls this even when an ASSERT stopped SetUp half way, hence the tests for windows that
// were never made. The server's window was created with a reference to m_progman, so it is
// destroyed, and the waiting messages handled, before that object goes.
void ProgmanFixture::TearDown()
{
    if (m_client)
        DestroyWindow(m_client);
    if (m_server)
        DestroyWindow(m_server);
    headless::pumpMessages();
    m_progman.reset();
    std::error_code error;
    fs::remove_all(m_home, error);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    LayerTest::TearDown();
}

HWND ProgmanFixture::initiate(const char* application, const char* topic)
{
    s_initiateAcks.clear();
    const ATOM applicationAtom = application ? GlobalAddAtom(application) : 0;
    const ATOM topicAtom = topic ? GlobalAddAtom(topic) : 0;
    g_initiating = true;
    // A sent message returns only after the windows have handled it, so acknowledgements sent back
    // meanwhile are already recorded and no message loop is needed. With several answers the last
    // one is returned.
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, m_client, MAKELPARAM(applicationAtom, topicAtom));
    g_initiating = false;
    if (applicationAtom)
        GlobalDeleteAtom(applicationAtom);
    if (topicAtom)
        GlobalDeleteAtom(topicAtom);
    return s_initiateAcks.empty() ? 0 : s_initiateAcks.back().from;
}

std::optional<ProgmanFixture::Ack> ProgmanFixture::execute(HWND server, const std::string& command)
{
    s_acks.clear();
    // One byte more than the text, for the terminator that the copy below includes.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(command.size() + 1));
    if (!block)
        return std::nullopt;
    char* bytes = static_cast<char*>(GlobalLock(block));
    std::memcpy(bytes, command.c_str(), command.size() + 1);
    GlobalUnlock(block);
    SendMessage(server, WM_DDE_EXECUTE, m_client, MAKELPARAM(0, block));
    // The acknowledgement is posted: it comes with the next turn of the loop.
    headless::pumpMessages();
    // The client owns the block and frees it only after the loop has run, since the server may
    // read it until it has acknowledged.
    GlobalFree(block);
    // No answer and more than one are equally wrong, and both give an empty result.
    if (s_acks.size() != 1)
        return std::nullopt;
    EXPECT_EQ(s_acks.front().handle, block);
    EXPECT_EQ(s_acks.front().from, server);
    return s_acks.front();
}

bool ProgmanFixture::terminate(HWND server)
{
    s_terminates.clear();
    PostMessage(server, WM_DDE_TERMINATE, m_client, 0);
    headless::pumpMessages();
    // The server must answer a terminate with exactly one of its own, coming from the same window.
    return s_terminates.size() == 1 && s_terminates.front() == server;
}

std::string ProgmanFixture::makeProgram(const std::string& name, bool executable)
{
    const std::string path = m_programs + "/" + name;
    makeFile(path, "#!/bin/sh\nexit 0\n");
    ::chmod(path.c_str(), executable ? 0755 : 0644);
    return path;
}

void ProgmanFixture::makeFile(const std::string& path, const std::string& content)
{
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary, so the file is written out and closed when this statement ends.
    std::ofstream(path, std::ios::binary) << content;
}

// Paths are relative to m_home whatever folder is asked for, and sorted because a directory is
// walked in no fixed order. A folder that does not exist gives an empty list instead of an
// exception.
std::vector<std::string> ProgmanFixture::filesBelow(const std::string& folder) const
{
    std::vector<std::string> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error))
        if (!entry.is_directory())
            files.push_back(fs::relative(entry.path(), m_home).string());
    std::sort(files.begin(), files.end());
    return files;
}
