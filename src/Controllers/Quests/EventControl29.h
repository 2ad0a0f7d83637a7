#pragma once

#include "Controllers/Events/EventControlInterface.h"

#include <optional>

namespace platform {
class Node;
}

namespace casino {

class ActBasePage;
class Event29UI;
class Theme;
class ThemeControl;

/// The new player's quest: six steps, each played in a quest room of an ordinary machine until its goals are met, a
/// bag of coins on the road after each, and a final box. It takes the quest map's place while it is not closed.
class EventControl29 : public Singleton<EventControl29, EventControlInterface> {
public:
    static constexpr int kId = 29;
    static constexpr std::string_view EVENT29_RES_VERSION = "2018-01-18";
    static constexpr std::string_view EVENT29_LOBBY_RES_VERSION = "2018-04-24";
    static constexpr int kSteps = 6;
    /// The step after the sixth, when only the final box is left.
    static constexpr int kFinalStep = 7;

    struct ThemeRow {
        int act;
        int base;
    };
    /// This quest's own rooms: an act id plays on the machine of its base id.
    static constexpr ThemeRow EVENT29_THEME_MAP[] = {
        {100, 93},      {99, 98},       {30034, 30024}, {30035, 30009}, {30036, 30032}, {30037, 30030},
        {30040, 30039}, {30041, 30038}, {40029, 40010}, {40030, 40022}, {40031, 40021}, {40032, 40019},
        {40034, 40020}, {40035, 40024}, {40036, 40033}, {40038, 40015}, {40040, 40028}};
    static constexpr std::string_view EVENT29_LOBBY_SOUNDS[] = {
        "map_bgm",   "quest_open",  "quest_click", "quest_completed", "quest_unlock",
        "quest_bag", "quest_coins", "quest_box",   "quest_endpopup",  "quest_popup"};
    static constexpr std::string_view EVENT29_THEME_SOUNDS[] = {"quest_popup", "quest_rise", "quest_finish",
                                                                "quest_end"};

    struct Goal {
        int type = 0;
        std::int64_t total = 0;
        std::int64_t cur = 0;
    };
    /// What the login pop-up needs of the lobby pack.
    struct PopUpArt {
        bool exists = false;
        std::string folder;
        std::string layout;
    };

    /// The base id of a room of this quest.
    static std::optional<int> baseOf(int act);
    /// Below 10^10 in full, from there short.
    static std::string formatQuestCoins(Coins coins);

    bool isOpen() const;
    bool isUseSecActPage() const;
    bool isInQuest() const;
    PopUpArt checkCanShow() const;
    bool isActTheme(int themeId) const;
    bool skipThemeUnlock() const;
    bool ignorePopLayer();

    void oncmd(std::string_view command, const Value& reply);
    /// "closed", "new" or "opening".
    std::string getUserStatus() const;
    int getStep() const;
    List<Goal> getTask() const;
    /// A goal as a record's list gives it, {type, total, count}; nothing when a count is out of range, since the
    /// pad turns them into percents.
    static std::optional<Goal> goalOf(const Value& entry);
    List<Coins> getRewards() const;
    bool isRecv() const { return bool(data); }
    bool isSelected() const;
    bool hasTime() const;
    void freshUI(const Value& block);
    /// The quest's last reward into a label, while it is open to play.
    void updatePromotionCoins(Node& label);
    Owned<ActBasePage> showActivity(int position);
    Owned<ActBasePage> showBonusPromotion(int position);
    /// Opens the quest as a tap on its lobby banner does.
    void lobby_click();

    /// Enters a step's room, once its machine's pack is there.
    void inTheme(int act);
    void _enterTheme(int act);

    void handleLogin(const Value& record) override;
    void onEnterLobby() override;
    void onExitLobby() override;
    void onEnterTheme(Ref<ThemeControl> control) override;
    void onExitTheme() override;
    void initLobby(Node& page, int slot);
    void afterEnterTheme(int themeId);
    /// The countdown ran out.
    void closeQuest();
    /// Drops the record: the final box is collected.
    void dropRecord() { data = {}; }

    int iconVesselId = 1;
    std::string iconName = "EventIcon29";
    Owned<Event29UI> ui;
    /// A copy of the latest reply.
    Value data;
    /// Opens the map as soon as the lobby shows and the art is loaded.
    bool showMap = false;
    /// Set by the lobby entry; the pages, the promotion and the guide open the quest through it.
    Callback<> lobbyClick;
    std::optional<int> _last_in_theme;
    bool dlingTheme = false;
    bool ignore_pop = false;
    bool complete_step = false;
    Ref<Theme> theme;
    Ref<ActBasePage> activity;

    /// This quest has taken the quest map's place, whose promotion is then not shown.
    bool hideQuor1 = false;
    /// The rooms of the first reply that opened the quest, by step.
    List<int> nqActThemes;
    /// The countdown ran out: closed for the rest of the run.
    bool nqClosed = false;

private:
    void init() override;
    bool isClosedEdition() const;
    void registerRooms(const Value& themes);
    void takeQuestsPlace();
    void downloadBaseTheme(int act, int base);
    void showLoginPopUp(Callback<> next);
};

}
