#include "qt/ClipboardTargets.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

// How long the clipboard's owner may take to list its formats. A program
// that does not answer counts as offering nothing, as it would for a paste.
constexpr std::chrono::milliseconds kOwnerAnswerTime {1000};
// Far more formats than any program offers.
constexpr std::uint32_t kMostTargets = 4096;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using OwnConnection = std::unique_ptr<xcb_connection_t, Disconnect>;

struct ClipboardOwner {
    xcb_atom_t clipboard;
    xcb_window_t window;  // none: nobody owns it
};

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply)
{
    return {reply, &std::free};
}

xcb_atom_t atomReply(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie)
{
    auto reply = owned(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
}

xcb_intern_atom_cookie_t askAtom(xcb_connection_t* connection, std::string_view name, bool onlyIfExists)
{
    return xcb_intern_atom(connection, onlyIfExists ? 1 : 0, static_cast<std::uint16_t>(name.size()), name.data());
}

// The names under which programs offer text; Qt's own question counted a
// list of files ("text/uri-list", or Mozilla's name for it) as text too.
// A name no program has used yet has no atom, and no owner offers it.
constexpr std::array<std::string_view, 6> kTextTargets {
    "UTF8_STRING", "TEXT", "text/plain", "text/plain;charset=utf-8", "text/uri-list", "text/x-moz-url",
};

std::array<xcb_atom_t, kTextTargets.size() + 1> textAtoms(xcb_connection_t* connection)
{
    std::array<xcb_intern_atom_cookie_t, kTextTargets.size()> cookies {};
    for (std::size_t i = 0; i < kTextTargets.size(); ++i)
        cookies[i] = askAtom(connection, kTextTargets[i], true);
    std::array<xcb_atom_t, kTextTargets.size() + 1> atoms {};
    for (std::size_t i = 0; i < kTextTargets.size(); ++i)
        atoms[i] = atomReply(connection, cookies[i]);
    atoms.back() = XCB_ATOM_STRING;
    return atoms;
}

xcb_window_t rootOf(xcb_connection_t* connection, int screenNumber)
{
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screen.rem > 1; ++i)
        xcb_screen_next(&screen);
    return screen.rem > 0 ? screen.data->root : xcb_window_t {XCB_WINDOW_NONE};
}

// The property the owner wrote its answer into, or none when it refused,
// went away or took too long.
xcb_atom_t waitForAnswer(xcb_connection_t* connection, xcb_window_t requestor)
{
    const auto deadline = std::chrono::steady_clock::now() + kOwnerAnswerTime;
    for (;;) {
        while (auto event = owned(xcb_poll_for_event(connection))) {
            if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                continue;
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            if (notify->requestor == requestor)
                return notify->property;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (xcb_connection_has_error(connection) || left.count() <= 0)
            return XCB_ATOM_NONE;
        pollfd socket {xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&socket, 1, static_cast<int>(left.count()) + 1);
    }
}

ClipboardText ownerOffersText(xcb_connection_t* connection, int screenNumber, xcb_atom_t clipboard)
{
    const xcb_window_t root = rootOf(connection, screenNumber);
    if (root == XCB_WINDOW_NONE)
        return ClipboardText::Unknown;
    const xcb_window_t requestor = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_intern_atom_cookie_t targetsCookie = askAtom(connection, "TARGETS", false);
    const xcb_intern_atom_cookie_t answerCookie = askAtom(connection, "NUBRIK_CLIPBOARD_TARGETS", false);
    const auto text = textAtoms(connection);
    const xcb_atom_t targets = atomReply(connection, targetsCookie);
    const xcb_atom_t answer = atomReply(connection, answerCookie);
    if (targets == XCB_ATOM_NONE || answer == XCB_ATOM_NONE)
        return ClipboardText::Unknown;
    xcb_convert_selection(connection, requestor, clipboard, targets, answer, XCB_CURRENT_TIME);
    xcb_flush(connection);
    const xcb_atom_t written = waitForAnswer(connection, requestor);
    if (written == XCB_ATOM_NONE)
        return ClipboardText::NotOffered;
    auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 1, requestor, written, XCB_GET_PROPERTY_TYPE_ANY, 0, kMostTargets), nullptr));
    // The list's type is ATOM; a few old programs name it TARGETS.
    if (!reply || reply->format != 32 || (reply->type != XCB_ATOM_ATOM && reply->type != targets))
        return ClipboardText::NotOffered;
    const auto* offered = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    const bool hasText = std::any_of(offered, offered + count, [&text](xcb_atom_t target) {
        return target != XCB_ATOM_NONE && std::find(text.begin(), text.end(), target) != text.end();
    });
    return hasText ? ClipboardText::Offered : ClipboardText::NotOffered;
}

// Who owns CLIPBOARD, asked on the given connection; null when the
// question could not be put.
std::optional<ClipboardOwner> clipboardOwner(xcb_connection_t* connection)
{
    const xcb_atom_t clipboard = atomReply(connection, askAtom(connection, "CLIPBOARD", false));
    if (clipboard == XCB_ATOM_NONE)
        return std::nullopt;
    auto owner = owned(xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr));
    if (!owner)
        return std::nullopt;
    return ClipboardOwner {clipboard, owner->owner};
}

// Nobody owning the clipboard offers no text; an owner is asked.
template <typename AskOwner>
ClipboardText offeredBy(const std::optional<ClipboardOwner>& owner, AskOwner&& askOwner)
{
    if (!owner)
        return ClipboardText::Unknown;
    if (owner->window == XCB_WINDOW_NONE)
        return ClipboardText::NotOffered;
    return askOwner(owner->clipboard);
}

// The display the toolkit opened: libxcb reads DISPLAY as Qt's xcb
// platform does.
OwnConnection connectionOfOurOwn(int* screenNumber)
{
    OwnConnection own(xcb_connect(nullptr, screenNumber));
    if (xcb_connection_has_error(own.get()))
        return nullptr;
    return own;
}

}  // namespace

ClipboardText clipboardOffersText(xcb_connection_t* connection)
{
    if (!connection || xcb_connection_has_error(connection))
        return ClipboardText::Unknown;
    return offeredBy(clipboardOwner(connection), [](xcb_atom_t clipboard) {
        int screenNumber = 0;
        const OwnConnection own = connectionOfOurOwn(&screenNumber);
        return own ? ownerOffersText(own.get(), screenNumber, clipboard) : ClipboardText::Unknown;
    });
}

std::future<ClipboardText> askWhetherClipboardOffersText()
{
    try {
        return std::async(std::launch::async, [] {
            int screenNumber = 0;
            const OwnConnection own = connectionOfOurOwn(&screenNumber);
            if (!own)
                return ClipboardText::Unknown;
            return offeredBy(clipboardOwner(own.get()), [&](xcb_atom_t clipboard) {
                return ownerOffersText(own.get(), screenNumber, clipboard);
            });
        });
    } catch (const std::system_error&) {
        return {};
    }
}
