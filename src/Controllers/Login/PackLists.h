#pragma once

#include "Commands.h"
#include "Prelude.h"

namespace casino {

/// How long loading waits for a pack.
enum class PackWait {
    None,
    /// Until it ends or its time-out passes.
    Limit,
    /// Until it ends.
    Force,
};

struct PackRow {
    /// The cache folder that the pack unpacks into.
    std::string name;
    /// Its path on the resource server.
    std::string path;
    /// A file that shows the pack is installed. Without one the pack is always asked for.
    std::string checkFile{};
    /// For a feature that has its own way of telling.
    bool installed = false;
    PackWait wait = PackWait::None;
    double timeout = LOAD_MAX_DELAY;
    /// Whether loading goes on when a forced pack fails.
    bool mayFail = false;

    bool isMissing() const;
};

/// The packs to fetch on the way in. Features add rows while the login reply is handled.
struct PackLists {
    /// Fetched as soon as the connection is made.
    List<PackRow> entrance;
    /// Fetched after the login reply, behind the loading bar.
    List<PackRow> login;
    /// Fetched after every entry into the lobby.
    List<PackRow> lobby;

    /// The rows that the running edition starts with.
    static PackLists standard();
};

}
