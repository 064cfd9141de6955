/*
 * Keeps the node its watch announced; the report transfers and their errors are left to
 * subclasses.
 */
#include "bxHidDevice.h"

#include <utility>

bxHidDevice::bxHidDevice(std::string node) : m_Node(std::move(node)) {}

bxHidDevice::~bxHidDevice() = default;
