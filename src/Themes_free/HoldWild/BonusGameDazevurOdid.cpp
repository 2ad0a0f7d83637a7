/*
 * Plays a bonus of lantern rounds whose results stand in data beforehand; taps only uncover them.
 * Control goes from showStart to enterStartLanterns, enterRising and enterLions, and from there
 * back to enterStartLanterns for a further round or on to showCollect and collect. The place
 * reached is held in clicked_index, ten times the round plus a step, and is saved at each pick
 * together with the sum of multipliers, so that resumeBonusGame can find the right stage. The
 * stages share one layer and its timeline, and leave fades one out before the next begins.
 */
#include "Controllers/Bonus/BonusGame.h"
#include "Controllers/Header/HeaderControl.h"
#include "Model/Numbers.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/HoldWild/ThemeDazevurOdid.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Header/Header.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "core/Runtime.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"
#include "engine/particles/Particles.h"
#include "engine/widgets/Control.h"

#include <set>

namespace casino::dazevur_odid {
namespace {

constexpr int kGameZ = 1, kRaisedHeaderZ = 2, kLanternZ = 10, kTopBarZ = 29, kLions = 4, kStartLanterns = 3;
// Steps in the last digit of clicked_index: 1 to 5 count the lanterns caught, 6 means that a lion
// is picked, and 7 that a start lantern is picked but nothing caught yet. So 23 is round 2 with
// three caught. A round must hold no more than five lanterns, or its count would run into 6 and 7.
constexpr int kLionStep = 6, kStartPicked = 7, kCaughtTag = 1;
// Times are in seconds. Those over 60 match timeline frames, as 80 / 60.0 does for the start
// dialog's frames 0 to 80.
constexpr double kStartArmed = 80 / 60.0, kCloseAfter = 0.2, kOutFrames = 5 / 60.0, kBackFade = 0.15;
constexpr double kLanternsArmed = 0.5, kOthersAfter = 1.2, kStageLeaves = 3.2, kFade = 0.2, kShowFade = 0.4;
constexpr double kTimelineAfter = 1.7, kSpawnerAfter = 1 / 3.0, kRisingLeaves = 3;
constexpr double kSwell = 0.2, kSwellScale = 1.2, kLabelFlight = 0.4, kLabelArrived = 0.75, kLabelGone = 0.02;
constexpr double kCaughtGone = 1.2, kCaughtRise = 50, kLanternFade = 0.35, kSpeScale = 1.8;
constexpr double kLionsArmed = 0.5, kTagFade = 0.5, kLastWait = 1, kOtherWait = 2.5, kLionLeaves = 1.5,
                 kLionFade = 0.15;
constexpr double kCollectArmed = 1.5, kGameFade = 0.3, kDoneAfter = 0.4;
constexpr Color kGrey = Color::grey(128);
const Vec2 kTotalPoint{1050, 592};

/// The start dialog's node and what rises, by style.
struct Style {
    const char* startNode;
    List<int> kinds;
    const char* burst;
    const char* sound;
    double labelScale;
};

const Style& styleOf(int style) {
    static const Style kNormal{"node_start", {1, 2, 3, 4}, "lantern_burst", "w_speciallantern", 1};
    static const Style kGold{"node_start_spe", {5}, "gold_burst", "w_lanternwin", kSpeScale};
    // A style other than 2 gets the normal look.
    return style == 2 ? kGold : kNormal;
}

ThemeDazevurOdid& machineOf(Theme& theme) {
    // A cast to a reference throws std::bad_cast if the theme is of another class, instead of
    // giving null.
    return dynamic_cast<ThemeDazevurOdid&>(theme);
}

}

/// Rounds of lanterns: a start lantern tells how many rise to be caught, each caught one adds its multiplier, and a
/// lion tells whether another round follows. The win is the pool times the multipliers.
class BonusGameDazevurOdid final : public BonusGame {
public:
    using BonusGame::BonusGame;

    void enterBonusGame() override {
        stopMachineMusic();
        showStart();
    }

    // Finds the stage from the saved step. In a round of 4, 14 leads to the lions, 12 and 17 to
    // the rising lanterns, and 16, or 0 in a new game, to the start lanterns.
    void resumeBonusGame() override {
        stopMachineMusic();
        const int units = clicked() % 10;
        const Value round = data["items"][clicked() / 10];
        if (round.isList() && units == round.size()) return enterLions(true);
        if (units == 0 || units == kLionStep) return enterStartLanterns(true);
        enterRising(true);
    }

private:
    void init() override {
        style_ = data["chosen_idx"].asInt() + 1;
        // A resumed game already has both values, and they must not be reset.
        if (!data.has("clicked_index")) data.set("clicked_index", 0);
        if (!data.has("total_multiple")) data.set("total_multiple", 0);
        save();
        Owned<LayoutNode> made = create<LayoutNode>(theme->getPic("game/bonus_game"));
        // Taken before the layer is moved into its parent, which owns it from then on.
        layer_ = made;
        layer_->node->setScale(kArtScale);
        quor::exShadow(layer_->node);
        layer_->blockBackKey();
        // On the header's own layer, so that the header stays over the game.
        const Ref<Header> header = HeaderControl::getInstance().header;
        const Ref<Node> parent = header && header->parent() ? header->parent() : quor::scene();
        parent->addChild(std::move(made), kGameZ);
        // This is above kGameZ; collect puts the header back to 0.
        if (header) header->setZOrder(kRaisedHeaderZ);
        const Size screen = quor::winSize();
        for (const char* wide : {"bonus_bg", "g_background"}) {
            const Ref<Node> backdrop = layer_->node->descendant(wide);
            // Only whether there is a pad scale matters here, as its value is not used. With one
            // the backdrop is scaled both ways, without one only in width.
            if (const std::optional<double> pad = quor::padScaleY()) {
                backdrop->setScale(2 * screen.height / 450);
                backdrop->setY(backdrop->y() - (quor::winFixY() - 4));
            } else {
                backdrop->setScaleX(2 * screen.width / 800);
            }
        }
        // The stages start hidden, and each is shown by the method that enters it.
        for (const char* stage :
             {"node_start", "node_start_spe", "node_game_start", "node_game_choose", "node_game_lion", "node_collect"})
            layer_->setShown(stage, false);
        background()->setOpacity(0);
    }

    int clicked() const { return data["clicked_index"].asInt(); }
    int round() const { return clicked() / 10; }
    int rounds() const { return data["items"].size(); }
    Value roundList() const { return data["items"][round()]; }
    // An amount that cannot be read counts as 0, here and in win.
    Coins pool() const { return replyCoins(data["theme_jackpot_pool"], "jackpot pool").value_or(0); }
    Coins win() const { return replyCoins(data["bonus_value"], "bonus value").value_or(0); }
    Ref<Node> stage(std::string_view name) const { return layer_->node->descendant(name); }
    Ref<Node> background() const { return layer_->node->descendant("bonus_bg"); }

    void save() {
        // The lion of the last round ends the game: with 3 rounds, that is 36.
        if (clicked() == rounds() * 10 + kLionStep) data.set("end_game", true);
        saveBonus();
    }

    void stopMachineMusic() { theme->stopMusic(theme->ctl->freewin ? "s0" : "s4"); }

    // Runs next as soon as the node has faded and hides the node straight after, so next must not
    // show the same node again. The opacity goes back to 255 for the next time the node is shown.
    void leave(const Ref<Node>& node, double delay, double fade, Callback<> next) {
        layer_->runTimeLine(130, 135);
        node->after(delay, [node, fade, next] {
            node->setCascadeOpacity(true);
            node->run(act::sequence(act::fadeOut(fade), next, node->call([node] {
                node->setVisible(false);
                node->setOpacity(255);
            })));
        });
    }

    // The start dialog.

    void showStart() {
        const Ref<Node> start = stage(styleOf(style_).startNode);
        layer_->runTimeLine(0, 80);
        start->setVisible(true);
        start->descendant<Label>("label_coins")->setText("$" + moneyText(pool()));
        theme->playMusic("s2");
        const Ref<Control> button = start->descendant<Control>("Button_1");
        button->setTouchEnabled(false);
        start->after(
            kStartArmed,
            [this, start, button] {
                button->setTouchEnabled(true);
                button->onClick(start->call([this, start, button] {
                    // exchange returns the old value, so only the first tap gets past this.
                    if (std::exchange(startLeft_, true)) return;
                    button->setTouchEnabled(false);
                    quor::playMusic("game2");
                    start->after(kCloseAfter, [this, start] {
                        layer_->runTimeLine(130, 135);
                        start->after(kOutFrames, [this, start] {
                            background()->run(act::fadeIn(kBackFade));
                            start->setVisible(false);
                            enterStartLanterns(false);
                        });
                    });
                }));
            },
            button);
    }

    // The three start lanterns: the pick tells how many lanterns rise in the round.

    Ref<Node> startLantern(int number) const {
        return stage("node_game_start")->descendant(fmt::format("btn_{}", number));
    }

    // recovery is true when a resumed game begins here. The background is then still at opacity 0,
    // because showStart, which otherwise leads to its fading in, has not run.
    void enterStartLanterns(bool recovery) {
        theme->playMusic("s5", false, true);
        if (recovery) background()->run(act::fadeIn(kBackFade));
        const Ref<Node> node = stage("node_game_start");
        node->setVisible(true);
        for (int number : range(1, kStartLanterns)) {
            const Ref<Node> lantern = startLantern(number);
            for (const char* part : {"grey", "sp_value", "picks"})
                lantern->child(part)->setOpacity(0);
            // showPicks may have put the grey picture here in the round before.
            lantern->child<Sprite>("picks")->setPicture(theme->getPic("game/picks.png"));
            const Ref<Control> button = lantern.as<Control>();
            button->setTouchEnabled(false);
        }
        layer_->runTimeLine(0, 20);
        startPicked_ = false;
        node->after(kLanternsArmed, [this] {
            for (int number : range(1, kStartLanterns)) {
                const Ref<Control> button = startLantern(number).as<Control>();
                button->setTouchEnabled(true);
                button->onClick(button->call([this, number] { pickStartLantern(number); }));
            }
        });
    }

    void pickStartLantern(int number) {
        if (std::exchange(startPicked_, true)) return;
        for (int each : range(1, kStartLanterns))
            startLantern(each).as<Control>()->setTouchEnabled(false);
        // The first round goes from 0 to 17, the second from 16 to 27. This is set before
        // roundList is read, which would otherwise give the round before, and saved before the
        // show, so that a game left now comes back to the rising lanterns.
        data.set("clicked_index", (round() + 1) * 10 + kStartPicked);
        save();
        const int picks = roundList().size();
        const Ref<Node> tapped = startLantern(number);
        showPicks(tapped, picks, false);
        addThemeClip(*theme, tapped, "lantern_burst", {.scale = 1});
        theme->playMusic("w_lanternclick");
        // A round of another length than 3 to 5 shows the nearest, and the other two beside it.
        List<int> others;
        // For 4 picks the others are 3 and 5; for 7, shown as 5, they are 3 and 4.
        for (int count : {3, 4, 5})
            if (count != std::clamp(picks, 3, 5) && others.size() < 2) others.push(count);
        // A coin toss, so that the smaller number is not always on the first of the two lanterns
        // left.
        if (rng().between(0, 1) == 1) std::swap(others[1], others[2]);
        const Ref<Node> node = stage("node_game_start");
        node->after(kOthersAfter, [this, number, others] {
            int next = 1;
            for (int each : range(1, kStartLanterns))
                if (each != number) {
                    const Ref<Node> lantern = startLantern(each);
                    lantern->child("grey")->run(act::fadeIn(kShowFade));
                    showPicks(lantern, others[next++], true);
                }
        });
        // The next stage starts 3.6 s after the tap: 3.2 here, then 0.2 of delay and 0.2 of fade
        // in leave.
        node->after(kStageLeaves, [this, node] { leave(node, kFade, kFade, call([this] { enterRising(false); })); });
    }

    void showPicks(const Ref<Node>& lantern, int picks, bool grey) {
        const int shown = std::clamp(picks, 3, 5);
        const std::string value =
            grey ? fmt::format("game/glim_{}_grey.png", shown) : fmt::format("game/glim_{}.png", shown);
        lantern->child<Sprite>("sp_value")->setPicture(theme->getPic(value));
        lantern->child<Sprite>("picks")->setPicture(theme->getPic(grey ? "game/picks_grey.png" : "game/picks.png"));
        lantern->child("sp_value")->run(act::fadeIn(kShowFade));
        lantern->child("picks")->run(act::fadeIn(kShowFade));
    }

    // The rising lanterns.

    int units() const { return clicked() % 10; }
    int picksLeft() const { return roundList().size() - units(); }

    void enterRising(bool recovery) {
        const Ref<Node> node = stage("node_game_choose");
        node->setVisible(true);
        if (recovery) background()->run(act::fadeIn(kBackFade));
        // 17 becomes 10, or picksLeft would give 4 - 7 = -3 in a round of 4. The change is not
        // saved here: a stored 10 would bring a resumed game back to the start lanterns, where the
        // next pick would skip to round 2.
        if (units() == kStartPicked) data.set("clicked_index", clicked() - kStartPicked);
        ending_ = false;
        refreshTop();
        node->child("top")->setZOrder(kTopBarZ);
        for ([[maybe_unused]] int system : range(1, 3))
            addThemeParticles(*theme, background(), "partical/fly_lanterns");
        node->after(kTimelineAfter, [this, node] {
            layer_->runTimeLine(0, 20);
            node->after(kSpawnerAfter, [this, node] { startSpawner(node); });
        });
    }

    void refreshTop() {
        const Ref<Node> top = stage("node_game_choose")->child("top");
        top->descendant<Label>("picks_left")->setText(std::to_string(picksLeft()));
        top->descendant<Label>("total_win")->setText(fmt::format("X{}", data["total_multiple"].asInt()));
    }

    void startSpawner(const Ref<Node>& node) {
        // Drawn once a round, from 1.5 to 2.5 s; the first lantern waits that long as well.
        const double interval = rng().between(15, 25) / 10.0;
        spawner_ =
            node->run(act::forever(act::sequence(act::delay(interval), node->call([this, node] { spawn(node); }))));
    }

    void spawn(const Ref<Node>& node) {
        double x = rng().between(100, 1180);
        // For the very first lantern previous is x itself, so the loop draws again at least once.
        // The range is 1080 wide, so from any point in it there are places 350 or more away.
        const double previous = lastX_.value_or(x);
        while (std::abs(x - previous) < 350)
            x = rng().between(100, 1180);
        lastX_ = x;
        const List<int>& kinds = styleOf(style_).kinds;
        const int kind = kinds[rng().between(1, kinds.size())];
        const auto lantern = node->add<Layout>({.position = {x, -100}, .z = kLanternZ},
                                               theme->getPic(fmt::format("game/lantern_{}", kind)));
        const Ref<Node> button = lantern->descendant("bg_btn");
        button->child("multiple")->setVisible(false);
        if (kind == 1 || kind == 4 || kind == 5)
            addThemeClip(*theme, button, fmt::format("lantern_{}", kind), {.scale = 1, .end = ClipEnd::Loop});
        // The way from -100 to 900 takes 5 to 7 s. A lantern that is not caught then fades and
        // removes itself, and costs no pick.
        const double rise = rng().between(50, 70) / 10.0;
        lantern->run(act::sequence(act::moveTo(rise, {x, 900}), act::fadeOut(kLanternFade), act::removeSelf()));
        const Ref<Control> control = button.as<Control>();
        control->onClick(lantern->call([this, lantern, control] { catchLantern(lantern, control); }));
    }

    void catchLantern(const Ref<Layout>& lantern, const Ref<Control>& control) {
        // ending_ keeps lanterns still in the air from being caught once the round's list is used
        // up; the tag keeps one lantern from being caught twice.
        if (ending_ || lantern->tag() == kCaughtTag) return;
        lantern->setTag(kCaughtTag);
        control->setTouchEnabled(false);
        // Multipliers are taken in the order of the list, whichever lantern is tapped. In a round
        // of 2, 3 and 5 that stands at 12, the next catch adds 5, moves on to 13 and ends the
        // round.
        const int next = units() + 1;
        const int multiplier = roundList()[next].asInt();
        ending_ = next >= static_cast<int>(roundList().size());
        // Both values change before the one save, so that a resumed game neither loses a
        // multiplier nor adds it twice.
        data.set("total_multiple", data["total_multiple"].asInt() + multiplier);
        data.set("clicked_index", clicked() + 1);
        save();
        // The total changes only when the multiplier's label reaches it.
        stage("node_game_choose")->child("top")->descendant<Label>("picks_left")->setText(std::to_string(picksLeft()));
        // Ends the rise, which would otherwise carry the lantern on and remove it at the top.
        lantern->stopAllActions();
        const Style& look = styleOf(style_);
        const Ref<Node> marker = lantern->descendant("multiple");
        addThemeClip(*theme, marker, look.burst, {.scale = 1});
        theme->playMusic(look.sound);
        flyMultiplier(marker, multiplier);
        lantern->run(act::sequence(act::delay(kCaughtGone),
                                   act::spawn(act::moveBy(kLanternFade, {0, kCaughtRise}), act::fadeOut(kLanternFade)),
                                   act::removeSelf()));
        if (ending_) {
            spawner_.stop();
            const Ref<Node> node = stage("node_game_choose");
            // Leaves time for the last label, which takes 0.2 + 0.2 + 0.4 + 0.02 = 0.82 s to reach
            // the total and go.
            node->after(kRisingLeaves,
                        [this, node] { leave(node, kFade, kFade, call([this] { enterLions(false); })); });
        }
    }

    void flyMultiplier(const Ref<Node>& marker, int multiplier) {
        const Ref<Node> node = stage("node_game_choose");
        // The label is added to the stage and not to the lantern, so the lantern's fading and
        // removal do not touch it. In the gold style it swells from 1.8 to 2.16 and arrives at
        // 1.35.
        const Vec2 from = pointIn(*node, *marker, {});
        const double scale = styleOf(style_).labelScale;
        const auto label = node->add<Label>({.position = from, .scale = scale, .z = kTopBarZ + 1},
                                            fmt::format("X{}", multiplier), Font{theme->getPic("game/ziti_02.fnt")});
        const auto trail = addThemeParticles(*theme, label, "partical/lantern_trail");
        trail->setAttached(false);
        label->run(act::sequence(
            act::scaleTo(kSwell, scale * kSwellScale), act::scaleTo(kSwell, scale),
            act::spawn(act::moveTo(kLabelFlight, kTotalPoint), act::scaleTo(kLabelFlight, scale * kLabelArrived)),
            act::fadeOut(kLabelGone), call([this] {
                const Ref<Node> top = stage("node_game_choose")->child("top");
                addThemeClip(*theme, top, "lantern_burst", {.scale = 1});
                // The sum is read from data, so with two labels in flight the first to arrive
                // already shows both multipliers.
                refreshTop();
            }),
            act::removeSelf()));
    }

    // The lions: play again, or the end.

    Ref<Node> lion(int number) const { return stage("node_game_lion")->descendant(fmt::format("lion_{}", number)); }

    void enterLions(bool recovery) {
        const Ref<Node> node = stage("node_game_lion");
        node->setVisible(true);
        for (int number : range(1, kLions)) {
            const Ref<Node> each = lion(number);
            each->child("tag")->setOpacity(0);
            // pickLion leaves the tags of the lions that were not picked grey.
            each->child("tag")->setColor(Color::white());
            each->child("grey")->setOpacity(0);
            each.as<Control>()->setTouchEnabled(false);
        }
        node->descendant<Label>("total_win")->setText(fmt::format("X{}", data["total_multiple"].asInt()));
        if (recovery) background()->run(act::fadeIn(kBackFade));
        layer_->runTimeLine(0, 20);
        lionPicked_ = false;
        node->after(kLionsArmed, [this] {
            // The number of rounds settles the outcome, not the lion that is tapped.
            const bool last = round() >= rounds();
            for (int number : range(1, kLions)) {
                const Ref<Control> button = lion(number).as<Control>();
                button->setTouchEnabled(true);
                button->onClick(button->call([this, number, last] { pickLion(number, last); }));
            }
        });
    }

    void pickLion(int number, bool last) {
        if (std::exchange(lionPicked_, true)) return;
        for (int each : range(1, kLions))
            lion(each).as<Control>()->setTouchEnabled(false);
        data.set("clicked_index", round() * 10 + kLionStep);
        save();
        List<int> others;
        for (int each : range(1, kLions))
            if (each != number) others.push(each);
        // Each is removed as it is drawn, so a and b are two different lions, and neither is the
        // tapped one.
        const int a = others.removeAt(rng().between(1, others.size()));
        const int b = others.removeAt(rng().between(1, others.size()));
        for (int each : range(1, kLions))
            tag(each, false);
        // There are two tags of each kind either way: in the last round a and b say play again,
        // otherwise a and the tapped lion do.
        tag(a, true);
        if (last) {
            tag(b, true);
            theme->playMusic("w_endgame");
        } else {
            tag(number, true);
            theme->playMusic("w_playagain");
            const Ref<Node> tapped = lion(number);
            // With cascading off, opacity 0 hides the lion's own picture but not its children,
            // which hold the clip and the tag.
            tapped->setCascadeOpacity(false);
            tapped->setOpacity(0);
            addThemeClip(*theme, tapped->child("lion_ani_node"), fmt::format("lion_{}", number),
                         {.scale = 1, .end = ClipEnd::Hold});
        }
        lion(number)->child("tag")->run(act::fadeIn(kTagFade));
        const double wait = last ? kLastWait : kOtherWait;
        const Ref<Node> node = stage("node_game_lion");
        node->after(wait, [this, number] {
            for (int each : range(1, kLions))
                if (each != number) {
                    const Ref<Node> shown = lion(each)->child("tag");
                    shown->setOpacity(255);
                    shown->setColor(kGrey);
                    lion(each)->child("grey")->setOpacity(255);
                }
        });
        node->after(wait + kLionLeaves, [this, node, last] {
            leave(node, kOutFrames, kLionFade, call([this, last] {
                      // Brings back the hidden lion and clears its clip, as the same nodes serve
                      // the next round.
                      for (int each : range(1, kLions)) {
                          lion(each)->setOpacity(255);
                          lion(each)->child("lion_ani_node")->removeAllChildren();
                      }
                      if (!last) return enterStartLanterns(false);
                      background()->run(act::fadeOut(kFade));
                      showCollect();
                  }));
        });
    }

    void tag(int number, bool playAgain) {
        lion(number)->child<Sprite>("tag")->setPicture(
            theme->getPic(playAgain ? "game/bonus_res/playagain_nor.png" : "game/bonus_res/gameover_nor.png"));
    }

    // The collect.

    void showCollect() {
        theme->stopMusic("s5");
        theme->playMusic("s2");
        machineOf(*theme).resetJackpotBar(style_ == 2);
        const Ref<Node> node = stage("node_collect");
        node->descendant<Label>("label_coins")->setText("$" + moneyText(win()));
        // The win is read from bonus_value and not worked out here, so the sum shown holds only if
        // the caught multipliers agree with it.
        node->descendant<Label>("label_count")
            ->setText(fmt::format("{} X {} = {}", moneyText(pool()), data["total_multiple"].asInt(), moneyText(win())));
        node->setVisible(true);
        layer_->runTimeLine(0, 90);
        const Ref<Control> button = node->descendant<Control>("btn_collect");
        button->setTouchEnabled(false);
        node->after(kCollectArmed, [this, node, button] {
            button->setTouchEnabled(true);
            button->onClick(node->call([this, button] { collect(button); }));
        });
    }

    void collect(const Ref<Control>& button) {
        if (std::exchange(collected_, true)) return;
        button->setTouchEnabled(false);
        const Coins coins = win();
        // The result is used as the time the coins need, and the layer starts to fade only after
        // it.
        const double flight = ctl->collectFinalCoins(quor::scene(), button->worldPosition(), coins);
        layer_->after(flight, [this, coins] {
            layer_->node->setCascadeOpacity(true);
            layer_->node->run(act::fadeOut(kGameFade));
            // 0.4 s outlasts the fade of 0.3 s, so the layer is already invisible when the game
            // finishes.
            layer_->after(kDoneAfter, [this, coins] {
                finish(coins);
                theme->playMusic(theme->ctl->freewin ? "s0" : "s4", false, true);
                if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(0);
                layer_->removeFromParent();
            });
        });
    }

    Ref<LayoutNode> layer_;
    int style_ = 1;
    // ending_ closes a round to further catches, and the others let one tap through. startPicked_,
    // ending_ and lionPicked_ are cleared as their stage is entered; startLeft_ and collected_
    // stay set, as their dialogs come once.
    bool startLeft_ = false, startPicked_ = false, ending_ = false, lionPicked_ = false, collected_ = false;
    std::optional<double> lastX_;
    // Kept so that catchLantern can stop the spawning at the round's last catch.
    ActionHandle spawner_;
};

const RegisterBonusGame<BonusGameDazevurOdid> registeredBonus{kThemeId};

}
