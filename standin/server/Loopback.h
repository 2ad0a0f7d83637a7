#pragma once

#include <memory>

namespace standin {

class GameServer;
class ResourceSite;

/// Both servers on 127.0.0.1: the game server over TCP and the resource server over HTTP.
class Loopback {
public:
    /// Port 0 takes any free one, and so does an HTTP port that is in use. Throws when a port cannot be had.
    Loopback(GameServer& game, const ResourceSite& site, int gamePort = 0, int httpPort = 0);
    ~Loopback();

    int gamePort() const;
    int httpPort() const;

    /// Serves until `stop`, SIGINT or SIGTERM. The game server is used on this thread only.
    void run();
    /// May be called from any thread.
    void stop();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}
