/*
 * Checks the packet format between programs and the session from both sides. Messages are encoded
 * and decoded again and must come back the same, while packets damaged by hand must be turned down
 * with an error. The damaged ones start from a valid packet with single bytes changed, so these
 * tests depend on the exact offsets of the header and of the first payload fields.
 */
#include "session/Wire.h"

#include <gtest/gtest.h>

using namespace session;

namespace {

// Writes the real payload size into the header's length field, four bytes from offset 8 with the
// lowest first; 300 would become 2C 01 00 00. Without this a lengthened or shortened packet would
// already fail on its length, and the check of the payload itself would not be reached.
std::vector<uint8_t> withLength(std::vector<uint8_t> packet)
{
    uint32_t length = static_cast<uint32_t>(packet.size() - wire::HeaderSize);
    for (int i = 0; i < 4; ++i)
        packet[8 + i] = static_cast<uint8_t>(length >> (8 * i));
    return packet;
}

}

TEST(SessionWire, MessagesSurviveTheRoundTrip)
{
    CallRequest request;
    request.type = CallType::SetWindowPos;
    request.window = 0x0123;
    request.message = 0x03E0;
    request.wParam = 0xFFFF;
    request.lParam = -2;
    request.args = { 1, -2, 3, 0x7FFFFFFF };
    request.text = "Vesk's Calculator";
    // The values sit at the edges on purpose: negative numbers, the largest signed one, an id with
    // its top bit set, empty strings and text outside ASCII.
    std::vector<Message> messages {
        Hello {},
        PublishWindow { 0x0105, 0x0100, true, "Vesk's DDE Client", "ä tape" },
        FindWindow { true, false, "", "Nubrik" },
        WindowList { { 0x0100, 0x0200, 0xAFFF } },
        Call { request },
        CallReply { CallResult { CallStatus::Hung, -1, { 0, 0, 640, 480 }, "text" } },
        IncomingPost { 0x0100, 0x03E7, 0x0200, int32_t(0xC0010000) },
        IncomingCall { request, 0xFFFFFFF0u },
        WatchProgram { 4242 },
        ProgramEnded { 0x7FFFFFFF },
    };
    for (const Message& message : messages) {
        std::vector<uint8_t> packet = wire::encode(77, message);
        Result<wire::Envelope> decoded = wire::decode(packet);
        ASSERT_TRUE(decoded.ok()) << "kind " << wire::kindOf(message) << ": " << decoded.error();
        EXPECT_EQ(decoded->id, 77u);
        EXPECT_EQ(decoded->body.index(), message.index());
        // The messages are compared through their bytes: if encoding the decoded one gives the
        // same packet, each field that encode writes has survived.
        EXPECT_EQ(wire::encode(77, decoded->body), packet) << "kind " << wire::kindOf(message);
    }
}

TEST(SessionWire, BrokenPacketsAreErrors)
{
    std::vector<uint8_t> good = wire::encode(1, PublishWindow { 0x0105, 0, false, "Class", "Title" });
    auto patched = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> packet = good;
        packet[at] = value;
        return packet;
    };
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    std::vector<uint8_t> oversized(wire::MaxPacket + 1, 0);
    oversized[0] = 1;

    struct Case {
        const char* what;
        std::vector<uint8_t> packet;
    };
    // The payload of the good packet is two handles of two bytes, the flag at offset 4, then each
    // string behind a two-byte length. Setting offset 5 to 0xFF makes the class claim 255 bytes in
    // a payload of 19.
    std::vector<Case> cases {
        { "empty", {} },
        { "shorter than a header", { 1, 0, 1, 0 } },
        { "another version", patched(0, 9) },
        { "kind zero", patched(2, 0) },
        { "unknown kind", patched(2, 200) },
        { "length not the packet's", patched(8, 3) },
        { "bytes left over", withLength(trailing) },
        { "payload cut short", withLength(cut) },
        { "a flag neither 0 nor 1", patched(wire::HeaderSize + 4, 2) },
        { "a string longer than its packet", patched(wire::HeaderSize + 5, 0xFF) },
        { "larger than the limit", oversized },
    };
    for (const Case& c : cases)
        EXPECT_FALSE(wire::decode(c.packet).ok()) << c.what;
}

TEST(SessionWire, OutOfRangeValuesAreErrors)
{
    CallRequest request;
    std::vector<uint8_t> packet = wire::encode(1, Call { request });
    packet[wire::HeaderSize] = 0; // no call type 0
    EXPECT_FALSE(wire::decode(packet).ok());
    // The first payload byte of a Call is its type; after the 0 below the valid range, this is a
    // number above it.
    packet[wire::HeaderSize] = 99;
    EXPECT_FALSE(wire::decode(packet).ok());

    // No process has the id 0: a watch or an end of it is no message.
    for (const Message& noProcess : { Message(WatchProgram { 0 }), Message(ProgramEnded { 0 }) })
        EXPECT_FALSE(wire::decode(wire::encode(1, noProcess)).ok()) << "kind " << wire::kindOf(noProcess);

    std::vector<uint8_t> name = wire::encode(1, AtomName { "x" });
    name[wire::HeaderSize] = 0;
    name[wire::HeaderSize + 1] = 1; // 256 characters claimed, and there are not
    EXPECT_FALSE(wire::decode(name).ok());
}

TEST(SessionWire, OverlongTextIsCutOnACharacterBoundary)
{
    // 300 two-byte characters: more than an atom's name may hold.
    std::string name;
    for (int i = 0; i < 300; ++i)
        name += "é";
    Result<wire::Envelope> decoded = wire::decode(wire::encode(3, AddAtom { name }));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    const std::string& cut = std::get<AddAtom>(decoded->body).name;
    // 254 bytes are 127 whole characters out of 600 bytes. One byte more would hold the first half
    // of the 128th. Text that is too long is shortened, not refused, so the packet still decodes.
    EXPECT_EQ(cut.size(), 254u);
    EXPECT_EQ(cut, name.substr(0, 254));
}
