#pragma once

#include "UI/common/LayoutNode.h"

#include <vector>

namespace casino {

class Theme;

/// How the pick screens of the three machines differ.
struct PickLook {
    /// Played as a touch begins on a choice; none when empty.
    std::string touchSound = "game2";
    double pressedScale = 1.04;
    double releasedScale = 1.1;
    /// The confirmation frames, from the position of the choice's "wild_down".
    Vec2 clickOffset = {};
    Vec2 clickScale = {1, 1};
    /// The choices that were not picked grey out, after this wait; never when absent.
    std::optional<double> greysAfter = 0.0;
};

/// The full-screen pick of the bar symbol that is drawn wild for the rest of the free spins: three choices, "nv1" to
/// "nv3" under "tuo", for the bar symbols 0 to 2. It swallows every touch and waits for the player without a time
/// limit.
class VuvurFreeGame : public LayoutNode {
public:
    /// `picked` hears the bar symbol as it is picked, and `onDone` is called once the screen has gone.
    VuvurFreeGame(Theme& owner, std::string folder, Callback<void(int)> picked, Callback<> onDone, int introFrom,
                  int introTo, int exitFrom, int exitTo, PickLook look = {});

    void show();

protected:
    void onEveShowResult(int choice);
    /// What a screen adds to the confirmation, before it closes.
    virtual void celebrate(int) {}
    void onEveExit();

    Ref<Theme> theme;
    std::string folder;
    const PickLook look_;
    Ref<Node> root;
    std::vector<Ref<Control>> choices;

private:
    static constexpr int btnCount = 3;

    void loadControls() override;
    void initEvent();
    void greyOthers(int choice);

    Callback<void(int)> picked_;
    Callback<> onDone_;
    int introFrom_, introTo_, exitFrom_, exitTo_;
    bool isSelected = false;
    bool armed_ = false;
};

/// The pick of the machine with the light on its bars: its touches scale the other way, and its flash is smaller.
class ZororoviruFreeGame final : public VuvurFreeGame {
public:
    ZororoviruFreeGame(Theme& owner, std::string folder, Callback<void(int)> picked, Callback<> onDone, int introFrom,
                       int introTo, int exitFrom, int exitTo);
};

/// The pick of the machine with fireworks: the picked choice glows, and bursts go off over the screen until it closes.
class RorurorFreeGame final : public VuvurFreeGame {
public:
    RorurorFreeGame(Theme& owner, std::string folder, Callback<void(int)> picked, Callback<> onDone, int introFrom,
                    int introTo, int exitFrom, int exitTo);

private:
    void celebrate(int choice) override;
    void playFirewords();
};

}
