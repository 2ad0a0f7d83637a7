#pragma once

#include "Controllers/Events/EventControlInterface.h"

#include <memory>
#include <set>

namespace platform {
class Node;
}

namespace casino {

class Event27_UI;
class Theme;

/// The quest: a chosen difficulty starts a chain of up to six steps, each played in a room of an ordinary machine
/// until the server counts its goals met. Finished steps pay bags on the map's road, the last one the big box.
/// Reports a quest moment to the log collector, in the quest's sample.
void logQuest(std::string_view code, const Value& value);

class EventControl27 : public Singleton<EventControl27, EventControlInterface> {
public:
    static constexpr int kId = 27;
    static constexpr int OPEN_LEVEL = 5;
    static constexpr std::string_view Version_Quest = "1.23";
    static constexpr std::string_view Version_WR = "2018-11-29";
    static constexpr std::string_view Version_WR_Lobby = "2018-11-29";
    static constexpr std::int64_t kDuration = 1'209'600;
    static constexpr std::int64_t kSecondDuration = 172'800;
    static constexpr int QUEST_LOYALTY_POINTS[] = {1, 6, 20};
    static constexpr std::int64_t QUEST_SELECT_STARS[] = {0, 2400, 16000};

    /// A chapter whose run has just ended, with its status before and after.
    struct PartChange {
        int chapter = 0;
        int before = 0;
        int after = 0;
    };
    /// The layouts of a chapter of the big map; outside it, the one set.
    static std::string getMapCsb(int chapter);
    static std::string getTaskCsb(int chapter);
    static std::string getTaskCsbPad(int chapter);
    static std::string getCompleteCsb(int chapter);
    static std::string getRoundIcon(int chapter, int step);

    struct Goal {
        int type = 0;
        std::int64_t total = 0;
        std::int64_t cur = 0;
    };

    EventControl27();
    ~EventControl27() override;

    bool isOpen() const;
    bool legal() const override;
    /// The login's record reaches the quest whatever the player's level; the lobby and room hooks ask `legal`.
    bool servesOnlyWhileLegal() const override { return false; }
    bool isActTheme(int themeId) const;
    /// Whether the machines that a level opens stay unannounced in the machine being played.
    bool skipThemeUnlock() const;
    /// Whether the lobby pack is at `Version_WR_Lobby`.
    bool isLobbyPackCurrent() const;
    bool isResDownLoaded() const;
    /// True once after the map has asked the lobby to skip its pop-ups.
    bool ignorePopLayer();
    bool isUseSecActPage() const;
    bool isUseThirdActPage() const { return false; }
    bool hasRank() const { return false; }

    void oncmd(std::string_view command, const Value& reply);
    void handleLogin(const Value& record) override;
    void onEnterLobby() override;
    void onExitLobby() override;
    void onEnterTheme(Ref<ThemeControl> control) override;
    void onExitTheme() override;
    void afterEnterTheme(int themeId);
    void inTheme(int actId);
    void freshUI(const Value& progress);
    void lobby_click();
    void initLobby(Node& page, int area);
    /// Builds the lobby's pages again when the banner is owed a page that the lobby on show was built without.
    void showLobbyPages();
    void initLobbyRank(Node& page, int area) {}
    void addLobbySpine(Node& parent, std::string_view name, double scale);
    /// Keeps a label at the growing jackpot.
    void initJpCoinsLabel(Node& label, std::string_view key, int digits);

    int getStep() const;
    List<Goal> getTask() const;
    /// A goal as a record's list gives it, {type, total, count}; nothing when a count is out of range, since the
    /// pad turns them into percents.
    static std::optional<Goal> goalOf(const Value& entry);
    List<Coins> getRewards() const;
    List<std::int64_t> getStars() const;
    bool isSelected() const;
    bool isRecv() const { return bool(data); }
    /// The banner keeps its first play button.
    bool isFirstDo() const { return true; }
    bool isSecActivity() const;
    bool hasBigMap() const { return big_quest; }
    int getCurrentDiffcultyLevel() const;
    int actThemeOf(int step) const;
    /// Sends "quest_info", with a choice when given.
    void requestInfo(std::optional<int> difficulty = {}, std::optional<int> chapter = {});
    void dropRecord() { data = Value(); }
    void closeQuest();

    /// The label in which a sale dialog shows the quest's time.
    Ref<Node> sale_time_bar;
    Coins jp_cions = 120'000'000'000;

    /// Set in the partner-operated editions, or when the new player's quest takes over: the quest stays closed.
    bool Never_Use = false;
    List<std::string> QUEST_LOBBY_SOUNDS{{"bgm_map", "quest_open", "quest_click", "quest_completed", "quest_unlock",
                                          "quest_bag", "quest_coins", "quest_box", "quest_endpopup", "quest_popup"}};
    Value data;
    int select_part = 0;
    List<int> part_status;
    std::optional<PartChange> over_part_info;
    bool showMap = false;
    bool req = false;
    bool complete_step = false;
    bool ignore_pop = false;
    bool dlingTheme = false;
    bool big_quest = false;
    std::optional<int> _last_in_theme;
    std::optional<int> recv_lv;
    Value stampData;
    /// The last "quest_rank" reply, its list padded to 100 entries.
    Value rankData;
    bool showRank = false;
    /// Every chapter of the last record stands at the best status.
    bool isShowGoldenCard = false;
    Ref<Theme> theme;
    List<int> questActThemes;
    std::int64_t questDuration = kDuration;
    std::unique_ptr<Event27_UI> ui;

private:
    void init() override;
    void onRecord(const Value& reply);
    void enterActTheme(int actId);
};

}
