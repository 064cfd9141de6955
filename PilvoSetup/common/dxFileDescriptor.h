#pragma once

#include <unistd.h>

#include <utility>

// An open file descriptor, closed when it goes out of scope.
class dxFileDescriptor
{
public:
    explicit dxFileDescriptor(int descriptor) : m_Descriptor(descriptor) {}
    ~dxFileDescriptor()
    {
        if (m_Descriptor >= 0)
            ::close(m_Descriptor);
    }
    dxFileDescriptor(const dxFileDescriptor&) = delete;
    dxFileDescriptor& operator=(const dxFileDescriptor&) = delete;

    int Get() const { return m_Descriptor; }
    // Closes now, reporting the result: a write-back error can show up here.
    bool Close()
    {
        const int descriptor = std::exchange(m_Descriptor, -1);
        return ::close(descriptor) == 0;
    }

private:
    int m_Descriptor;
};
