#pragma once
// The device's connectivity as a desktop can tell it: reachable when a network interface
// other than the loopback is up with an address. A phone's own reachability API would take
// this place; in a browser, the page says.

namespace quorvell {

bool DeviceOnline();

// Tells whether the interfaces may have changed since it last said, so that a watch need not
// list them all to find nothing new. On Linux it listens to the kernel's notices of links
// and addresses coming and going (a routing socket, read without waiting); where it cannot
// listen (another system, a browser, no socket to be had, notices lost to a full buffer) it
// says they may have.
class InterfaceChanges {
  public:
    InterfaceChanges();  // starts listening: a change from now on is told
    ~InterfaceChanges();
    InterfaceChanges(const InterfaceChanges&) = delete;
    InterfaceChanges& operator=(const InterfaceChanges&) = delete;

    // True at the first call, then whenever a notice came in since the last call (or none
    // can be had).
    bool MayHaveChanged();
    bool listening() const { return socket_ >= 0; }

  private:
    int socket_ = -1;
    bool first_ = true;
};

}  // namespace quorvell
