#pragma once

// Opening /dev/NODE in the program under the simulator fails with EACCES while
// the file $UMOCKDEV_DIR/<kSimDeniedDir>/dev/NODE exists: the simulator
// creates it for a denied device, and the preload library of the simulator
// checks it. A marker file rather than the node's mode, because the programs
// under test usually run as root, whom the kernel lets open any node.
constexpr char kSimDeniedDir[] = "pilvo-sim-denied";

// While the file $UMOCKDEV_DIR/<kSimNoUeventsMarker> exists, the program
// under the simulator cannot open a socket for the kernel's device events
// (socket(AF_NETLINK, ..., NETLINK_KOBJECT_UEVENT) fails with EPERM), as in a
// sandbox that forbids them: its device watch cannot start. Set by
// --no-uevents; the simulator's own uevents are unaffected, since the preload
// library is the program's only.
constexpr char kSimNoUeventsMarker[] = "pilvo-sim-no-uevents";
