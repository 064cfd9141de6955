#pragma once

#include "SimFd.h"

#include <glib.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

// A Unix stream socket on the default GLib main context that hands every line
// a client sends to a handler and writes the handler's answer back as one
// line. Clients may stay connected for many commands; several may be
// connected at once.
class SimControlServer
{
public:
    using Handler = std::function<std::string(const std::string& line)>;

    SimControlServer(std::string path, Handler handler);
    // Closes the clients and the socket and removes the socket file.
    ~SimControlServer();
    SimControlServer(const SimControlServer&) = delete;
    SimControlServer& operator=(const SimControlServer&) = delete;

    // False, with a reason, when the socket cannot be bound.
    bool Start(std::string& error);

private:
    struct Client
    {
        SimFd fd;
        guint watch = 0;
        std::string pending;
    };

    static gboolean OnAccept(gint fd, GIOCondition condition, gpointer self);
    static gboolean OnClient(gint fd, GIOCondition condition, gpointer self);
    // False when the client has gone.
    bool Serve(Client& client);
    static bool Send(int fd, const std::string& answer);

    const std::string m_Path;
    Handler m_Handler;
    SimFd m_Listener;
    guint m_AcceptWatch = 0;
    std::map<int, std::unique_ptr<Client>> m_Clients;
};
