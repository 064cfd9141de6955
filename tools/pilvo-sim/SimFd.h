/*
 * Owns one file descriptor and closes it when the owner goes away; a move hands the descriptor
 * over and leaves -1 behind, and copies are deleted so that no two owners ever close the same
 * descriptor.
 */
#pragma once

#include <unistd.h>

// Owns a file descriptor.
class SimFd
{
public:
    SimFd() = default;
    explicit SimFd(int fd) : m_Fd(fd) {}
    ~SimFd()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    SimFd(SimFd&& other) noexcept : m_Fd(other.m_Fd) { other.m_Fd = -1; }
    SimFd& operator=(SimFd&& other) noexcept
    {
        // A self-move must not close the descriptor it would then keep.
        if (this != &other)
        {
            if (m_Fd >= 0)
                ::close(m_Fd);
            m_Fd = other.m_Fd;
            other.m_Fd = -1;
        }
        return *this;
    }
    SimFd(const SimFd&) = delete;
    SimFd& operator=(const SimFd&) = delete;

    int Get() const { return m_Fd; }
    explicit operator bool() const { return m_Fd >= 0; }

private:
    int m_Fd = -1;
};
