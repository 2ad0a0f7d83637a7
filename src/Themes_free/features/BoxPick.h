#pragma once

// The dialog and the reveal of a pick bonus in which boxes open.

#include "Controllers/Bonus/BonusRegistry.h"
#include "UI/Bonus/BonusAnimation.h"
#include "UI/Bonus/BonusBaseDialog.h"

namespace casino {

/// "bonusgame/dialog", whose pages lie in "tuo". It shows the win in short, and goes without an outro.
class BoxPickDialog : public BonusBaseDialog {
public:
    void show(BonusPage page, Coins value) override;
    void exit() override { removeFromParent(); }

protected:
    /// `picksLabel` is the path of the start page's label.
    BoxPickDialog(BonusBaseControl& control, std::string picksLabel)
        : BonusBaseDialog(control, "bonusgame/dialog", "tuo"), picksLabel_(std::move(picksLabel)) {}

private:
    std::string picksLabel_;
};

/// A flash, under which "box.png" turns into "box_open.png" and the outcome swells. A box's tag is its number.
class BoxReveal : public BonusAnimation {
public:
    void show(Node& box, const Value& outcome, Callback<> done) override;

protected:
    struct Look {
        /// The boxes that face the other way.
        List<int> mirrored;
        /// The frames "click/%d.png", and where they play from the box.
        int flashFrames = 0;
        Vec2 flashOffset = {};
        /// When given, a mirrored box has its flash mirrored too, and here.
        std::optional<Vec2> mirroredFlashOffset = {};
        double outcomeLift = 0;
        /// Of the growth of a number, the share that a picture gets.
        double pictureGrowth = 1;
    };

    BoxReveal(BonusScene& pickScene, Look look) : BonusAnimation(pickScene), look_(std::move(look)) {}

private:
    void addFlash(Node& box, bool mirrored);

    const Look look_;
};

}
