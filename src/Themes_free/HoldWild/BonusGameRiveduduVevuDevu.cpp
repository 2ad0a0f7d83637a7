/*
 * Runs a pick game in which the order of the picks, not the box touched, decides which value
 * appears. initLayout binds the boxes and replays saved picks, showGame fades the panel in, and
 * each pick adds to a running multiplier and saves the list of opened boxes. Once the picks run
 * out, showOtherBoxs reveals the rest, showResult shows the sum and collect pays it. The running
 * multiplier is only displayed; the win is worked out from the base value and multiple in the
 * data.
 */
#include "Controllers/Bonus/BonusGame.h"
#include "Model/Numbers.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/HoldWild/ThemeRiveduduVevuDevu.h"
#include "Themes_free/features/StagedPick.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/layout/Clip.h"
#include "engine/particles/Particles.h"
#include "engine/widgets/Control.h"

#include <cmath>
#include <map>
#include <set>

namespace casino::rivedudu_vevu_devu {
namespace {

constexpr int kBoxes = 10;
constexpr double kNumberAfter = 0.2, kNumberFade = 0.1, kMultiplierAfter = 0.05;
// The three waits before the label changes, 0.25 + 0.05 + 0.05, add up to 0.35, which equals
// kFlyTime, so the new number appears as the sparks land. Change them together.
constexpr double kFlyTime = 0.35, kFlyGone = 2, kShaftAfter = 0.25, kSwellAfter = 0.05, kSwell = 0.05,
                 kSwellScale = 1.15, kLightAfter = 0.05, kShrink = 0.1;
constexpr double kRevealAfter = 1, kResultAfter = 2, kGameShows = 0.05, kGameFade = 0.3, kMaskFade = 0.3;
constexpr int kRevealedOpacity = 120, kResultFrames = 110;
constexpr double kPressScale = 1.15, kFlyScale = 2.2;
// Boxes whose opening clip is flipped left to right.
const std::set<int> kMirrored{3, 4, 5, 9, 10};

// The "s6" music named here is stopped by collect on the machine, so the two names must stay
// equal.
StagedPickLook pickLook() {
    return {.root = "scene",
            .fadesIn = false,
            .music = "s6",
            .pressSound = "",
            .musicAfter = 0,
            .hideFade = 0.5,
            .onHeaderLayer = true};
}

// A theme of another type makes the reference cast throw std::bad_cast.
ThemeRiveduduVevuDevu& machineOf(Theme& theme) {
    return dynamic_cast<ThemeRiveduduVevuDevu&>(theme);
}

}

/// Ten boxes: each pick raises the multiplier by its value; then the others show, and the base value is multiplied
/// by the server's multiplier.
class BonusGameRiveduduVevuDevu final : public StagedPick {
public:
    explicit BonusGameRiveduduVevuDevu(const BonusGameContext& context) : StagedPick(context, pickLook()) {}

private:
    Ref<Node> box(int number) const { return root_->node->descendant(fmt::format("box_{}", number)); }
    // The number of picks granted is the length of the item list; an empty list finishes the game
    // at once.
    int picks() const { return data["items"].size(); }
    /// A box's multiple, negative for one that is kept; a damaged one shows nothing, so the sum stays in range.
    static Coins boxValue(const Value& item) {
        return replyInt(item, -Value::kLargestInt, Value::kLargestInt, "box multiple").value_or(0);
    }
    Coins win() const { return initCollectData().total(); }

    // Rebuilds the whole state from the data, so a fresh and a resumed game can both go on with
    // showGame alone.
    void initLayout() override {
        root_->node->setScale(kArtScale);
        root_->setShown("Panel_1", false);
        root_->setShown("Panel_2", false);
        baseCoins_ = replyCoins(data["bonus_value"], "bonus value").value_or(0);
        for (int number : range(1, kBoxes)) {
            const Ref<Node> each = box(number);
            for (const char* part : {"open", "keep", "num"})
                each->child(part)->setVisible(false);
            const Ref<Node> closed = each->child("close");
            // A box takes a press only while picks remain and it is still closed; pick checks the
            // same again before it changes anything.
            bindPick(closed,
                     {.pressScale = kPressScale, .pressSound = "", .onPress = call([this] { theme->playMusic("w1"); })},
                     call([this, number] { return !finished_ && !opened_.contains(number); }),
                     call([this, number] { pick(number); }));
        }
        // Picks of a saved game open again in the order in which they were made.
        const Value made = data["clickBoxs"];
        // Lists count from 1 here, and the nth opened box takes the nth item. The bound on picks()
        // matters because revealed boxes are saved in the same list: with 4 items and 10 saved
        // boxes, only the first 4 are replayed as picks.
        for (int index = 1; index <= made.size() && index <= picks(); ++index) {
            const Coins value = boxValue(data["items"][index]);
            ++clickCnt_;
            baseMul_ += std::llabs(value);
            // A damaged box number opens no box, yet its pick has already been counted and its
            // value added.
            if (const std::optional<int> number = replyInt(made[index], 1, kBoxes, "opened box"))
                showBoxByIndex(*number, value, false);
        }
        if (clickCnt_ >= picks()) finished_ = true;
    }

    void enterFirstStage() override { showGame(); }
    void resumeStage(const std::string&) override { showGame(); }
    // The multiple falls back to 1 and the base value to 0 when the data lacks them. baseMul_
    // plays no part in the payout.
    StagedSum initCollectData() const override {
        return {.win = replyCoins(data["bonus_value"], "bonus value").value_or(0),
                .multiple = data["multiple"].asInt64(1),
                .bet = 1};
    }

    void showGame() {
        theme->stopMusic("s4");
        root_->setText("endCoins", "$" + coinText(baseCoins_));
        root_->setText("endNum", fmt::format("X{}", baseMul_));
        // Marking the multiplier as already shown makes freshMulNum return early for replayed
        // boxes, so no sparks fly for old picks.
        lastMul_ = baseMul_;
        const Ref<Node> game = root_->node->descendant("Panel_1");
        game->setCascadeOpacity(true);
        game->setOpacity(0);
        game->setVisible(true);
        game->run(act::sequence(act::delay(kGameShows), act::fadeIn(kGameFade)));
        // A game saved after its last pick has nothing left to touch, so it goes straight on to
        // the reveal and the result.
        if (finished_) showOtherBoxs();
    }

    // The count is raised before the item is read, so the first pick reads item 1. Values add to a
    // start of 1 and count by size: picks of 2 and -3 give 1 + 2 + 3 = 6.
    void pick(int number) {
        if (finished_ || opened_.contains(number)) return;
        theme->playMusic("w_bonus_click");
        ++clickCnt_;
        const Coins value = boxValue(data["items"][clickCnt_]);
        baseMul_ += std::llabs(value);
        if (clickCnt_ >= picks()) finished_ = true;
        showBoxByIndex(number, value, false);
        if (finished_) showOtherBoxs();
    }

    // Opens one box, for a replayed pick, a new pick or a final reveal, and records it in both
    // opened_ and the saved list. Revealed boxes show their number dimmed.
    void showBoxByIndex(int number, Coins value, bool revealed) {
        const Ref<Node> each = box(number);
        opened_.insert(number);
        each->child("open")->setVisible(true);
        each->child("close")->setVisible(false);
        const Ref<Clip> clip = addThemeClip(*theme, each, "box", {.position = {each->width() / 2, each->height() / 2}});
        // Only the sign changes, so the clip keeps its size.
        if (kMirrored.contains(number)) clip->setScaleX(-clip->scaleX());
        each->after(kNumberAfter, [this, each, value, revealed] {
            theme->playMusic("w_bonus_num");
            const Ref<Label> num = each->child<Label>("num");
            num->setText(fmt::format("X{}", std::llabs(value)));
            // The label's own opacity is read as an argument, before fadeInto sets it to 0, and so
            // becomes the target of the fade.
            fadeInto(num, revealed ? kRevealedOpacity : num->opacity());
            if (value < 0) fadeInto(each->child("keep"), revealed ? kRevealedOpacity : each->child("keep")->opacity());
            each->after(kMultiplierAfter, [this, each] { freshMulNum(each); });
        });
        // A missing or malformed list starts empty. A number already in it is not added again, so
        // replaying a saved game leaves the list's length and order alone.
        Value made = data["clickBoxs"].isList() ? data["clickBoxs"] : Value::list();
        bool listed = false;
        for (const Value& entry : made)
            listed = listed || entry.asInt() == number;
        if (!listed) made.push(number);
        data.set("clickBoxs", made);
        saveBonus();
    }

    static void fadeInto(const Ref<Node>& node, int opacity) {
        node->setVisible(true);
        node->setOpacity(0);
        node->run(act::fadeTo(kNumberFade, opacity));
    }

    // Sends sparks to the bar and then updates the multiplier there. Revealed boxes leave baseMul_
    // unchanged, so they stop at the first check. If two quick picks raise it from 1 to 6 before
    // the first timer fires, that one flight shows 6 and the second call does nothing.
    void freshMulNum(const Ref<Node>& from) {
        if (baseMul_ == lastMul_) return;
        lastMul_ = baseMul_;
        const Ref<Node> target = root_->node->descendant("endBar");
        const Vec2 start = pointIn(*root_->node, *from, {from->width() / 2, from->height() / 2});
        const Vec2 end = pointIn(*root_->node, *target, {target->width() / 2, target->height() / 2});
        const auto sparks =
            addThemeParticles(*theme, root_->node, "lizi/boxFly", {.position = start, .scale = kFlyScale});
        sparks->run(act::sequence(act::moveTo(kFlyTime, end), sparks->call([sparks] { sparks->stop(); })));
        // The emitter stops on arrival at 0.35 seconds, and the node stays 2 seconds more so that
        // particles already out can die away.
        removeAfter(sparks, kFlyTime + kFlyGone);
        const Ref<Label> label = root_->node->descendant<Label>("endNum");
        // Copied now, so a later pick cannot change the number this flight delivers.
        const Coins shown = baseMul_;
        root_->after(kShaftAfter, [this, target, label, shown] {
            addThemeClip(*theme, target, "guangshu");
            root_->after(kSwellAfter, [this, target, label, shown] {
                theme->playMusic("w4");
                const double rest = label->scaleX();
                label->run(act::scaleTo(kSwell, rest * kSwellScale));
                root_->after(kLightAfter, [this, target, label, shown, rest] {
                    addThemeClip(*theme, target, "guang");
                    label->setText(fmt::format("X{}", shown));
                    label->run(act::scaleTo(kShrink, rest));
                });
            });
        });
    }

    // Reveals the unpicked boxes after 1 second and the result 2 seconds later. Leftover values go
    // to closed boxes in number order; if there are fewer values than boxes, the remaining boxes
    // stay closed.
    void showOtherBoxs() {
        root_->after(kRevealAfter, [this] {
            // Cloned because each showBoxByIndex call in the loop writes to data.
            const Value left = data["left_items"].clone();
            int next = 1;
            for (int number : range(1, kBoxes))
                if (!opened_.contains(number) && next <= left.size())
                    showBoxByIndex(number, boxValue(left[next++]), true);
            root_->after(kResultAfter, [this] { showResult(); });
        });
    }

    // The button gets its handler here, so collecting cannot start before the result is up.
    void showResult() {
        root_->setText("bonus", fmt::format("X{}", data["multiple"].asInt64(1)));
        root_->setText("power", "$" + coinText(baseCoins_));
        root_->setText("total", coinText(win()));
        quor::stopBackgroundMusic();
        theme->playMusic("bonus_end");
        theme->playMusic("s3");
        const Ref<Node> result = root_->node->descendant("Panel_2");
        const auto mask = quor::addMaskLayer(result->parent(), kMaskFade);
        // The mask shares the panel's parent and sits one step below it, covering the game but not
        // the result.
        mask->setZOrder(result->zOrder() - 1);
        result->setVisible(true);
        root_->runTimeLine(0, kResultFrames);
        const Ref<Control> button = root_->node->descendant<Control>("btn");
        button->onClick(root_->call([this, button] { collect(button); }));
    }

    void collect(const Ref<Control>& button) {
        // The exchange sets the flag and returns its old value, so a second press leaves before
        // coins are paid twice.
        if (std::exchange(collected_, true)) return;
        button->setTouchEnabled(false);
        const Vec2 from = button->worldPosition() + Vec2{-120, 0};
        const double flight = ctl->collectFinalCoins(quor::scene(), from, win());
        markEnded();
        setTotalWin(win());
        const double gone = hide(flight);
        ThemeRiveduduVevuDevu& machine = machineOf(*theme);
        // The timer belongs to the machine and captures nothing else, so it does not depend on
        // this bonus once it is hidden.
        machine.after(gone, [&machine] {
            machine.toPercent(0);
            machine.toNum(0, 0.01);
            machine.stopMusic("s6");
            machine.playMusic("s4");
        });
    }

    // Both multipliers start at 1; lastMul_ is the value last sent to the label.
    Coins baseCoins_ = 0, baseMul_ = 1, lastMul_ = 1;
    int clickCnt_ = 0;
    std::set<int> opened_;
    bool finished_ = false, collected_ = false;
};

const RegisterBonusGame<BonusGameRiveduduVevuDevu> registeredBonus{kThemeId};

}
