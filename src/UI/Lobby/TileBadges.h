#pragma once

#include "Controllers/Lobby/ThemeRecord.h"
#include "engine/Node.h"

namespace casino {

/// The badges of a lobby tile, around the tile's centre. They make way for a download's display.
class TileBadges final : public Node {
public:
    /// The gleam runs along a row of tiles, a column at a time.
    explicit TileBadges(int column) : column_(column) {}

    /// Whether the second set of badge art is present.
    static bool newVersion();

    /// Adds a badge beside the others.
    void join(NodeArg badge);
    void addJackpot(const ThemeRecord& record);
    /// The badges of the record's flags.
    void loadCtls(const ThemeRecord& record);
    void addOpenToAll();
    void setCovered(bool covered);

private:
    /// Hides the earlier badges for good. Empty when none of the pictures is present.
    Ref<Node> addMain(std::initializer_list<std::string_view> pictures, std::string_view sweep = {});
    void allCtlsNoVisible();
    void addLightAction(Node& badge, std::string_view sweep) const;

    int column_;
    bool covered_ = false;
    List<Ref<Node>> haveCreateCtls_;
};

}
