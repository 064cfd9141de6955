#pragma once

#include <memory>

class bxObjectWithReference;

// Tells whether a watched object is still alive, without keeping it alive.
// Code that calls out while it works on an object (notifies handlers, lets
// them run) takes a watch first: a handler may delete the object, and then
// the caller must neither touch nor delete it again. A watch may outlive the
// object; it is cheap to copy.
class bxObjectWatch
{
public:
    bxObjectWatch() = default;
    explicit bxObjectWatch(const bxObjectWithReference* object);

    // False once the object's destructor has finished telling its handlers
    // (or for a watch made on null).
    bool IsAlive() const { return !m_Life.expired(); }

private:
    std::weak_ptr<const void> m_Life;
};
