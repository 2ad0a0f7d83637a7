// The wheel of the free game: a main wheel of sixteen segments, a multiplier wheel that rises for its segments, and
// the board that pays each prize.

#include "Controllers/Header/HeaderControl.h"
#include "Model/Amounts.h"
#include "Model/Numbers.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/FireIce/FireIce.h"
#include "Themes_free/features/PrizeWheel.h"
#include "UI/Header/Header.h"
#include "UI/common/LayoutNode.h"
#include "Utils/CoinFlight.h"
#include "Utils/Effects.h"
#include "Utils/Screens.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"

namespace casino::fire_ice {
namespace {

constexpr int kWheelZ = 1, kHeaderZ = 2;
constexpr double kFullTurns = 7;
constexpr FrameSpan kOpening{0, 60}, kBoardOpen{0, 90}, kBoardClose{100, 105};
constexpr double kArmAfter = 0.3, kPillarFade = 0.3;
constexpr double kMainPause = 80.0 / 60, kMultiplierPause = 110.0 / 60, kReadyAgain = 1;
constexpr double kMultiplierSpinAfter = 2, kMoveTime = 0.3, kMarkFade = 0.3;
constexpr double kBoardHideAfter = 0.25, kCollectLock = 4;
constexpr double kExitWait = 0.5, kExitFade = 0.4;
constexpr double kPointerPeriod = 3.5, kLightStart = 2, kMainLightPeriod = 6, kSmallLightPeriod = 5;
constexpr double kBonusWheelPeriod = 6, kButtonPeriod = 5, kPulse = 1;
constexpr Vec2 kSmallHighlight{1.5, 20};
constexpr Vec2 kPayFrom{400, 93.75};
// The next number up is taken too: the pulse runs under 7321 and the repeating idle clip under
// 7322, so showSpinBtnEnd can stop each without touching other actions on the button.
constexpr int kPulseTag = 7321;
constexpr Color kDimmed = Color::grey(128);

struct Place {
    Vec2 raised, lowered;
};
constexpr Place kMultiplierWheel{{640, 338}, {640, -105}};
constexpr Place kDecoration{{640, 343}, {640, -100}};
// These heights matter only where the rules leave `markFades` off; otherwise the mark fades in
// place and never moves.
constexpr Vec2 kMarkRaised{640, 500.3};
constexpr Vec2 kFireMarkLowered{640, 57.3}, kIceMarkLowered{640, 93};

// Both wheels share one motion and differ only in segment count, so a change to the timing here
// alters the main and the multiplier spin alike.
WheelLook wheelLook(int segments) {
    return {.segments = segments,
            .spin = {.motion = WheelMotion::EaseOutCreep,
                     .fullTurns = static_cast<int>(kFullTurns),
                     .seconds = 6.5,
                     .creep = 1,
                     .creepSeconds = 0.5}};
}

enum class BoardKind { Plain = 1, Prize = 2, Multiplied = 3 };

}

// Plays out a reply that already holds every result. Each tap on the spin button takes the next
// stop from the list: a prize segment opens the board, a multiplier segment raises the second
// wheel, which takes a further stop before its board, and a free-spin segment closes the wheel.
// Collecting sends the coins off, hides the board and frees the button for the next tap.
class FreeGameWheel final : public LayoutNode {
public:
    // The base class is built first and reads `reply` while it is still whole; only then is it
    // moved into `data`, which the later members read.
    FreeGameWheel(FireIceMachine& machine, Value reply, Callback<> done)
        : LayoutNode(machine.getPic(
              fmt::format("game/zhuanpan_{}", elementName(elementOf(reply["game_type"].asInt(), machine.rules()))))),
          data(std::move(reply)), theme(machine), callback(std::move(done)),
          style(elementOf(data["game_type"].asInt(), machine.rules())), stops_(data["bonus_item_list"]) {}

    // Needs the controls bound by loadControls, since enterStage uses `gameNode` at once.
    void enterFreeGame() {
        quor::stopMusic();
        enterStage();
    }

private:
    void loadControls() override {
        blockBackKey();
        // Not raised on a taller screen, unlike its collect board: the multiplier wheel waits below the bottom edge.
        node->setPosition({0, 0});
        node->setScale(kArtScale);
        // Beside the header, which stays above the wheel.
        const Ref<Header> header = HeaderControl::getInstance().header;
        if (header) header->setZOrder(kHeaderZ);
        // Z orders compare only between siblings, so the wheel joins the header's own parent; the
        // scene serves when there is no header or it has no parent.
        const Ref<Node> parent = header && header->parent() ? header->parent() : quor::scene();
        parent->addChild(*this, kWheelZ);
        initGameDialog();
        initCollectDialog();
        quor::exShadow(node);
    }

    void initGameDialog() {
        gameNode = control("node_game");
        wheel_main = control("wheel_main");
        wheel_multiple = control("wheel_multiple");
        spin_main = control<Control>("spin_main");
        control("shadow")->setOpacity(0);
        gameNode->setVisible(false);
        // The pillars start transparent and enterStage fades them in. A layout may lack some of
        // them, hence the check on each.
        for (int pillar = 1; pillar <= 4; ++pillar)
            if (const Ref<Node> found = findControl(fmt::format("pillar_{}", pillar))) found->setOpacity(0);
        mainWheel_ = create<PrizeWheel>(wheelLook(kMainSegments), wheel_main);
        smallWheel_ = create<PrizeWheel>(wheelLook(kMultiplierSegments), wheel_multiple);
        // Segments count from 1 here, both as node names and as indexes into the list; a lock
        // shows only where its entry is 1.
        const Value locks = data["lock_list"];
        for (int segment = 1; segment <= kMainSegments; ++segment)
            if (const Ref<Node> lock = wheel_main->findChild(std::to_string(segment)))
                lock->setVisible(locks[segment].asInt() == 1);
        showPointAni();
        // Until this delay has passed both light clips are null, which is why the stop and resume
        // methods test them first.
        after(kLightStart, [this] {
            showWheelLight();
            showMWheelLight();
        });
        showBgEffect();
    }

    void showBgEffect() {
        if (!theme->rules().backgroundEffect) return;
        addThemeClip(*theme, control("fs_firea"), style == Element::Fire ? "xiaohuomiao" : "xiaobingshuang",
                     {.end = ClipEnd::Loop});
    }

    // Builds the board once, hidden, with both panels wired to the same handler. What a tap does
    // is decided later by the action that showCollectBoard stores. The vertical offset is divided
    // by `kArtScale` because the parent node is already scaled by it.
    void initCollectDialog() {
        collect =
            node->add<Layout>({.position = {0, quor::winFixY() / kArtScale}, .z = 10}, theme->getPic("game/collect"));
        quor::exShadow(collect);
        collect_node = collect->descendant("root");
        collect->setVisible(false);
        for (const char* panel : {"node_collect", "node_collect_spe"}) {
            const Ref<Node> found = collect->descendant(panel);
            found->setVisible(false);
            // Each panel carries a picture for either element; the one that does not belong to
            // this wheel's style is hidden.
            found->descendant(style == Element::Fire ? "tb_ji" : "tb_jf")->setVisible(false);
            const Ref<Control> button = found->descendant<Control>("btn_collect");
            quor::addBtnEvent(button, call([this, button] {
                                  // The first tap disables the button for four seconds, so a quick
                                  // second tap cannot pay again. The next board enables it earlier
                                  // if it opens within that time.
                                  if (!button->isTouchEnabled()) return;
                                  button->setTouchEnabled(false);
                                  button->after(kCollectLock, [button] { button->setTouchEnabled(true); });
                                  // Taking the action empties the slot, so one opened board can
                                  // run its collection only once.
                                  if (const Callback<> action = collectAction_.take()) action();
                                  refreshJackPotValue(collectCount_);
                              }));
        }
    }

    // Stages.

    void enterStage() {
        theme->playMusic("s5");
        gameNode->setVisible(true);
        runTimeLine(kOpening.first, kOpening.last);
        theme->playMusic("w_wheelopen");
        for (int pillar = 1; pillar <= 4; ++pillar)
            if (const Ref<Node> found = findControl(fmt::format("pillar_{}", pillar)))
                found->run(act::fadeIn(kPillarFade));
        // The click handler is attached only now, so a tap during the first 0.3 seconds of the
        // opening starts nothing.
        after(kArmAfter, [this] { initEvent(); });
    }

    void initEvent() {
        quor::addBtnEvent(spin_main, call([this] { onSpin(); }));
        showSpinBtnStart();
        showBonusWheelAni();
    }

    void exitStage() {
        // The flag lets only the first call through, so the closing sequence and the callback
        // cannot run twice.
        if (std::exchange(exiting_, true)) return;
        gameNode->run(act::sequence(act::delay(kExitWait), act::fadeOut(kExitFade), gameNode->call([this] {
            gameNode->setVisible(false);
            theme->stopMusic("s5");
            theme->playMusic("s4");
            // The wheel has been faded for 0.9 seconds in total when the caller is told. Removal
            // comes last, after everything that still uses the members.
            if (const Callback<> done = callback.take()) done();
            removeFromParent();
        })));
    }

    // Reading the reply.

    std::optional<int> getIndex() { return stops_.next(); }
    // Two cursors walk the same prize list: this one moves when a board opens, getPrice when it is
    // collected. Each board must move both once, or the coins paid would differ from the amount
    // shown. Both step before reading, so the first board shows and pays entry 1.
    Coins getShowPrice() { return prizeAt(++price_show_index); }
    Coins getPrice() { return prizeAt(++price_index); }
    // An entry that cannot be read as coins counts as 0, so the round goes on without a prize.
    Coins prizeAt(int index) const { return replyCoins(data["bonus_win_list"][index], "wheel prize").value_or(0); }

    // The main spin.

    void onSpin() {
        // A live button is not enough to spin: this also refuses taps while a wheel turns, a board
        // is open or the wheel is closing.
        if (spinning_ || boardOpen_ || exiting_) return;
        stopWheelLight();
        showWheelBlick();
        theme->playMusic("w_wheelclick");
        const std::optional<int> stop = getIndex();
        // A list that ran out before its free-spin stop: close with what the boards have paid.
        if (!stop || *stop < 1 || *stop > kMainSegments) return endWithFreeSpins();
        // Kept for onMainStop, which looks up the segment; the range check above makes that lookup
        // valid.
        cache_main_index = *stop;
        spinning_ = true;
        setButtonLive(false);
        showSpinBtnEnd();
        theme->playMusic("w_wheelspin");
        mainWheel_->spin(*stop, call([this] { onMainStop(); }));
    }

    void onMainStop() {
        theme->stopMusic("w_wheelspin");
        // Stops count from 1 and the table from 0, so stop 16 reads entry 15.
        const Segment segment = wheelSegments(data["game_type"].asInt())[cache_main_index - 1];
        showWheelPriceBig();
        if (segment.kind == SegmentKind::Multiplier) theme->playMusic("w_specialbonus");
        // Waits about 1.33 seconds so the highlight can be seen before the result takes over.
        after(kMainPause, [this, segment] {
            switch (segment.kind) {
            // Returning here skips the timer below, so the button does not start pulsing on a
            // wheel that is about to leave.
            case SegmentKind::FreeSpins: return endWithFreeSpins();
            case SegmentKind::Prize:
                showCollectBoard(BoardKind::Prize, segment.count, 1, getShowPrice());
                // The button looks live behind the board, but `boardOpen_` and `spinning_` still
                // hold back a spin until the board is gone.
                setButtonLive(true);
                break;
            case SegmentKind::Multiplier: startMultiplier(segment.count); break;
            }
            // Runs for a prize and a multiplier alike, one second after the result is handled; it
            // restarts the look of the button, not its touch.
            after(kReadyAgain, [this] {
                if (!exiting_) showSpinBtnStart();
            });
        });
    }

    void endWithFreeSpins() {
        // Hands the free spins to the controller before the exit begins, so they are set when the
        // callback runs.
        if (theme->ctl->rets) theme->ctl->rets.set("free_spins", data["free_spins"]);
        theme->stopMusic("s3");
        exitStage();
    }

    // The multiplier wheel.

    void startMultiplier(int count) {
        stopMWheelLight();
        wheelMoveTo(true);
        // The second wheel needs no tap. It rises in 0.3 seconds and spins by itself once two
        // seconds have passed.
        after(kMultiplierSpinAfter, [this, count] {
            theme->playMusic("wh_spin_click");
            const std::optional<int> stop = getIndex();
            // Multiplier stops share the list with the main ones but are numbered above a base:
            // base + 3 means segment 3. A missing stop counts as 0, and anything outside the
            // wheel's range ends the round.
            const int segment = stop.value_or(0) - kMultiplierStopBase;
            if (segment < 1 || segment > kMultiplierSegments) return endWithFreeSpins();
            cache_multiple_index = segment;
            theme->playMusic("w_wheelspin");
            smallWheel_->spin(segment, call([this, count, segment] {
                                  theme->stopMusic("w_wheelspin");
                                  showWheelPriceSmall();
                                  after(kMultiplierPause, [this, count, segment] {
                                      // The multiplier is only displayed. The price comes from the
                                      // reply as it stands and is not multiplied here.
                                      showCollectBoard(BoardKind::Multiplied, count, multiplierValues[segment - 1],
                                                       getShowPrice());
                                      setButtonLive(true);
                                  });
                              }));
        });
    }

    // Moves the wheel and its decoration together so they stay aligned, and clears the mark out of
    // the way or brings it back.
    void wheelMoveTo(bool up) {
        theme->playMusic(up ? "w_wheelopen" : "w_wheelclose");
        wheel_multiple->run(act::moveTo(kMoveTime, up ? kMultiplierWheel.raised : kMultiplierWheel.lowered));
        control("bonus_wheel")->run(act::moveTo(kMoveTime, up ? kDecoration.raised : kDecoration.lowered));
        const Ref<Node> mark = control("fs_fireb");
        if (theme->rules().markFades) {
            mark->run(up ? act::fadeOut(kMarkFade) : act::fadeIn(kMarkFade));
        } else {
            const Vec2 lowered = style == Element::Fire ? kFireMarkLowered : kIceMarkLowered;
            mark->run(act::moveTo(kMoveTime, up ? kMarkRaised : lowered));
        }
    }

    // The prize board.

    void showCollectBoard(BoardKind kind, int count, int multiplier, Coins price) {
        // Set first, so no spin can start from here until hideCollectBoard clears it.
        boardOpen_ = true;
        collect->setVisible(true);
        quor::stopMusic();
        const bool multiplied = kind == BoardKind::Multiplied;
        const Ref<Node> panel = collect->descendant(multiplied ? "node_collect_spe" : "node_collect");
        // Both panels live on one board, so the other has to be hidden in case the previous prize
        // was of the other kind.
        collect->descendant(multiplied ? "node_collect" : "node_collect_spe")->setVisible(false);
        panel->setVisible(true);
        panel->descendant<Label>("label_coins")->setText(prizeText(price));
        panel->descendant<Label>("label_count")->setText(std::to_string(count));
        if (multiplied) panel->descendant<Label>("label_multiple")->setText(fmt::format("X{}", multiplier));
        // The tap on the previous board may have left this button disabled.
        panel->descendant<Control>("btn_collect")->setTouchEnabled(true);
        collectAction_ = call([this, multiplied] { multiplied ? collectMultiplied() : collectPrize(); });
        collectCount_ = count;
        showCollectAni();
        theme->playMusic("jp");
    }

    // The flight's length sets the delay, so the board stays up until the coins have flown.
    void collectPrize() {
        const double flight = showFlyCoins();
        theme->stopMusic("s3");
        after(flight, [this] {
            hideCollectBoard();
            theme->playMusic("s5");
        });
    }

    // As for a plain prize, but the multiplier wheel also sinks back, ready to rise for a later
    // segment.
    void collectMultiplied() {
        const double flight = showFlyCoinsByBonus();
        theme->stopMusic("s3");
        after(flight, [this] {
            theme->playMusic("s5");
            hideCollectBoard();
            wheelMoveTo(false);
        });
    }

    void showCollectAni() { collect->play(kBoardOpen.first, kBoardOpen.last); }
    void hideCollectAni() { collect->play(kBoardClose.first, kBoardClose.last); }

    void hideCollectBoard() {
        hideCollectAni();
        // The closing frames need a moment before the board is hidden. Both flags fall together
        // here, and this is the only place `spinning_` is cleared, so every spin that leads to a
        // board must end through this method.
        after(kBoardHideAfter, [this] {
            collect->setVisible(false);
            boardOpen_ = false;
            spinning_ = false;
        });
        resumeWheelLight();
        resumeMWheelLight();
    }

    double showFlyCoins() {
        // Moves the pay cursor, so call this once for each board.
        const Coins price = getPrice();
        const Vec2 from = quor::scene()->toWorld(kPayFrom + Vec2{quor::winFixX(), quor::winFixY()});
        return quor::flyCoinsFrom(from, quor::scene(), price);
    }
    double showFlyCoinsByBonus() { return showFlyCoins(); }

    // Sets the jackpot label for the count just collected to the current total bet times its
    // tier's multiplier. Tiers count from 1: tier 2 reads entry 1 of both the multipliers and the
    // labels. A count without a tier changes nothing.
    void refreshJackPotValue(int count) {
        const std::optional<int> tier = tierOfCount(count);
        if (!tier) return;
        const Coins value = timesCoins(theme->ctl->getCurTotalBet(), tierMultipliers[*tier - 1]);
        theme->labels(style)[*tier - 1].rollByValue(value, false);
    }

    // Looks.

    void setButtonLive(bool live) {
        spin_main->setTouchEnabled(live);
        spin_main->setColor(live ? Color::white() : kDimmed);
    }

    void showSpinBtnStart() {
        // Clears the earlier pulse and clip first, so repeated calls do not stack them.
        showSpinBtnEnd();
        const Vec2 centre{spin_main->size().width / 2, spin_main->size().height / 2};
        // Remembers the newest clip, so showSpinBtnEnd can remove it.
        const auto idle = [this, centre] {
            buttonLook_ = addThemeClip(*theme, spin_main, "anniu", {.position = centre, .z = 1, .scale = 1});
        };
        idle();
        spin_main->run(act::forever(act::sequence(act::scaleTo(kPulse, 1.1), act::scaleTo(kPulse, 0.9))), kPulseTag);
        spin_main->run(act::forever(act::sequence(act::delay(kButtonPeriod), spin_main->call(idle))), kPulseTag + 1);
    }

    void showSpinBtnEnd() {
        spin_main->stopActionsByTag(kPulseTag);
        spin_main->stopActionsByTag(kPulseTag + 1);
        if (buttonLook_) buttonLook_->removeFromParent();
        spin_main->run(act::scaleTo(0.4, 1));
    }

    void showPointAni() {
        const Ref<Node> pointer = control("diamond");
        const auto play = [this, pointer] { addThemeClip(*theme, pointer, "zhizhen", {.scale = 1}); };
        play();
        pointer->run(act::forever(act::sequence(act::delay(kPointerPeriod), pointer->call(play))));
    }

    void showWheelLight() {
        guang_skeleton =
            addThemeClip(*theme, control("light_main"), "zhuanlun_guoguang", {.scale = 1, .end = ClipEnd::Hold});
        // The clip holds its last frame when it ends; every six seconds it is reset and played
        // again.
        guang_skeleton->run(act::forever(act::sequence(act::delay(kMainLightPeriod), guang_skeleton->call([this] {
            guang_skeleton->setToSetupPose();
            guang_skeleton->play("animation");
        }))));
    }
    void stopWheelLight() {
        if (!guang_skeleton) return;
        // Returns to the setup pose before freezing, so no half-finished gleam stays on the wheel
        // during the spin.
        guang_skeleton->setToSetupPose();
        guang_skeleton->setTimeScale(0);
    }
    void resumeWheelLight() {
        if (!guang_skeleton) return;
        guang_skeleton->setToSetupPose();
        guang_skeleton->setTimeScale(1);
    }

    void showMWheelLight() {
        mguang_skeleton = addThemeClip(*theme, control("light_multiple"), "xiaozhuanlun_xingguang",
                                       {.scale = 1, .end = ClipEnd::Hold});
        mguang_skeleton->run(act::forever(act::sequence(
            act::delay(kSmallLightPeriod), mguang_skeleton->call([this] { mguang_skeleton->play("animation"); }))));
    }
    void stopMWheelLight() {
        // Unlike the main light, this one freezes at its current frame and carries on from there.
        if (mguang_skeleton) mguang_skeleton->setTimeScale(0);
    }
    void resumeMWheelLight() {
        if (mguang_skeleton) mguang_skeleton->setTimeScale(1);
    }

    void showWheelPriceBig() {
        addThemeClip(*theme, control("light_main"), "dazhuanpan",
                     {.position = theme->rules().mainHighlight, .scale = 1});
        theme->playMusic("w_wheelresult");
    }
    void showWheelPriceSmall() {
        addThemeClip(*theme, control("light_multiple"), "xiaozhuanpan", {.position = kSmallHighlight, .scale = 1});
        theme->playMusic("w_wheelresult");
    }

    void showWheelBlick() {
        addThemeClip(*theme, wheel_main, "wheel_click", {.z = 20, .scale = 1, .animation = elementName(style)});
    }

    void showBonusWheelAni() {
        const Ref<Node> decoration = control("bonus_wheel");
        const auto play = [this, decoration] { addThemeClip(*theme, decoration, "bonuswheel", {.scale = 1}); };
        play();
        decoration->run(act::forever(act::sequence(act::delay(kBonusWheelPeriod), decoration->call(play))));
    }

    // Must stay declared before `style` and `stops_`: members are initialised in declaration
    // order, and both read it.
    Value data;
    Ref<FireIceMachine> theme;
    Callback<> callback;
    Element style;
    WheelStops stops_;
    int price_show_index = 0, price_index = 0;
    int cache_main_index = 0, cache_multiple_index = 0;
    Ref<Node> gameNode, wheel_main, wheel_multiple;
    Ref<Control> spin_main;
    Ref<Layout> collect;
    Ref<Node> collect_node;
    Ref<Clip> guang_skeleton, mguang_skeleton, buttonLook_;
    Owned<PrizeWheel> mainWheel_, smallWheel_;
    Callback<> collectAction_;
    int collectCount_ = 0;
    // `spinning_` lasts from the tap until the board is hidden, `boardOpen_` from the board's
    // opening until then, and `exiting_` is never cleared.
    bool spinning_ = false, boardOpen_ = false, exiting_ = false;
};

Owned<FreeGameWheel> makeFreeGameWheel(FireIceMachine& machine, const Value& reply, Callback<> done) {
    return create<FreeGameWheel>(machine, reply, std::move(done));
}

// The class is defined in this source file, so code elsewhere that holds a wheel starts it through
// this function.
void enterFreeGame(FreeGameWheel& wheel) {
    wheel.enterFreeGame();
}

}
