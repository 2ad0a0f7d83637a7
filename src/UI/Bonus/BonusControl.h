#pragma once

#include "UI/common/Scene.h"

namespace platform {
class Button;
class Label;
}

namespace casino {

class BonusBaseControl;
class BonusScene;

/// The egg pick, a scene that is pushed over a machine: eggs for coins, and then one of three dragons for a multiplier.
/// Its win goes to the pick scene of the controller, which ends the bonus.
class BonusControl final : public Scene {
public:
    /// `animationScene` is what the machine's reveal animation is built with.
    BonusControl(BonusBaseControl& control, Value record, BonusScene& animationScene);

    /// For a resumed game: the eggs that were opened, by name, give way to their values.
    void removeCollectedItems(const Value& collected);

private:
    void init() override;
    void addFooter();
    void addEggs();
    void updateLabels();
    void pickEgg(Button& egg);
    Ref<Label> addValue(const Node& egg, const std::string& text);
    void showAllEggs();
    void chooseMul();
    void turnDragon(int chosen);
    void showOtherDragon(int chosen);
    void collection();
    /// The dragons offer 2, 3 and 5; a multiple out of range is taken as none.
    int multiple() const;
    void save();

    Ref<BonusBaseControl> tctl_;
    Value data_;
    Ref<BonusScene> animationScene_;
    int times_;
    Coins win_;
    Ref<Node> footer_;
    Ref<Label> timesLabel_, winLabel_;
    /// Those that are still closed.
    List<Ref<Button>> eggs_;
    List<Ref<Button>> dragons_;
};

}
