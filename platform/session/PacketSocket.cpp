#include "PacketSocket.h"
#include "Wire.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>

namespace session {

Received receivePacket(int socket)
{
    Received out;
    // One byte more than the limit, so that an oversized packet shows as
    // truncated instead of being taken for a valid one. The buffer is the
    // thread's own and kept: clearing 64 KiB for every packet of a few
    // bytes cost more than the rest of a program's start-up messages.
    thread_local std::vector<uint8_t> buffer(wire::MaxPacket + 1);
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 4)];
    iovec iov { buffer.data(), buffer.size() };
    msghdr msg {};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;

    ssize_t n;
    do
        n = ::recvmsg(socket, &msg, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        out.state = (errno == EAGAIN || errno == EWOULDBLOCK) ? ReceiveState::WouldBlock : ReceiveState::Failed;
        if (errno == ECONNRESET)
            out.state = ReceiveState::Closed;
        return out;
    }

    // Take every descriptor that came, so none leaks; more than one is a
    // broken packet.
    int descriptors = 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
            continue;
        size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; ++i) {
            int fd;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            if (descriptors++ == 0)
                out.packet.attachedFd.reset(fd);
            else
                ::close(fd);
        }
    }
    if (n == 0) {
        out.state = ReceiveState::Closed;
        return out;
    }
    if ((msg.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) || descriptors > 1) {
        out.state = ReceiveState::Failed;
        return out;
    }
    out.packet.bytes.assign(buffer.begin(), buffer.begin() + n);
    out.state = ReceiveState::Received;
    return out;
}

SendState sendPacket(int socket, std::span<const uint8_t> bytes, int attachedFd)
{
    iovec iov { const_cast<uint8_t*>(bytes.data()), bytes.size() };
    msghdr msg {};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] {};
    if (attachedFd >= 0) {
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&msg);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(c), &attachedFd, sizeof attachedFd);
    }
    ssize_t n;
    do
        n = ::sendmsg(socket, &msg, MSG_DONTWAIT | MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? SendState::WouldBlock : SendState::Failed;
    return SendState::Sent;
}

std::optional<PeerCredentials> peerCredentials(int socket)
{
    ucred cred {};
    socklen_t length = sizeof cred;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || length != sizeof cred)
        return std::nullopt;
    return PeerCredentials { cred.pid, cred.uid };
}

}
