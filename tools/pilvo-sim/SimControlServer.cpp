/*
 * Serves the control socket through GLib fd watches on the default main context. Start binds a
 * non-blocking listener and watches it. OnAccept adds one watch per client, keyed by the client's
 * fd number. OnClient finds the client by that fd and calls Serve, which reads what has arrived,
 * answers each complete line through the handler and drops the client when it closes or a send
 * fails. The destructor removes every watch and, once Start has succeeded, the socket file.
 */
#include "SimControlServer.h"

#include <glib-unix.h>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

SimControlServer::SimControlServer(std::string path, Handler handler)
    : m_Path(std::move(path)), m_Handler(std::move(handler))
{
}

SimControlServer::~SimControlServer()
{
    for (auto& entry : m_Clients)
        g_source_remove(entry.second->watch);
    // m_AcceptWatch is set only by a successful Start, so after a failed Start a file at the path
    // is not unlinked.
    if (m_AcceptWatch)
    {
        g_source_remove(m_AcceptWatch);
        ::unlink(m_Path.c_str());
    }
}

bool SimControlServer::Start(std::string& error)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the terminating NUL, hence the strict comparison.
    if (m_Path.size() >= sizeof address.sun_path)
    {
        error = "control socket path too long: " + m_Path;
        return false;
    }
    std::strcpy(address.sun_path, m_Path.c_str());
    // Non-blocking, so accept4 in OnAccept never stalls the main loop; the listen backlog is 8.
    SimFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener ||
        ::bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.Get(), 8) != 0)
    {
        error = "cannot listen on " + m_Path + ": " + std::strerror(errno);
        return false;
    }
    m_Listener = std::move(listener);
    m_AcceptWatch = g_unix_fd_add(m_Listener.Get(), G_IO_IN, OnAccept, this);
    return true;
}

gboolean SimControlServer::OnAccept(gint, GIOCondition, gpointer self)
{
    auto* server = static_cast<SimControlServer*>(self);
    SimFd fd(::accept4(server->m_Listener.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    // A failed accept, for example EAGAIN after the peer left, keeps the listener watched.
    if (!fd)
        return G_SOURCE_CONTINUE;
    auto client = std::make_unique<Client>();
    // OnClient receives this same fd number, which is why it is the map key.
    const int key = fd.Get();
    client->fd = std::move(fd);
    client->watch = g_unix_fd_add(key, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                                  OnClient, server);
    server->m_Clients[key] = std::move(client);
    return G_SOURCE_CONTINUE;
}

gboolean SimControlServer::OnClient(gint fd, GIOCondition, gpointer self)
{
    auto* server = static_cast<SimControlServer*>(self);
    const auto found = server->m_Clients.find(fd);
    if (found == server->m_Clients.end())
        return G_SOURCE_REMOVE;
    if (server->Serve(*found->second))
        return G_SOURCE_CONTINUE;
    // Returning G_SOURCE_REMOVE drops the watch; the erase closes the socket.
    server->m_Clients.erase(found);
    return G_SOURCE_REMOVE;
}

bool SimControlServer::Serve(Client& client)
{
    char buffer[4096];
    // Reads until EAGAIN because the socket is non-blocking. A return of 0 means the peer closed,
    // which ends the client at once.
    for (;;)
    {
        const ssize_t received = ::recv(client.fd.Get(), buffer, sizeof buffer, 0);
        if (received == 0)
            return false;
        if (received < 0)
        {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            break;
        }
        client.pending.append(buffer, static_cast<size_t>(received));
    }
    size_t end = 0;
    while ((end = client.pending.find('\n')) != std::string::npos)
    {
        std::string line = client.pending.substr(0, end);
        client.pending.erase(0, end + 1);
        // A trailing carriage return is dropped, so CRLF lines are accepted. A partial line
        // without a newline stays in pending until the next wakeup.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!Send(client.fd.Get(), m_Handler(line) + "\n"))
            return false;
    }
    return true;
}

bool SimControlServer::Send(int fd, const std::string& answer)
{
    // A client waits for each answer, so it reads soon; one that stops
    // reading for a second is dropped rather than stalling the simulator.
    constexpr int kPatienceMs = 1000;
    size_t sent = 0;
    while (sent < answer.size())
    {
        // Partial sends loop on the remainder. MSG_NOSIGNAL turns a closed peer into an error
        // return instead of SIGPIPE.
        const ssize_t written =
            ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (written >= 0)
        {
            sent += static_cast<size_t>(written);
            continue;
        }
        if (errno == EINTR)
            continue;
        pollfd writable{fd, POLLOUT, 0};
        // Each EAGAIN waits up to kPatienceMs for the socket to become writable; a timeout, a poll
        // error or any other errno drops the client.
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || ::poll(&writable, 1, kPatienceMs) <= 0)
            return false;
    }
    return true;
}
