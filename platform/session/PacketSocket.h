// Sending and receiving whole packets, with at most one file descriptor
// beside each, on a Unix-domain sequenced-packet socket.
#pragma once

#include "Result.h"
#include "UniqueFd.h"

#include <cstdint>
#include <optional>
#include <span>
#include <sys/types.h>
#include <vector>

namespace session {

struct Packet {
    std::vector<uint8_t> bytes;
    UniqueFd attachedFd;
};

enum class ReceiveState { Received, WouldBlock, Closed, Failed };

struct Received {
    ReceiveState state = ReceiveState::Failed;
    Packet packet;
};

// A packet larger than the wire's limit fails (the rest of it is lost, and
// the connection with it): the peer broke the protocol.
Received receivePacket(int socket);

enum class SendState { Sent, WouldBlock, Failed };
SendState sendPacket(int socket, std::span<const uint8_t> bytes, int attachedFd = -1);

struct PeerCredentials {
    pid_t pid = 0;
    uid_t uid = 0;
};
std::optional<PeerCredentials> peerCredentials(int socket);

}
