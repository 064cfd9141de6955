#pragma once

// Opening /dev/NODE in the program under the simulator fails with EACCES while
// the file $UMOCKDEV_DIR/<kSimDeniedDir>/dev/NODE exists: the simulator
// creates it for a denied device, and the preload library of the simulator
// checks it. A marker file rather than the node's mode, because the programs
// under test usually run as root, whom the kernel lets open any node.
constexpr char kSimDeniedDir[] = "pilvo-sim-denied";
