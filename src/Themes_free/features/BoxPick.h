#pragma once

// A pick bonus in which boxes open: its dialog, its scene and its reveal, put together from one descriptor.

#include "Controllers/Bonus/BonusRegistry.h"
#include "Model/Amounts.h"
#include "UI/Bonus/BonusAnimation.h"
#include "UI/Bonus/BonusBaseDialog.h"
#include "UI/Bonus/BonusScene.h"

namespace casino {

/// "bonusgame/dialog", whose pages lie in "tuo". It shows the win in short, and goes without an outro.
class BoxPickDialog : public BonusBaseDialog {
public:
    /// `picksLabel` is the path of the start page's label.
    BoxPickDialog(BonusBaseControl& control, std::string picksLabel)
        : BonusBaseDialog(control, "bonusgame/dialog", "tuo"), picksLabel_(std::move(picksLabel)) {}

    void show(BonusPage page, Coins value) override;
    void exit() override { removeFromParent(); }

private:
    std::string picksLabel_;
};

/// A flash, under which "box.png" turns into "box_open.png" and the outcome swells. A box's tag is its number.
class BoxReveal : public BonusAnimation {
public:
    struct Look {
        /// The boxes that face the other way.
        List<int> mirrored;
        /// The frames "click/%d.png", and where they play from the box.
        int flashFrames = 0;
        Vec2 flashOffset = {};
        /// When given, a mirrored box has its flash mirrored too, and here.
        std::optional<Vec2> mirroredFlashOffset = {};
        double outcomeLift = 0;
        double outcomeShift = 0;
        /// Of the growth of a number, the share that a picture gets.
        double pictureGrowth = 1;
        /// Else the picked item simply goes, and the outcome stands in its place.
        bool opensBox = true;
        /// The scale to which a number grows.
        double grownScale = 1.5;
        /// The flash and a number take the box's own scale too, so that they fit a small box as a large one.
        bool followsBoxScale = false;
        int outcomeZ = 20;
    };

    BoxReveal(BonusScene& pickScene, Look look) : BonusAnimation(pickScene), look_(std::move(look)) {}

    void show(Node& box, const Value& outcome, Callback<> done) override;

private:
    void addFlash(Node& box, bool mirrored);

    const Look look_;
};

/// What the machines whose bonus opens boxes in "bonusgame/bonusScene" differ in.
struct BoxPickLook {
    /// The counters drawn in the common font.
    struct Counters {
        Placement picksLeft, winSoFar;
    };
    /// After the boxes, three cards of "bonusgame/multipleSelect" reveal the record's `multiple`, by which the win is
    /// multiplied. The chosen card shows "{multiple}x.png", the others decoys of the other multipliers.
    struct Multiplier {
        /// The chosen card shows "kuang.png" under its multiplier.
        bool framesChoice = true;
        std::optional<Color> decoyTint = {};
    };

    /// Of the dialog's start page, the label that shows the picks; none when the page shows no number. Unused by a
    /// machine with a dialog of its own.
    std::string picksLabel;
    /// The boxes are the children "1", "2"... of this node; without it, the scene's nodes tagged with their numbers.
    std::optional<std::string> container = "tuo";
    int boxCount = 12;
    double picScale = 0.6;
    /// Without them the layout's own labels count, the win as coin text.
    std::optional<Counters> counters;
    std::string picksLeftLabel = "pickCount", winLabel = "coins";
    /// How far the layout's labels are raised.
    double labelLift = 0;
    /// Unused by a machine with a reveal of its own.
    BoxReveal::Look reveal;
    std::optional<Multiplier> multiplier = {};
};

class BoxPickScene : public BonusScene {
public:
    BoxPickScene(BonusBaseControl& control, const BoxPickLook& look);

protected:
    void loadControls() override;

private:
    void setCoinsValue(Coins amount) override;
    Coins paidWin() const override { return timesCoins(win, multiple()); }
    void onSceneFinished() override;
    int multiple() const { return look_.multiplier ? data["multiple"].asInt(1) : 1; }

    const BoxPickLook& look_;
};

/// The dialog of a game with a multiplier: its end page shows "{multiple}.png", and the win before and after.
class MultipliedPickDialog : public BonusBaseDialog {
public:
    explicit MultipliedPickDialog(BonusBaseControl& control) : BonusBaseDialog(control, "bonusgame/dialog", "tuo") {}

    void show(BonusPage page, Coins value) override;
    void exit() override { removeFromParent(); }
};

/// Registers a machine's trio, whose classes are the component's or derive from them and keep their constructors:
///
///     class BonusSceneMermaid final : public BoxPickScene { using BoxPickScene::BoxPickScene; };
///     const RegisterBoxPick<kBonus, BonusDialogMermaid, BonusSceneMermaid, BonusAnimationMermaid> registered{10019};
///
/// where `kBonus` is a `BoxPickLook` of the machine's file. A class that stands on the bases directly is built from
/// the control or the scene alone.
template <const BoxPickLook& look, class Dialog = BoxPickDialog, class PickScene = BoxPickScene,
          class Animation = BoxReveal>
struct RegisterBoxPick {
    explicit RegisterBoxPick(int themeId) {
        BonusUIList::add(themeId, {.dialog = dialog, .scene = scene, .animation = animation});
    }

    static Owned<BonusBaseDialog> dialog(BonusBaseControl& control) {
        if constexpr (std::is_constructible_v<Dialog, BonusBaseControl&, std::string>)
            return create<Dialog>(control, look.picksLabel);
        else
            return create<Dialog>(control);
    }
    static Owned<BonusScene> scene(BonusBaseControl& control) { return create<PickScene>(control, look); }
    static Owned<BonusAnimation> animation(BonusScene& pickScene) {
        if constexpr (std::is_constructible_v<Animation, BonusScene&, BoxReveal::Look>)
            return create<Animation>(pickScene, look.reveal);
        else
            return create<Animation>(pickScene);
    }
};

}
