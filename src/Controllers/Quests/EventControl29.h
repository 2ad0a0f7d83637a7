#pragma once

#include "Controllers/Controller.h"

namespace platform {
class Node;
}

namespace casino {

class ActBasePage;

/// The new player's quest.
// TODO(quests): not built yet; behaves as a closed feature.
class EventControl29 : public Singleton<EventControl29> {
public:
    bool isOpen() const { return false; }
    /// "closed", "new" or "opening".
    std::string getUserStatus() const { return "closed"; }
    /// Whether the machine being played is one of the quest's.
    bool isInQuest() const { return false; }
    bool isActTheme(int themeId) const { return false; }
    void afterEnterTheme(int themeId) {}
    void freshUI(const Value& progress) {}
    void lobby_click() {}
    bool isUseSecActPage() const { return false; }
    void initLobby(Node& page, int area) {}
    /// The quest's pages of the lobby's activity carousel, at their position.
    Owned<ActBasePage> showActivity(int position) const { return {}; }
    Owned<ActBasePage> showBonusPromotion(int position) const { return {}; }
    /// Writes the quest's last reward into a label.
    void updatePromotionCoins(Node& label) {}

    /// This quest has taken the quest map's place, whose promotion is then not shown.
    bool hideQuor1 = false;
};

}
