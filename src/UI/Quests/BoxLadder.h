#pragma once

#include "Controllers/Quests/EventControl28.h"
#include "UI/common/LayoutNode.h"

namespace platform {
class Clip;
class Label;
class Sprite;
class LoadingBar;
}

namespace casino {

class ThemeControl;
class JackPotLabelUpte;

/// The box ladder's panel in a machine: two jackpot figures and the figure that the gift boxes stack up on.
class LadderPanel final : public LayoutNode {
public:
    static constexpr double kGiftSeconds = 85.0 / 60.0;

    LadderPanel(Theme& machine, EventControl28& ctl);

    /// Rolls both labels up from 0 to the total bet times their multipliers.
    void freshJpCoins(ThemeControl* control = nullptr);
    /// Hands over the next box, unless a chain already runs.
    void getGift();
    void setLaotouState(int state, bool freeze = false);
    void goLaotouState(int target);
    /// The figure's trigger, then `done`.
    void laotouChufa(Callback<> done);

    /// The tower keeps left of the reels and under the super stars, as they stand now: asked by the placing of the
    /// widgets beside the reels, which the tower's showing asks for.
    void keepBesideReels();

    List<Ref<JackPotLabelUpte>> panel_labels;

protected:
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;
    void addLabels();
    void addGiftLayout();
    void addTips();
    void removePose();
    void onBoxHanded();
    /// The tower stands left of the machine's reels, off their frame.
    void keepLeftOfReels();
    /// Where the super stars stand in the machine's top left corner, the tower shrinks under them, its foot kept.
    void keepUnderStars();

    Theme& machine_;
    EventControl28& ctl;
    /// The record's multipliers as they stood when the panel was built.
    List<double> multipliers_;
    Ref<Node> figure_;
    Ref<Node> box_;
    Ref<Layout> gift_;
    Ref<Node> tips_;
};

/// One of the ten boxes of the ladder.
struct LadderBox {
    int index = 0;
    bool clicked = false;
    std::optional<int> key;
    Ref<Node> node;
    Ref<Node> colour;
    Ref<Node> grey;

    /// Marks it clicked and shows the outcome once; the seconds until a pick resolves, or nothing.
    std::optional<double> showResult(std::optional<int> outcome, bool picked);
};

/// The pick game: ten boxes climb a ladder of seven prize steps.
class LadderGame final : public LayoutNode {
public:
    static constexpr int kSteps = EventControl28::kSteps;
    /// The bar's percent at each step.
    static constexpr int kTargets[] = {9, 19, 30, 40, 50, 69, 90};
    static constexpr int kFillIncrements = 30;
    static constexpr double kFillTick = 0.02;

    LadderGame(std::string_view layout, EventControl28& ctl);

    void clickGameItem(int box);
    void setGameLevel(int step);
    void overGame();
    void fadeAway(Callback<> gone);

    const LadderBox& box(int index) const { return items[index]; }

    Ref<Node> gameNode;
    List<LadderBox> items;
    int showCnt = 0;
    int currentLevel = 1;
    bool isClicking = false;
    Ref<Clip> fire;

protected:
    void addLayoutNodeEventListener() override {}

private:
    void loadControls() override;
    void initBoxes();
    void listenToBox(int index);
    void initStepLabels();
    Vec2 flamePlace(int step) const;
    void markStep(int step);
    Ref<Node> stepLabel(int step) const;

    EventControl28& ctl;
    Ref<LoadingBar> bar_;
};

/// The prize of a finished ladder, collected once.
class LadderCollect final : public LayoutNode {
public:
    LadderCollect(std::string_view layout, EventControl28& ctl, int level);

    static std::string prizeText(Coins coins, std::int64_t stars);

private:
    void loadControls() override;
    void initGameCollect();
    void collect();

    EventControl28& ctl;
    int level_;
    bool collected_ = false;
};

}
