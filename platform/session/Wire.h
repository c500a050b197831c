// The session's wire format: a 12-byte header (version, message kind, id,
// payload length; little-endian) and the message's fields. One message is one
// packet of a sequenced-packet socket, so a packet's size is known before it
// is read and a memory file sent beside it belongs to it alone.
#pragma once

#include "Protocol.h"
#include "Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace session::wire {

constexpr uint16_t Version = ProtocolVersion;
constexpr size_t HeaderSize = 12;
constexpr size_t MaxPayload = 64 * 1024;
constexpr size_t MaxPacket = HeaderSize + MaxPayload;

struct Envelope {
    uint32_t id = 0;
    Message body;
};

// The kind a message travels as (its place in Message, counted from 1).
uint16_t kindOf(const Message& message);

std::vector<uint8_t> encode(uint32_t id, const Message& message);

// A packet that is short, too long, of another version or kind, with fields
// out of range or bytes left over is an error, never a partial message.
Result<Envelope> decode(std::span<const uint8_t> packet);

}
