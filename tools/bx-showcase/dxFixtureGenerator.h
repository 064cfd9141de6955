#pragma once

#include <functional>

class bxPool;
class dxFixture;

// Makes `count` new fixtures and appends them to `rig`, without notifying:
// names numbered on from the largest number in the rig ("Spot 17"), types,
// colours, pan and tilt varied, serial numbers and addresses free in the
// rig, the universe following the address (512 addresses each). Fixture
// number n is the same whichever batch makes it.
//
// `make` creates each fixture (with the grid and undo controller of the
// caller); the rig owns none of them, the caller does. Returns how many were
// added: fewer than `count` when the rig is full.
int dxGenerateFixtures(bxPool* rig, int count, const std::function<dxFixture*()>& make);
