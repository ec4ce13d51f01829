#pragma once
// The device's connectivity as a desktop can tell it: reachable when a network interface
// other than the loopback is up with an address. A phone's own reachability API would take
// this place; in a browser, the page says.

namespace quorvell {

bool DeviceOnline();

}  // namespace quorvell
