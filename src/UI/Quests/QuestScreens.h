#pragma once

#include "Controllers/Quests/EventControl27.h"

#include <array>
#include <map>
#include <set>

namespace platform {
class Clip;
class Label;
}

namespace casino {

class QuestMap;
class LayoutNode;

/// The quest's screens: the lobby banner, the map, the step dialogs, the task pad in a room, the big box, the
/// difficulty select and the countdown that writes every quest time label.
class Event27_UI {
public:
    static constexpr std::string_view kArtPack = "act_wr";
    static constexpr std::string_view kLobbyPack = "act_wr_lobby";

    explicit Event27_UI(EventControl27& controller) : ctl(controller) {}

    // The lobby.
    void initLobby(Node& page, int area);
    void freshLobbyBtn();
    void disableLobbyBtn();
    void onBannerTouch(std::string_view widget);
    /// Whether this run has logged the once-a-run event.
    bool loggedOnce(std::string_view code) const { return questLogged.contains(code); }
    void toDownLoadRes();
    void lobbyClick();
    void onExitLobby();
    void dropLobbyLabels();
    void addLobbySpine(Node& parent, std::string_view name, double scale);
    void initJpCoinsLabel(Node& label, std::string_view key, int digits);
    void onRank(const Value& reply);

    // The ranking.
    void showRankList();
    void showRankHelp();
    /// Scrolls the rank list by one of its buttons.
    enum class Scroll { Next = 1, Last = 2, Left = 3, Right = 4, Next_x4 = 5, Last_x4 = 6 };

    // The map and its dialogs.
    void showMap();
    void closeMap(bool immediately);
    void setDownloadPercent(int percent);
    void showCollect(int step, Callback<> resume);
    void showBigBox();

    // The big map of chapters.
    enum class BigMapAct { Open = 1, Close = -1 };
    Ref<LayoutNode> showBigMap();
    /// False while an earlier act runs.
    bool doBigMapAct(BigMapAct direction);
    void closeBigMap();
    bool showingBigMap = false;

    // The select.
    /// A chapter only in big-map mode; `done` runs after a choice.
    void showSelect(std::optional<int> chapter = {}, Callback<> done = {});
    /// Plays a skeleton of the art pack, or of the lobby pack when the art pack lacks it.
    Ref<Clip> addSpine(Node& parent, std::string_view name, double scale) const;
    /// A button of a quest screen in the quest's press style: the quest's click on the press, its parts grey and a
    /// little smaller while held. The handler falls silent once the screen begins to close.
    template <class F>
    Ref<Node> bindQuestButton(LayoutNode& panel, std::string_view path, F&& released) const {
        return bindPressStyle(panel, path, ctl.call(std::forward<F>(released)));
    }
    Ref<Node> bindPressStyle(LayoutNode& panel, std::string_view path, Callback<> released) const;
    void closeSelect();

    // In a room.
    /// The room's intro with the step's goals; its close opens the task pad.
    Ref<LayoutNode> showInTheme();
    void showThemeTask();
    void showThemeTaskPad();
    void showTimeOver();
    void showGoldenCard();
    void freshTaskUI(const Value& block);
    void showThemeComplete();
    void dropTaskPad();

    // The countdown.
    void freshTime(std::int64_t secondsLeft);
    void closeFreshTime();
    static std::string timeText(std::int64_t secondsLeft, bool upperCase);
    static std::string getDescStr(const EventControl27::Goal& goal, int actTheme, bool twoLines);

    /// The map's and the dialogs' pictures, loaded before the map opens.
    static const List<std::string>& QUEST_MAP_TEXTURES();
    void loadMapTextures(Callback<> loaded = {});
    void playMusic(std::string_view name) const;
    void loadMusic(const List<std::string>& names) const;
    void stopMusic(std::string_view name) const;

    EventControl27& ctl;
    bool questClosed = false;
    bool showing = false;
    bool downloading = false;
    bool toNextAct = false;
    List<EventControl27::Goal> theme_task;
    Ref<QuestMap> map_layer;
    Ref<LayoutNode> select_layer;
    Ref<LayoutNode> banner;
    Ref<LayoutNode> tab_nodes;
    Ref<Node> lobby_time_bar;
    Ref<Node> map_time_bar;

    Ref<Node> rank_time_bar;
    Ref<Node> lobbyRank_time_bar;
    /// Of the countdown: the share of the quest's time gone.
    std::optional<double> rank_percent;

private:
    struct JackpotLabel {
        Ref<Label> label;
        int digits = 12;
        std::optional<double> end_v;
        std::optional<double> now_v;
    };

    enum class PadState { Open = 1, Close = 2, Moving = 3 };
    /// What a goal's ball and label show.
    struct GoalState {
        std::optional<int> np;
        std::int64_t last_cur = 0;
    };

    void tick();
    void dressChapters(LayoutNode& map);
    void startBigMapTick(BigMapAct direction);
    void afterBigMapOpened();
    void afterBigMapClosed();
    void playChapterChange(const EventControl27::PartChange& change);
    void showLoadingLook(bool loading);
    void chooseDifficulty(int difficulty, std::optional<int> chapter, const Callback<>& done);
    void rainCoins(LayoutNode& dialog, double lead);
    void markDifficulty(LayoutNode& map) const;
    std::string mapMusic() const;
    void buildTaskPad(bool tablet);
    void bindFolding(LayoutNode& pad, bool threeGoals);
    /// Gives the seconds of the rise; below 0 when the ball stays.
    double setBallPercent(int index, int percent, bool animated);
    void freshProgress(int index, bool animated);
    /// Sends a log code of the first moments only once a run.
    void logOnce(std::string_view code);
    void countJackpot(const std::string& key);
    void buildRankCard(LayoutNode& list, int index);
    void scrollRank(LayoutNode& list, Scroll command);
    void enableScrollButtons(LayoutNode& list);
    Coins jackpot(std::int64_t left) const;

    std::optional<std::int64_t> left_time;
    double startTime = 0;
    bool ticking = false;
    double lastBannerClick = -10;
    double lastChoice = -10;
    std::map<std::string, JackpotLabel, std::less<>> jackpots_;
    std::set<std::string, std::less<>> questLogged;
    std::array<GoalState, 4> goalStates_{};
    PadState padState_ = PadState::Moving;
    bool risingSound_ = false;
    bool active_ = false;
    std::array<Ref<Node>, 5> part_node_arr{};
    Ref<LayoutNode> bigMap_;
    Ref<Node> bigMapTick_;
    bool bigMapBusy_ = false;
    double bigMapWidth_ = -1;
    Ref<Node> bannerLogo_;
};

}
