#include "platform/connectivity.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>
#endif
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <cerrno>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#endif

namespace quorvell {

#if defined(__EMSCRIPTEN__)

// In a browser the page knows; it has no network interfaces to look at.
bool DeviceOnline() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

#else

bool DeviceOnline() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true;  // cannot tell: do not claim to be offline
    bool online = false;
    for (ifaddrs* a = list; a && !online; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        const bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        const int family = a->ifa_addr->sa_family;
        online = up && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return online;
}

#endif

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

InterfaceChanges::InterfaceChanges() {
    socket_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (socket_ < 0) return;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

InterfaceChanges::~InterfaceChanges() {
    if (socket_ >= 0) ::close(socket_);
}

bool InterfaceChanges::MayHaveChanged() {
    bool changed = first_ || socket_ < 0;
    first_ = false;
    if (socket_ < 0) return changed;
    // Drains what came in; only the kernel's own notices count (a sender other than port 0
    // is some program's, not a change).
    alignas(nlmsghdr) char buffer[8192];
    for (;;) {
        sockaddr_nl from{};
        socklen_t fromSize = sizeof from;
        const ssize_t got = ::recvfrom(socket_, buffer, sizeof buffer, MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (got >= 0) {
            changed |= from.nl_pid == 0;
            continue;
        }
        if (errno == EINTR) continue;
        // ENOBUFS: notices were dropped, so something changed; any other error: cannot tell.
        if (errno != EAGAIN && errno != EWOULDBLOCK) changed = true;
        return changed;
    }
}

#else

InterfaceChanges::InterfaceChanges() = default;
InterfaceChanges::~InterfaceChanges() = default;

bool InterfaceChanges::MayHaveChanged() {
    first_ = false;
    return true;
}

#endif

}  // namespace quorvell
