// Two hostile programs of the same user talk to one session server: each
// input is a run of packets, each sent by one of the two and followed by a
// turn of the server's loop. Whatever they send, the server must neither
// crash nor leak; a broken packet only ends its sender's connection.
//
// A packet of the input is [selector][length, 2 bytes][bytes]. The
// selector's lowest bit picks the program; when its second bit is set the
// bytes are a payload and the packet gets a valid header of the kind in the
// selector's upper six bits, so the fuzzer reaches the server's handling of
// well-formed messages easily.
#include "SessionServer.h"
#include "session/PacketSocket.h"
#include "session/Wire.h"

#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace session;

SessionServer& server()
{
    static SessionServer* instance = [] {
        ServerSettings settings;
        settings.hungAfter = 50;
        settings.holdBack = 0; // handles of gone programs are free at once, so inputs do not use up the space
        return new SessionServer(settings, SessionAddress {}, ClaimedAddress {});
    }();
    return *instance;
}

UniqueFd connectProgram()
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        return UniqueFd();
    server().adopt(UniqueFd(ends[0]), PeerCredentials { ::getpid(), ::getuid() });
    UniqueFd program(ends[1]);
    std::vector<uint8_t> hello = wire::encode(1, Hello {});
    sendPacket(program.get(), hello);
    return program;
}

void drain(int socket)
{
    while (receivePacket(socket).state == ReceiveState::Received) {
    }
}

std::vector<uint8_t> withHeader(uint8_t kind, uint32_t id, const uint8_t* payload, size_t length)
{
    std::vector<uint8_t> packet { 1, 0, kind, 0 };
    for (int i = 0; i < 4; ++i)
        packet.push_back(static_cast<uint8_t>(id >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        packet.push_back(static_cast<uint8_t>(length >> (8 * i)));
    packet.insert(packet.end(), payload, payload + length);
    return packet;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UniqueFd programs[2] = { connectProgram(), connectProgram() };
    uint32_t id = 2;
    size_t at = 0;
    while (at + 3 <= size) {
        uint8_t selector = data[at];
        size_t length = std::min<size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        const uint8_t* bytes = data + at + 3;
        at += 3 + length;
        int socket = programs[selector & 1].get();
        if (selector & 2) {
            std::vector<uint8_t> packet = withHeader(static_cast<uint8_t>(selector >> 2), id++, bytes, length);
            sendPacket(socket, packet);
        } else {
            sendPacket(socket, std::span<const uint8_t>(bytes, length));
        }
        server().turn(0);
        drain(programs[0].get());
        drain(programs[1].get());
    }
    programs[0].reset();
    programs[1].reset();
    for (int turn = 0; turn < 16 && server().peerCount() > 0; ++turn)
        server().turn(0);
    if (server().peerCount() > 0)
        __builtin_trap(); // a program that left was never let go
    return 0;
}
