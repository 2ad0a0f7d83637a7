/*
 * Runs a pick game over 24 boxes that give coins, more picks or a multiplier step. A new game
 * shows a start panel over the machine while the board waits shrunk; a resumed one goes straight
 * to the board with its earlier picks open. Each pick takes the next entry of items, books it in
 * the record, saves it and only then plays the reveal. The game ends when items is empty, whatever
 * the pick counter says. The remaining boxes are then shown dimmed, and the collect stage gets the
 * total that ravoTotal worked out at the beginning.
 */
#include "Themes_free/RavoReDazuv/RavoReDazuv.h"

#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Themes_free/features/StagedPick.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/Clip.h"
#include "engine/widgets/Control.h"

#include <fmt/core.h>

namespace casino::ravo_re_dazuv {

namespace {

constexpr int kBoxes = 24;
// Negative entries in the list of results are marks, not amounts, so they must be told apart
// before a value is added to the win.
constexpr Coins kMorePicks = -1, kMultiplierStep = -2;
constexpr int kPicksPerBonus = 3;

constexpr int kStartTo = 26, kCollectTo = 35;
constexpr double kStartArmed = 1 / 3.0, kStartFade = 0.2, kShrunk = 0.01, kPadLift = 30;
// Above a tablet's side bar, which stands on the machine over its reels, so that the start's shade dims its arrow too.
constexpr int kStartZ = 3;
constexpr double kStageFade = 0.2, kBoxesArmed = 0.2, kPressed = 0.95;
// A box opens kBreakAfter into its reveal. The other two times are how long further picks stay
// locked, counted from the press.
constexpr double kBreakAfter = 0.1, kFramesPerSecond = 18, kCoinReveal = 0.3, kFeatureReveal = 2;
// At 18 frames a second the shards play for 26 / 18 = 1.44 seconds and a feature's glow for 36 /
// 18 = 2 seconds.
constexpr int kBreakFrames = 26, kFeatureFrames = 36;
constexpr double kCoinLabelDelay = 0.2, kCoinLabelFade = 0.4, kCoinRefresh = 0.2;
// These count from the opening of the box, 0.1 seconds after the press: the label starts at 1.6,
// the counters change at 1.9, and picking opens again at 2.
constexpr double kFeatureLabelDelay = 1.5, kFeatureLabelFade = 0.3, kFeatureRefresh = 1.8;
constexpr double kOthersAfter = 1, kOthersFadeAfter = 0.3, kOthersFade = 0.5, kCollectAfter = 5;
constexpr Color kDark{70, 70, 70};
constexpr Vec2 kCharacterAt{105, 170}, kStageSize{800, 450};

// Touches are not claimed at the outset because the start button lies on the machine, outside this
// game's root. enterGameStage claims them once the board is up.
StagedPickLook look() {
    return {.collect = {.layout = "bonus_collect",
                        .button = "bg/btn_back",
                        .lastFrame = kCollectTo,
                        .armedAfter = 0.75,
                        .times = " x "},
            .defaults = Value::map({{"collect_items", Value::list()}, {"win", 0}}),
            .fadesIn = false,
            .claimsTouches = false,
            .raisesFooter = true,
            .onHeaderLayer = true};
}

enum class BoxResult { Coins, MorePicks, Multiplier };

// Whatever is not one of the two marks counts as coins, a zero included.
BoxResult resultOf(Coins value) {
    if (value == kMorePicks) return BoxResult::MorePicks;
    if (value == kMultiplierStep) return BoxResult::Multiplier;
    return BoxResult::Coins;
}

}

// Adds what is still in items to what has already been won. With a win of 100, a multiple of 1 and
// items 50, -1, -2 and 200, the result is 350 times 2; the -1 only grants picks and adds nothing.
// A pick moves its value from items into win or multiple, so the total comes out the same at any
// point of the game.
StagedSum ravoTotal(const Value& record) {
    Coins win = replyCoins(record["win"], "bonus win").value_or(0), multiple = record["multiple"].asInt64(1);
    for (const Value& item : record["items"]) {
        // The room left below the limit is compared before adding, so the sum itself cannot
        // overflow.
        const Coins value = item.asInt64();
        // The boxes' coins add up to an amount at most, however long a damaged list runs.
        if (value > 0) win = value < Value::kLargestAmount - win ? win + value : Value::kLargestAmount;
        if (value == kMultiplierStep) ++multiple;
    }
    return {.win = win, .multiple = multiple, .bet = record["bet"].asInt64()};
}

/// Boxes that hold coins, three more picks or one more step of the multiplier, in the order of the server's list.
class BonusGameRavoReDazuv final : public StagedPick {
public:
    explicit BonusGameRavoReDazuv(const BonusGameContext& context) : StagedPick(context, look()) {}

private:
    void initLayout() override {
        if (quor::padScaleY()) root_->setPosition(root_->position() + Vec2{0, kPadLift});
        // The total is fixed by the list as it stands now.
        sum_ = ravoTotal(data);
        initStartData();
    }

    void enterFirstStage() override {
        initStartLayout();
        initGameLayout();
        enterStartStage();
    }

    // The stage's name is ignored: any saved game goes to the board without the start panel.
    void resumeStage(const std::string&) override {
        initGameLayout();
        enterGameStage();
    }

    // The start screen lies on the machine, under the shrunk game.

    void initStartLayout() {
        // A panel stands its layout at the screen's offset by itself.
        startPanel_ = addPanel("bonus_start", kStartZ, theme);
    }

    // The start has no data of its own.
    void initStartData() {}

    void enterStartNextStage() { enterGameStage(); }

    // The board is already built but scaled down to a hundredth, and enterGameStage brings it back
    // to full size. On the press the board begins to fade in while the panel fades out over the
    // same 0.2 seconds. The button is switched off first, so the board is entered once.
    void enterStartStage() {
        root_->setScale(kShrunk);
        theme->playMusic("s2");
        startPanel_->runTimeLine(0, kStartTo);
        const auto button = startPanel_->control<Control>("bg/btn_start");
        button->setTouchEnabled(false);
        startPanel_->after(kStartArmed, [this, button] {
            button->setTouchEnabled(true);
            button->onClick(startPanel_->call([this, button] {
                button->setTouchEnabled(false);
                quor::playMusic(look_.pressSound);
                enterStartNextStage();
                startPanel_->control("bg")->run(act::fadeOut(kStartFade));
                startPanel_->after(kStartFade, [this] { startPanel_->removeFromParent(); });
            }));
        });
    }

    // The boxes.

    Ref<Node> part(std::string_view group, std::string_view prefix, int box) const {
        return game_->control(fmt::format("{}/{}{}", group, prefix, box));
    }
    // For box 7 this is the control root_boxs/box_7; the helpers below differ only in group and
    // prefix, and box numbers run from 1 to 24.
    Ref<Node> closedBox(int box) const { return part("root_boxs", "box_", box); }
    Ref<Node> openBox(int box) const { return part("root_open_boxs", "box_", box); }
    Ref<Sprite> effect(int box) const { return part("root_effects", "effect_", box).as<Sprite>(); }
    Ref<Label> winLabel(int box) const { return part("root_win_labels", "label_", box).as<Label>(); }
    Ref<Node> picksLabel(int box) const { return part("root_pick_labels", "label_", box); }
    Ref<Node> mulLabel(int box) const { return part("root_mul_labels", "label_", box); }
    Ref<Sprite> breakPic(int box) const { return part("root_break_pics", "pic_", box).as<Sprite>(); }

    // The order matters. The parts are hidden and picked_ gets its 24 entries before
    // resetWithInitialData marks earlier picks in them, and initGameData fills in missing fields
    // before refreshLabels reads them. Presses are bound last, and stay without effect until
    // picksOpen_ is set.
    void initGameLayout() {
        game_ = addPanel("bonus_scene", 0, {}, false);
        game_->node->setCascadeOpacity(true);
        const Ref<Node> back = game_->control("bg");
        const auto backdrop = back->add<Sprite>({.position = {400, 225}, .z = -1}, theme->getPic("back_left.png"));
        // The board stands lifted on a tablet: its backdrop reaches past the design area by the screen's margins and
        // the lift, so that no strip of the machine, nor the side bar's arrow, shows below it.
        const double lift = quor::padScaleY() ? kPadLift : 0;
        // The lift counts twice because the backdrop grows evenly about its centre and only the
        // lower half has a gap to cover. With no side margins, 45 above and below and a lift of
        // 30, the cover is 800 by 450 + 2 * 75 = 600.
        const Vec2 cover{kStageSize.x + 2 * quor::winFixX(), kStageSize.y + 2 * (quor::winFixY() + lift)};
        // A picture without a size would otherwise lead to a division by zero.
        if (backdrop->size().width > 0 && backdrop->size().height > 0)
            backdrop->setScale(cover.x / backdrop->size().width, cover.y / backdrop->size().height);
        for (int box = 1; box <= kBoxes; ++box) {
            for (const Ref<Node>& hidden : {openBox(box), Ref<Node>(effect(box)), Ref<Node>(winLabel(box)),
                                            picksLabel(box), mulLabel(box), Ref<Node>(breakPic(box))})
                hidden->setVisible(false);
            breakPic(box)->setBlend(Blend::Additive);
            picked_.push(false);
        }
        initGameData();
        refreshLabels();
        resetWithInitialData();
        for (int box = 1; box <= kBoxes; ++box)
            bindPick(closedBox(box), {.pressScale = kPressed},
                     root_->call([this, box] { return picksOpen_ && !picked_[box]; }),
                     root_->call([this, box] { showClickResult(box); }));
    }

    // The game works on the record's own fields, which take their defaults here.
    void initGameData() {
        // Only missing fields are set, so a resumed game keeps its counters.
        if (!data.has("pick")) data.set("pick", 0);
        if (!data.has("multiple")) data.set("multiple", 1);
    }

    // Both routes, from the start panel and from a saved game, end up here. Boxes open for picking
    // only after the fade-in, and only if results are left.
    void enterGameStage() {
        root_->setScale(1);
        claimTouches();
        character_ = addSpineAnimation(
            game_->control("bg"),
            {.path = art("spine/skeleton"), .animation = "b1", .position = kCharacterAt, .keep = true, .loop = true});
        game_->node->setOpacity(0);
        game_->node->run(act::fadeIn(kStageFade));
        root_->after(kBoxesArmed, [this] { picksOpen_ = !data["items"].empty(); });
        // A game resumed with its list used up has nothing left to pick.
        if (data["items"].empty()) root_->after(kBoxesArmed, [this] { showAllResult(0); });
    }

    void refreshLabels() {
        game_->setText("root_data/label_cnt", std::to_string(data["pick"].asInt64()));
        game_->setText("root_data/label_coins", std::to_string(data["win"].asInt64()));
        game_->setText("root_data/label_mul", std::to_string(data["multiple"].asInt64(1)));
    }

    // Picking is locked for the length of the reveal, and picked_ keeps the same box from being
    // pressed again. The result depends on the order of items, not on the box.
    void showClickResult(int box) {
        picksOpen_ = false;
        picked_[box] = true;
        data.set("pick", data["pick"].asInt64() - 1);
        // This shows just the used pick. What the box brings appears later through revealResult,
        // so the counters do not give the result away early.
        refreshLabels();
        const std::optional<Value> taken = takeFirst("items");
        if (!taken) return showAllResult(0);
        const Coins value = taken->asInt64();
        switch (resultOf(value)) {
        case BoxResult::Coins: data.set("win", data["win"].asInt64() + value); break;
        // The pick just used has already been taken off, so with 3 picks left this result leaves 3
        // - 1 + 3 = 5.
        case BoxResult::MorePicks: data.set("pick", data["pick"].asInt64() + kPicksPerBonus); break;
        case BoxResult::Multiplier: data.set("multiple", data["multiple"].asInt64(1) + 1); break;
        }
        appendTo("collect_items", Value::list({box, value}));
        // The record is saved ahead of the animation, so a game closed during the reveal resumes
        // with this box open.
        saveBonus();
        const double reveal = playClickEffect(box, value);
        // picksOpen_ stays false on this path, which ends the picking for good.
        if (data["items"].empty()) return showAllResult(reveal);
        root_->after(reveal, [this] { picksOpen_ = true; });
    }

    // Returns how long picking has to stay locked. For coins that is 0.3 seconds, less than the
    // shards need, so the next box may break while these still fly; each box has its own shards
    // sprite.
    double playClickEffect(int box, Coins value) {
        theme->playMusic("b6");
        playCharacter(box);
        const Ref<Sprite> shards = breakPic(box);
        root_->after(
            kBreakAfter,
            [this, shards] {
                shards->setVisible(true);
                playSelfFrameAnimation(*shards, {.pattern = art("effect/effect_break/%d.png"),
                                                 .count = kBreakFrames,
                                                 .fps = kFramesPerSecond,
                                                 .done = shards->call([shards] { shards->setVisible(false); })});
            },
            shards);
        root_->after(kBreakAfter, [this, box, value] {
            closedBox(box)->setVisible(false);
            revealResult(box, value);
        });
        return resultOf(value) == BoxResult::Coins ? kCoinReveal : kFeatureReveal;
    }

    void playCharacter(int box) {
        if (!character_) return;
        character_->play(fmt::format("a{}", box), false);
        // The looping b1 clip reports its completion as well, so the name is checked to avoid
        // restarting it at the end of each lap.
        character_->onComplete(character_->call([clip = character_](const std::string& done) {
            if (done != "b1") clip->play("b1", true);
        }));
    }

    // Coins show their amount at once, with the counters following 0.2 seconds later. The two
    // features play a glow that holds its last frame, and their label and counters wait until it
    // is nearly over.
    void revealResult(int box, Coins value) {
        const BoxResult kind = resultOf(value);
        if (kind == BoxResult::Coins) {
            theme->playMusic("b4");
            openBox(box)->setVisible(true);
            const Ref<Label> label = winLabel(box);
            label->setText(std::to_string(value));
            label->setOpacity(0);
            label->setVisible(true);
            label->run(act::sequence(act::delay(kCoinLabelDelay), act::fadeIn(kCoinLabelFade)));
            root_->after(kCoinRefresh, [this] { refreshLabels(); });
            return;
        }
        const bool picks = kind == BoxResult::MorePicks;
        theme->playMusic(picks ? "b5" : "b3");
        const Ref<Sprite> glow = effect(box);
        glow->setPicture(art(picks ? "res/pick_effect.png" : "res/mul_effect.png"));
        glow->setVisible(true);
        playSelfFrameAnimation(*glow, {.pattern = art(picks ? "effect/effect_pick/%d.png" : "effect/effect_mul/%d.png"),
                                       .count = kFeatureFrames,
                                       .fps = kFramesPerSecond,
                                       .end = FrameEnd::Hold});
        const Ref<Node> label = picks ? picksLabel(box) : mulLabel(box);
        label->setOpacity(0);
        label->setVisible(true);
        label->run(act::sequence(act::delay(kFeatureLabelDelay), act::fadeIn(kFeatureLabelFade)));
        root_->after(kFeatureRefresh, [this] { refreshLabels(); });
    }

    // Shows a result without a sound or an animation.
    void showStill(int box, Coins value) {
        closedBox(box)->setVisible(false);
        switch (resultOf(value)) {
        case BoxResult::Coins:
            openBox(box)->setVisible(true);
            winLabel(box)->setText(std::to_string(value));
            winLabel(box)->setVisible(true);
            break;
        case BoxResult::MorePicks:
        case BoxResult::Multiplier: {
            const bool picks = resultOf(value) == BoxResult::MorePicks;
            (picks ? picksLabel(box) : mulLabel(box))->setVisible(true);
            effect(box)->setPicture(art(picks ? "res/pick_effect.png" : "res/mul_effect.png"));
            effect(box)->setVisible(true);
            break;
        }
        }
    }

    // Each entry is the pair of box and value that showClickResult appended, read with indices
    // that start at 1. Numbers outside 1 to 24 are skipped, as they have neither controls nor an
    // entry in picked_.
    void resetWithInitialData() {
        for (const Value& pick : data["collect_items"]) {
            const int box = pick[1].asInt();
            if (box < 1 || box > kBoxes) continue;
            picked_[box] = true;
            showStill(box, pick[2].asInt64());
        }
    }

    // Both waits start after the running reveal. When the last pick was coins, the others begin to
    // show at 0.3 + 1 = 1.3 seconds and the collect stage follows at 5.3.
    void showAllResult(double reveal) {
        root_->after(reveal + kOthersAfter, [this] {
            revealOthers(kBoxes, root_->call([this](int box) { return picked_[box]; }), "left_items",
                         root_->call([this](int box, Coins value) {
                             root_->after(kOthersFadeAfter, [this, box, value] { revealDim(box, value); });
                         }));
        });
        root_->after(reveal + kCollectAfter, [this] { enterGameNextStage(); });
    }

    // showStill hides the closed box at once, so it is made visible again for its fade-out to be
    // seen while the contents fade in.
    void revealDim(int box, Coins value) {
        closedBox(box)->run(act::fadeOut(kOthersFade));
        showStill(box, value);
        closedBox(box)->setVisible(true);
        for (const Ref<Node>& shown :
             {openBox(box), Ref<Node>(winLabel(box)), picksLabel(box), mulLabel(box), Ref<Node>(effect(box))}) {
            // showStill has made visible just the parts that belong to this result, which is how
            // the loop knows which ones to dim.
            if (!shown->isVisible()) continue;
            shown->setColor(kDark);
            shown->setOpacity(0);
            shown->run(act::fadeIn(kOthersFade));
        }
    }

    void enterGameNextStage() { enterCollectStage(); }

    StagedSum initCollectData() const override { return sum_; }

    Ref<LayoutNode> startPanel_, game_;
    Ref<Clip> character_;
    // Indexed by box number from 1; true once the box has been opened by the player, in this
    // session or an earlier one.
    List<bool> picked_;
    // Fixed in initLayout before any pick, and handed unchanged to the collect stage.
    StagedSum sum_;
    bool picksOpen_ = false;
};

const RegisterBonusGame<BonusGameRavoReDazuv> registered{kThemeId};

}
