// The layer's life: initializeLayer, shutdownLayer and the backend in use.
#include "layer/LayerState.h"

#include "controls/ControlRegistry.h"
#include "dialogs/DialogClass.h"
#include "dialogs/OpenDialogs.h"
#include "gdi/DcTable.h"
#include "gdi/GdiObjectTable.h"
#include "layer/Backend.h"
#include "layer/Layer.h"
#include "menus/MenuState.h"
#include "menus/WindowMenus.h"
#include "resources/ResourceState.h"
#include "session/LocalSession.h"
#include "session/ProgramEndNotices.h"
#include "session/ServerSession.h"
#include "system/SystemState.h"

#include <cstdio>
#include <cstdlib>
#include "menus/MenuPopup.h"

namespace platform {

namespace {

// The two things the process holds: the backend it was given and the state
// of the running layer.
Backend* g_backend = nullptr;
// Null before initializeLayer and after shutdownLayer, until layer() is next called, which makes a
// new state.
std::unique_ptr<LayerState> g_layer;

}  // namespace

LayerState::LayerState()
    : session(std::make_unique<LocalSession>())
    , controls(std::make_unique<ControlRegistry>())
    , dialogs(std::make_unique<OpenDialogs>())
    , menus(std::make_unique<MenuState>())
    , resources(std::make_unique<ResourceState>())
    , deviceContexts(std::make_unique<DcTable>())
    , gdiObjects(std::make_unique<GdiObjectTable>())
    , system(std::make_unique<SystemState>())
    , programEndNotices(std::make_unique<ProgramEndNotices>())
{
}

// Defined here because the header only forward-declares several of the owned types, and unique_ptr
// needs them complete to delete them.
LayerState::~LayerState() = default;

// Creation on demand takes no lock, so the first call must not race with another thread.
LayerState& layer()
{
    if (!g_layer)
        g_layer = std::make_unique<LayerState>();
    return *g_layer;
}

Backend& backend()
{
    if (!g_backend) {
        std::fprintf(stderr, "platform: no backend installed (initializeLayer was not called)\n");
        std::abort();
    }
    return *g_backend;
}

void setBackend(Backend* b) { g_backend = b; }
bool hasBackend() { return g_backend != nullptr; }

void initializeLayer(Backend* b)
{
    // The old layer goes first, while g_backend still names the backend that holds its windows and
    // sink. A second start after shutdownLayer also gets here, but finds no state and returns at
    // once.
    if (hasBackend())
        shutdownLayer();
    setBackend(b);
    // Replaces any state layer() made earlier, so arguments or a show command set before this
    // point are lost.
    g_layer = std::make_unique<LayerState>();
    // The sink points into the state just made, so it is set after that and cleared before the
    // state is destroyed.
    b->setInputSink(&layer().input);
    layer().accessibleListener = b->accessibleListener();
    registerBuiltinControls();
    registerDialogClass();
    registerMenuPopupClass();
}

void shutdownLayer()
{
    // Tests g_layer directly, since layer() would create a state just to tear it down.
    if (!g_layer)
        return;
    // Destroying a window may destroy others (children, owned windows), so
    // take the first remaining top-level window each time.
    for (int guard = 0; guard < 0x10000 && !layer().windows.topLevels().empty(); ++guard)
        DestroyWindow(layer().windows.topLevels().front());
    cancelMenuLoop();
    if (hasBackend())
        backend().setInputSink(nullptr);
    // reset empties g_layer before deleting, so a destructor that called layer() here would create
    // a second state. The backend stays set.
    g_layer.reset();
}

std::unique_ptr<SessionLink> reachSession(SessionServer server)
{
    return ServerSession::join(server == SessionServer::Started ? session::StartServer::AlreadyStarted
                                                                : session::StartServer::WhenMissing);
}

// On false the session passed in is destroyed with the parameter, and the current one stays.
bool useSession(std::unique_ptr<SessionLink> session)
{
    // Handles already given out came from this process's own ranges.
    if (!session || !layer().windows.topLevels().empty())
        return false;
    // Destroys the previous session, so references taken earlier from handles() or focus() dangle.
    layer().session = std::move(session);
    return true;
}

bool joinSession(SessionServer server) { return useSession(reachSession(server)); }

void setStartupShowCommand(int showCommand) { layer().startupShowCommand = showCommand; }

const std::vector<std::string>& commandLineArguments() { return layer().commandLineArguments; }

void setCommandLineArguments(std::vector<std::string> arguments) { layer().commandLineArguments = std::move(arguments); }

}  // namespace platform
