#include "platform/connectivity.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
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

}  // namespace quorvell
