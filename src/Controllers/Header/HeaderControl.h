#pragma once

#include "Controllers/Controller.h"
#include "Model/User.h"

namespace casino {

class Header;
class LobbyFooter;

/// Keeps the header and the lobby footer of the scene on screen in step with the player model. Nothing shows before
/// the first login reply.
class HeaderControl : public Singleton<HeaderControl> {
public:
    void setHeader(Ref<Header> widget);
    void setFooter(Ref<LobbyFooter> widget);
    void refreshHeader();
    void refreshFooter();
    void refreshHeaderCoins();
    void setHeaderPercent(int levelsGained = 0, const std::optional<ExpFlight>& flight = {});
    /// The header's tip about the next level.
    void showTipNode();

    Ref<Header> header;
    Ref<LobbyFooter> footer;
};

}
