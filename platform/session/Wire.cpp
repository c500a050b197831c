/*
 * Turns session messages into packets and back. encode() writes the header with a zero length, has
 * the message's fields() overload feed a Writer, then patches the length in. decode() checks the
 * header, picks the message type from the kind, and lets the same fields() overload fill an empty
 * message through a Reader. The payload must then be used up exactly and valid() must accept the
 * values, or the caller gets an Error. Nothing is kept between calls.
 */
#include "Wire.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace session::wire {
namespace {

class Writer {
public:
    // The static type of a field picks the overload and so its size on the wire; changing a type
    // in a message changes the format.
    void operator()(const uint8_t& v) { m_bytes.push_back(v); }
    void operator()(const bool& v) { m_bytes.push_back(v ? 1 : 0); }
    void operator()(const uint16_t& v) { putLittleEndian(v, 2); }
    void operator()(const uint32_t& v) { putLittleEndian(v, 4); }
    void operator()(const int32_t& v) { putLittleEndian(static_cast<uint32_t>(v), 4); }
    template <typename E> requires std::is_enum_v<E>
    void operator()(const E& v) { (*this)(static_cast<const uint8_t&>(static_cast<uint8_t>(v))); }
    // A text longer than the reader accepts is cut at the limit, on a
    // character boundary, rather than making the whole message invalid.
    void text(const std::string& s, size_t limit)
    {
        size_t length = s.size();
        if (length > limit) {
            length = limit;
            // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut moves back past
            // it. With a limit of 5 and "abcdé" (6 bytes), s[5] is the second byte of "é", length
            // drops to 4, and "abcd" is sent.
            while (length > 0 && (static_cast<uint8_t>(s[length]) & 0xC0) == 0x80)
                --length;
        }
        (*this)(static_cast<uint16_t>(length));
        m_bytes.insert(m_bytes.end(), s.begin(), s.begin() + length);
    }
    void handles(const std::vector<uint16_t>& list)
    {
        // The count takes 2 bytes and each handle 2 more, so the cap is (65536 - 2) / 2 = 32767,
        // which fills a payload exactly and fits the 16-bit count. Handles past it are left out.
        size_t count = std::min(list.size(), (MaxPayload - 2) / 2);
        (*this)(static_cast<uint16_t>(count));
        for (size_t i = 0; i < count; ++i)
            (*this)(list[i]);
    }

    std::vector<uint8_t>& bytes() { return m_bytes; }

private:
    void putLittleEndian(uint32_t v, int width)
    {
        for (int i = 0; i < width; ++i)
            m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t> m_bytes;
};

// Reads fields from a bounded span; the first read past the end or out of
// range marks the whole message bad, and later reads yield zeros.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) { }

    void operator()(uint8_t& v) { v = static_cast<uint8_t>(take(1)); }
    void operator()(bool& v)
    {
        uint8_t raw = static_cast<uint8_t>(take(1));
        if (raw > 1)
            m_ok = false;
        v = raw == 1;
    }
    void operator()(uint16_t& v) { v = static_cast<uint16_t>(take(2)); }
    void operator()(uint32_t& v) { v = take(4); }
    void operator()(int32_t& v) { v = static_cast<int32_t>(take(4)); }
    // Any byte is stored here, listed or not; inRange() judges it once the whole message has been
    // read.
    template <typename E> requires std::is_enum_v<E>
    void operator()(E& v) { v = static_cast<E>(take(1)); }
    void text(std::string& s, size_t limit)
    {
        uint16_t length = static_cast<uint16_t>(take(2));
        // A failed take() yields a length of 0, which would pass the other two tests, hence the
        // look at m_ok. On failure s stays as it was.
        if (!m_ok || length > limit || length > remaining()) {
            m_ok = false;
            return;
        }
        s.assign(reinterpret_cast<const char*>(m_bytes.data() + m_at), length);
        m_at += length;
    }
    void handles(std::vector<uint16_t>& list)
    {
        uint16_t count = static_cast<uint16_t>(take(2));
        // Tested before resize(), so a wrong count cannot allocate more than the payload could
        // fill: 1000 handles with 10 bytes left fail, as 2000 > 10.
        if (!m_ok || size_t(count) * 2 > remaining()) {
            m_ok = false;
            return;
        }
        list.resize(count);
        for (uint16_t& h : list)
            (*this)(h);
    }

    bool finishedCleanly() const { return m_ok && m_at == m_bytes.size(); }

private:
    // Cannot wrap below zero, because m_at only advances by amounts already checked against it.
    size_t remaining() const { return m_bytes.size() - m_at; }
    uint32_t take(int width)
    {
        // Once m_ok is false it stays false and m_at stops moving, so fields() can run to its end
        // without checking after each field.
        if (!m_ok || remaining() < size_t(width)) {
            m_ok = false;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < width; ++i)
            v |= uint32_t(m_bytes[m_at + i]) << (8 * i);
        m_at += width;
        return v;
    }

    std::span<const uint8_t> m_bytes;
    size_t m_at { 0 };
    bool m_ok { true };
};

// One list of fields per message, read and written by the same function so
// the two directions cannot drift apart.
template <typename A> void fields(A& a, Hello& m) { a(m.version); }
// The order of the calls is the order on the wire, so moving, adding or dropping one changes the
// format for both sides.
template <typename A> void fields(A& a, Welcome& m) { a(m.version); a(m.serverPid); a(m.clientPid); a(m.aliveIntervalMs); }
template <typename A> void fields(A& a, LeaseHandles& m) { a(m.count); }
template <typename A> void fields(A& a, HandleLease& m) { a(m.first); a(m.count); }
template <typename A> void fields(A& a, PublishWindow& m)
{
    a(m.window); a(m.parent); a(m.visible);
    a.text(m.className, MaxNameLength); a.text(m.title, MaxNameLength);
}
template <typename A> void fields(A& a, UnpublishWindow& m) { a(m.window); }
template <typename A> void fields(A& a, FindWindow& m)
{
    a(m.anyClass); a(m.anyTitle);
    a.text(m.className, MaxNameLength); a.text(m.title, MaxNameLength);
}
// With no fields the packet is the 12-byte header alone, and a single payload byte makes
// finishedCleanly() refuse it.
template <typename A> void fields(A&, ListWindows&) { }
template <typename A> void fields(A& a, WindowList& m) { a.handles(m.windows); }
template <typename A> void fields(A& a, QueryWindow& m) { a(m.window); }
template <typename A> void fields(A& a, WindowInfo& m)
{
    a(m.alive); a(m.ownerPid); a(m.parent); a(m.visible);
    a.text(m.className, MaxNameLength); a.text(m.title, MaxNameLength);
}
template <typename A> void fields(A& a, AddAtom& m) { a.text(m.name, MaxAtomNameLength); }
template <typename A> void fields(A& a, FindAtom& m) { a.text(m.name, MaxAtomNameLength); }
template <typename A> void fields(A& a, DeleteAtom& m) { a(m.atom); }
template <typename A> void fields(A& a, GetAtomName& m) { a(m.atom); }
template <typename A> void fields(A& a, AtomName& m) { a.text(m.name, MaxAtomNameLength); }
template <typename A> void fields(A& a, AllocShared& m) { a(m.size); }
template <typename A> void fields(A& a, OpenShared& m) { a(m.handle); }
template <typename A> void fields(A& a, SharedBlock& m) { a(m.handle); a(m.size); }
template <typename A> void fields(A& a, FreeShared& m) { a(m.handle); }
template <typename A> void fields(A&, GetFocus&) { }
template <typename A> void fields(A&, GetActive&) { }
template <typename A> void fields(A& a, SetFocus& m) { a(m.window); }
template <typename A> void fields(A& a, SetActive& m) { a(m.window); }
template <typename A> void fields(A& a, CallRequest& m)
{
    a(m.type); a(m.window); a(m.message); a(m.wParam); a(m.lParam);
    // No count travels with these values; each side loops over as many as the message itself
    // holds.
    for (int32_t& v : m.args)
        a(v);
    a.text(m.text, MaxCallTextLength);
}
template <typename A> void fields(A& a, CallResult& m)
{
    a(m.status); a(m.result);
    for (int32_t& v : m.values)
        a(v);
    a.text(m.text, MaxCallTextLength);
}
template <typename A> void fields(A& a, Call& m) { fields(a, m.request); }
template <typename A> void fields(A& a, CallReply& m) { fields(a, m.result); }
template <typename A> void fields(A& a, Post& m) { a(m.window); a(m.message); a(m.wParam); a(m.lParam); }
template <typename A> void fields(A& a, ValueReply& m) { a(m.value); }
// The nested request is written in line with no marker of its own, so senderPid follows directly
// after the request's text.
template <typename A> void fields(A& a, IncomingCall& m) { fields(a, m.request); a(m.senderPid); }
template <typename A> void fields(A&, CallTaken&) { }
template <typename A> void fields(A& a, CallDone& m) { fields(a, m.result); }
template <typename A> void fields(A&, Alive&) { }
template <typename A> void fields(A& a, IncomingPost& m) { a(m.window); a(m.message); a(m.wParam); a(m.lParam); }
template <typename A> void fields(A& a, WatchProgram& m) { a(m.pid); }
template <typename A> void fields(A& a, ProgramEnded& m) { a(m.pid); }

// Enumerations arrive as raw bytes; only the listed values are messages.
bool inRange(const CallRequest& r) { return r.type >= CallType::Message && r.type <= CallType::SetWindowPos; }
bool inRange(const CallResult& r) { return r.status >= CallStatus::Done && r.status <= CallStatus::PeerGone; }
template <typename T> bool valid(const T&) { return true; }
// Overload resolution prefers these plain functions to the template above; a message type without
// one passes on the Reader's tests alone.
bool valid(const Call& m) { return inRange(m.request); }
bool valid(const IncomingCall& m) { return inRange(m.request); }
bool valid(const CallReply& m) { return inRange(m.result); }
bool valid(const CallDone& m) { return inRange(m.result); }
// No process has the id 0.
bool valid(const WatchProgram& m) { return m.pid != 0; }
bool valid(const ProgramEnded& m) { return m.pid != 0; }

template <typename T>
std::optional<Message> readAs(std::span<const uint8_t> payload)
{
    T message {};
    Reader reader(payload);
    fields(reader, message);
    if (!reader.finishedCleanly() || !valid(message))
        return std::nullopt;
    return Message(std::move(message));
}

template <size_t... I>
std::optional<Message> readKind(uint16_t kind, std::span<const uint8_t> payload, std::index_sequence<I...>)
{
    // The fold compares kind with I + 1 for every alternative of Message, and at most one matches:
    // kind 3 reads the alternative at index 2. No match, or a payload that readAs() refuses,
    // leaves this empty.
    std::optional<Message> out;
    ((kind == I + 1 ? (void)(out = readAs<std::variant_alternative_t<I, Message>>(payload)) : void()), ...);
    return out;
}

// Does no bounds check; decode() calls it only once it knows that the whole header is there.
uint32_t readHeaderField(std::span<const uint8_t> bytes, size_t at, int width)
{
    uint32_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= uint32_t(bytes[at + i]) << (8 * i);
    return v;
}

}

// Adding 1 leaves 0 as a kind that decode() can refuse. A new alternative anywhere but at the end
// of Message renumbers those after it.
uint16_t kindOf(const Message& message)
{
    return static_cast<uint16_t>(message.index() + 1);
}

std::vector<uint8_t> encode(uint32_t id, const Message& message)
{
    Writer writer;
    writer(Version);
    writer(kindOf(message));
    writer(id);
    writer(uint32_t(0)); // the payload's length, filled in below
    // fields() takes a non-const message because a Reader fills it; the cast lets the same
    // function serve the Writer, which only reads.
    std::visit([&](const auto& m) { fields(writer, const_cast<std::decay_t<decltype(m)>&>(m)); }, message);
    std::vector<uint8_t>& bytes = writer.bytes();
    uint32_t length = static_cast<uint32_t>(bytes.size() - HeaderSize);
    // The length sits in bytes 8 to 11, after version (2), kind (2) and id (4).
    for (int i = 0; i < 4; ++i)
        bytes[8 + i] = static_cast<uint8_t>(length >> (8 * i));
    // bytes is a reference into writer, so a plain return would copy the buffer.
    return std::move(bytes);
}

Result<Envelope> decode(std::span<const uint8_t> packet)
{
    // Must come first: the header reads and the subtraction of HeaderSize below rely on at least
    // 12 bytes.
    if (packet.size() < HeaderSize)
        return Error { "packet shorter than its header" };
    if (packet.size() > MaxPacket)
        return Error { "packet larger than the limit" };
    uint16_t version = static_cast<uint16_t>(readHeaderField(packet, 0, 2));
    uint16_t kind = static_cast<uint16_t>(readHeaderField(packet, 2, 2));
    uint32_t id = readHeaderField(packet, 4, 4);
    uint32_t length = readHeaderField(packet, 8, 4);
    if (version != Version)
        return Error { "protocol version " + std::to_string(version) };
    if (length != packet.size() - HeaderSize)
        return Error { "payload length does not match the packet" };
    if (kind == 0 || kind > std::variant_size_v<Message>)
        return Error { "unknown message kind " + std::to_string(kind) };
    std::optional<Message> body = readKind(kind, packet.subspan(HeaderSize),
        std::make_index_sequence<std::variant_size_v<Message>> {});
    if (!body)
        return Error { "malformed message of kind " + std::to_string(kind) };
    return Envelope { id, std::move(*body) };
}

}
