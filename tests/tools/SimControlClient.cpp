/*
 * Sends newline-terminated command lines over a Unix stream socket whose path comes from an
 * environment variable, and reads back one newline-terminated answer for each command. If the
 * variable is unset, the path is too long or connecting fails, m_Fd stays -1 and every Command
 * returns "". Bytes received past one answer's newline wait in m_Pending for the next call.
 */
#include "SimControlClient.h"

#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

SimControlClient::SimControlClient()
{
    const char* path = std::getenv("PILVO_SIM_CONTROL");
    sockaddr_un address{};
    // The check leaves room for the terminating zero that strcpy writes, so a path exactly as long
    // as sun_path is refused.
    if (!path || std::strlen(path) >= sizeof address.sun_path)
        return;
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path);
    m_Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_Fd >= 0 &&
        ::connect(m_Fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    {
        ::close(m_Fd);
        m_Fd = -1;
    }
}

SimControlClient::~SimControlClient()
{
    if (m_Fd >= 0)
        ::close(m_Fd);
}

std::string SimControlClient::Command(const std::string& line)
{
    const std::string request = line + "\n";
    if (m_Fd < 0 || ::send(m_Fd, request.data(), request.size(), MSG_NOSIGNAL) !=
                        static_cast<ssize_t>(request.size()))
        return "";
    size_t end = 0;
    // An earlier recv may already have brought this answer, so the buffer is searched before
    // reading again.
    while ((end = m_Pending.find('\n')) == std::string::npos)
    {
        char buffer[4096];
        const ssize_t received = ::recv(m_Fd, buffer, sizeof buffer, 0);
        if (received <= 0)
            return "";
        m_Pending.append(buffer, static_cast<size_t>(received));
    }
    std::string answer = m_Pending.substr(0, end);
    m_Pending.erase(0, end + 1);
    return answer;
}
