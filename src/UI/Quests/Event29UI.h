#pragma once

#include "Controllers/Quests/EventControl29.h"
#include "UI/Events/ActBasePage.h"
#include "UI/Quests/Event29Room.h"
#include "UI/common/LayoutNode.h"

#include <map>
#include <span>

namespace platform {
class Clip;
class Control;
class Label;
enum class EffectId;
}

namespace casino {

class QuestMap;

/// A countdown label with its day badges "1day", "2day" and "3day".
struct Event29TimeBar {
    Ref<Label> label;
    std::map<std::string, Ref<Node>, std::less<>> days;

    explicit operator bool() const { return bool(label); }
    /// Below 12 hours the text; from there only the badge of its days.
    void show(std::string_view text, std::int64_t hours) const;
};

/// The quest's single view: its lobby banner, countdown, map and dialogs, and its panels inside a room.
class Event29UI final : public Object {
public:
    struct Mask {
        Ref<QuestMap> map;
        void setPercent(int percent) const;
    };

    explicit Event29UI(EventControl29& ctl) : ctl(ctl) {}

    static bool isResDownLoaded();
    /// The text of a goal, on one line or with "/" between the pad's two lines.
    static std::string getDescStr(const EventControl29::Goal& goal, bool twoLines, std::optional<int> act = {});

    void loadMusic(std::span<const std::string_view> names);
    void playMusic(std::string_view name, bool once = false, bool loop = false);
    void stopMusic(std::string_view name);
    /// Lets a sound that plays once play again.
    void forgetMusic(std::string_view name) { musics_.erase(std::string(name)); }
    Ref<Clip> addSpine(NodeArg parent, std::string_view name, int z = 0, Vec2 position = {}, bool keep = true,
                       bool loop = true, std::string animation = "animation");
    Ref<Clip> addLobbySpine(NodeArg parent, std::string_view name, int z = 0, Vec2 position = {});
    /// Grey and smaller while pressed, with the quest's click.
    void bindButton(Ref<Control> button, Callback<> released, bool withSound = true);
    /// Loads the map's pictures, then calls `done` if the lobby still shows.
    void preloadImages(Callback<> done);

    // The lobby.

    void initLobby(Node& page, int slot);
    void onExitLobby();
    void forgetTimeBars();
    void freshTime(double seconds);
    void closeFreshTime();
    Ref<QuestMap> showMap();
    /// Fades the map out, then runs its close function.
    void closeMapSlowly();
    void showCollect(int road, Callback<> done);
    void showBigBox(Callback<> done = {});

    // The room.

    Ref<Event29Intro> showInTheme();
    void showThemeTask();
    void freshTaskUI(const Value& block);
    void showThemeComplete();
    void showTimeOver();
    /// The room's act id at the current step.
    std::optional<int> currentAct() const;

    EventControl29& ctl;
    bool showing = false;
    bool downloading = false;
    bool toNextAct = false;
    Event29TimeBar lobby_time_bar;
    Event29TimeBar map_time_bar;
    Ref<QuestMap> map_layer;
    std::optional<Mask> mask;
    /// The pad whose three slots follow the goals; the last one built.
    Ref<Event29TaskPad> tab_nodes;
    List<EventControl29::Goal> theme_task;
    double left_time = 0;
    double startTime = 0;
    bool entry = false;

    Callback<> toDownLoadRes;
    Callback<> resetLockStatus;
    Callback<> disableLobbyBtn;
    Callback<> onExitLobby_logo;
    /// Closes the open map and gives the header its lobby button back.
    Callback<> closeMapFunc;

private:
    void time_fresh();
    std::string soundPath(std::string_view name) const;

    std::map<std::string, EffectId, std::less<>> musics_;
    Ref<Node> lobbyEntry_;
    double lastLobbyClick_ = -1;
    bool sentIcon_ = false;
};

}
