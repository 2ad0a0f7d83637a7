#pragma once

#include "Controllers/Quests/EventControl27.h"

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
    void toDownLoadRes();
    void lobbyClick();
    void onExitLobby();
    void dropLobbyLabels();
    void addLobbySpine(Node& parent, std::string_view name, double scale);
    void initJpCoinsLabel(Node& label, std::string_view key, int digits);
    void onRank(const Value& reply);

    // The map and its dialogs.
    void showMap();
    void closeMap(bool immediately);
    void setDownloadPercent(int percent);
    void showCollect(int step, Callback<> resume);
    void showBigBox();

    // The select.
    void showSelect();
    void closeSelect();

    // In a room.
    void showInTheme();
    void showThemeTask();
    void freshTaskUI(const Value& block);
    void showThemeComplete();
    void dropTaskPad();

    // The countdown.
    void freshTime(std::int64_t secondsLeft);
    void closeFreshTime();
    static std::string timeText(std::int64_t secondsLeft, bool upperCase);
    static std::string getDescStr(const EventControl27::Goal& goal, int actTheme, bool twoLines);

    void playMusic(std::string_view name) const;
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
    Ref<LayoutNode> task_pad;
    Ref<Node> lobby_time_bar;
    Ref<Node> map_time_bar;

private:
    void tick();
    Coins jackpot(std::int64_t left) const;

    std::optional<std::int64_t> left_time;
    double startTime = 0;
    bool ticking = false;
    double lastBannerClick = -10;
    double lastChoice = -10;
};

}
