#pragma once

#include "Controllers/Controller.h"

#include <map>

namespace platform {
class Node;
}

namespace casino {

class StarterTaskBar;

/// What the guide records. Steps are stored by their number, the markers below zero by their name.
enum class GuideType {
    StartGuide = 0,
    FirstInLobby = 1,
    LobbyFooterBonus = 2,
    FirstInTheme = 3,
    NewUserTask = 4,
    LevelUp = 101,
    DailyBonus = 102,
    StampMe = 103,
    Quest = 104,
    OpenQuest = 105,
    StampCard = 106,
    Mission = 107,
    LobbyStampCard = 108,
    AllOver = 9999,

    task1 = -1,
    task2 = -2,
    task3 = -3,
    task1tips = -4,
    fbToOldId = -5,
};

/// When a step is recorded: as it shows, so that it shows once at most, or only when the player has gone through it.
enum class GuideOverType { Start = 1, End = 2 };

enum class GuideMsg { CloseFbDialog, EnterLobby, EnterTheme, LevelUp, OpenStore, OverSpin };

/// Walks a new player through the first levels. Screens tell it what happens, and what its steps are to point at.
class GuideControl : public Singleton<GuideControl> {
public:
    struct Target {
        Ref<Node> node = {};
        /// What the step waits for. `DailyBonus`: the panel has ended its entrance. `StampMe`: the card's help was
        /// opened. `Mission`: the button was tapped.
        Callback<bool()> signal = {};
    };

    /// Whether the guide's pack was there when this was first asked.
    static bool isOpen();

    /// Loads that player's record.
    void setUID(std::int64_t userId);
    bool isOverGuide(GuideType step) const;
    void overGuide(GuideType step);

    /// The store registers itself for `DailyBonus` before it sends `OpenStore`, and its free-coins node afterwards.
    void setTypeParent(GuideType step, Ref<Node> node, Callback<bool()> signal = {});
    Target typeParent(GuideType step) const;

    void notify(GuideMsg message);
    /// Runs a step, unless it is recorded, is showing already, or its time has not come.
    void guide(GuideType step, GuideOverType kind);
    /// Whether that step is on the screen now.
    bool isShowing(GuideType step) const;

    /// The starter tasks' bar, while it is on the screen.
    Ref<StarterTaskBar> starterTaskBar() const { return taskNode_; }

    /// The player has pressed the go button of the quest's or the stamp album's step in this run.
    bool clickOpenQuest = false;
    bool clickOpenStampCard = false;

private:
    void onEnterLobby();
    void onStepOver(GuideType step);
    void showStarterTasks(Callback<> finished, double delay);

    std::optional<bool> hasGuideRes_;
    std::optional<std::int64_t> uid_;
    std::string record_;
    std::map<GuideType, Target> targets_;
    /// For each step under way, the node that it lives on.
    std::map<GuideType, Ref<Node>> running_;
    Ref<StarterTaskBar> taskNode_;
};

}
