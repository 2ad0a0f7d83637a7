/*
 * Plays a bonus of two wheels from a list of stops that comes with the bonus data. The layer and a
 * hidden board are built first; enterStage then runs the intro and binds the two SPIN buttons. A
 * tap takes the next stop, and once the wheel rests a delayed callback opens either the collect
 * board or the second wheel, which needs a tap of its own. Both wheels draw from the one list in
 * stops_, and the second wheel multiplies the segment still held in lastMain_, so the order of
 * turns matters. Collecting a board frees the main wheel again or leads to exitStage, which pays
 * the server's total.
 */
#include "Controllers/Bonus/BonusGame.h"
#include "Controllers/Header/HeaderControl.h"
#include "Model/Amounts.h"
#include "Model/Numbers.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/Flower/Flower.h"
#include "Themes_free/features/PrizeWheel.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "UI/common/LayoutNode.h"
#include "UI/common/Scene.h"
#include "Utils/Fonts.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/layout/Clip.h"
#include "engine/widgets/Control.h"

#include <map>

namespace casino::flower {
namespace {

constexpr int kMainSegments = 16, kMultiplierSegments = 15;
constexpr int kHeaderZ = 2, kBonusZ = 1;
constexpr Vec2 kCoinsFrom{400, 93.75};

struct FrameSpan {
    int first = 0;
    int last = 0;
};

// MultiplierWheel pays nothing by itself: the stop opens the second wheel, and the jackpot stored
// beside it is the one that gets multiplied.
enum class SegmentKind { Coins, Jackpot, MultiplierWheel };
struct MainSegment {
    SegmentKind kind = SegmentKind::Coins;
    /// 1 the mini to 5 the grand.
    int jackpot = 0;
};
// Stops count from 1, so stop n is entry n - 1: stop 5 opens the second wheel for jackpot 3. The
// even segments keep the default kind, Coins, and buildWheel relies on that when it fills labels
// for segments 2, 4 and so on up to 16 only.
constexpr std::array<MainSegment, kMainSegments> kMainWheel{{
    {SegmentKind::Jackpot, 5},
    {},
    {SegmentKind::Jackpot, 1},
    {},
    {SegmentKind::MultiplierWheel, 3},
    {},
    {SegmentKind::Jackpot, 2},
    {},
    {SegmentKind::MultiplierWheel, 1},
    {},
    {SegmentKind::MultiplierWheel, 4},
    {},
    {SegmentKind::Jackpot, 3},
    {},
    {SegmentKind::MultiplierWheel, 2},
    {},
}};
// The five values repeat three times round the 15 segments.
constexpr std::array<int, 5> kMultipliers{2, 4, 10, 3, 5};
constexpr std::array<const char*, kJackpots> kJackpotNodes{"mini", "minor", "major", "super", "Grand"};

constexpr FrameSpan kIntro{0, 202};
constexpr double kIntroSound = 5.0 / 3, kBindAfter = 0.3;
constexpr double kLightStart = 2, kLightEvery = 2, kSweepEvery = 5;
constexpr double kWinLightHold = 2.5, kWinLightFade = 0.3;
constexpr double kBoardAfter = 2.5, kButtonAgain = 1;
constexpr double kSlide = 0.3, kMultiplierButtonAfter = 0.5;
constexpr double kButtonLoopAfter = 59.0 / 30, kButtonShrink = 0.15, kBurstAfter = 0.1;
constexpr double kCollectLock = 4, kBoardHides = 0.25;
constexpr FrameSpan kBoardIn{0, 105}, kBoardOut{120, 125};
constexpr double kPopFade = 1.0 / 3, kPopGrow = 0.2, kPopSettle = 0.15;
// A name moves left by this much to make room for its multiplier: from x 640 to 548 of the art, or to 563 for the
// grand, in design units.
constexpr double kNameShift = 57.5, kGrandNameShift = 48.125;
constexpr double kExitWait = 0.2, kExitFade = 0.2;
constexpr Coins kBoardShortAbove = 100'000'000, kWheelShortAbove = 1'000;

const WheelLook kMainLook{.segments = kMainSegments, .spin = {.fullTurns = 7}};
const WheelLook kMultiplierLook{.segments = kMultiplierSegments, .spin = {.fullTurns = 7}};

std::string boardText(Coins coins) {
    // The limit itself is still written in full: 100,000,000 goes to formatFull, 100,000,001 to
    // format.
    return "$" + (coins > kBoardShortAbove ? FONTS::format(coins) : FONTS::formatFull(coins));
}

Vec2 middleOf(const Node& node) {
    return {node.size().width / 2, node.size().height / 2};
}

/// The multiplier wheel's segment `segment`.
int multiplierOf(int segment) {
    // Segments count from 1, hence the subtraction before the remainder: 1 gives 2, 7 gives 6 % 5
    // = 1 and so 4, and 15 gives 14 % 5 = 4 and so 5. The caller clamps to 1..15 first.
    return kMultipliers[(segment - 1) % kMultipliers.size()];
}

}

/// Two wheels on one board: each tap on a wheel's SPIN turns it to the server's next stop. A coin prize ends the
/// bonus; a jackpot, or a jackpot times the multiplier wheel, is collected and the main wheel goes on.
class BonusGameFlowers final : public BonusGame {
public:
    using BonusGame::BonusGame;

    void enterBonusGame() override {
        quor::stopMusic();
        enterStage();
    }

    /// A bonus cut off is paid at the next entry, never played on.
    void resumeBonusGame() override { exitStage(); }

private:
    enum class BoardKind { Coins = 1, Jackpot, MultipliedJackpot };

    // A dynamic_cast to a reference throws std::bad_cast on a mismatch, so this bonus can run only
    // under a ThemeFlower.
    ThemeFlower& machine() const { return dynamic_cast<ThemeFlower&>(*theme); }

    // Saves no record, unlike other bonus games: without one, an entry after a restart pays the server's amount.
    void init() override {
        // nextStop and collect use stops_ without testing the optional, so it has to be filled
        // before a button can be tapped.
        stops_.emplace(data["items"]);
        // The server's list counts from 1 as well, so its entry n lands in coins_[n - 1]. An
        // amount that gives no value counts as 0.
        for (int segment : range(1, kMainSegments))
            coins_[segment - 1] = replyCoins(data["coins_list"][segment], "wheel coins").value_or(0);
        // The order matters: the wheel's labels are written from coins_, and the board is added to
        // the layer that buildWheel makes.
        buildWheel();
        buildBoard();
    }

    void buildWheel() {
        Owned<LayoutNode> made = create<LayoutNode>(theme->getPic("bonus_game_wheel/wheel"));
        layer_ = made;
        layer_->node->setScale(kArtScale);
        quor::addKeyboardEvent(layer_->node, {}, {.once = false});
        if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(kHeaderZ);
        // On the scene's own layer, where the header stands, so that the raised header stays above the bonus.
        Scene::current()->addNode(made, kBonusZ);
        game_ = layer_->control("node_game");
        layer_->control("shadow")->setOpacity(0);
        game_->setVisible(false);
        main_ = create<PrizeWheel>(kMainLook, layer_->control("wheel_main"));
        multiplier_ = create<PrizeWheel>(kMultiplierLook, layer_->control("wheel_multiple"));
        for (int segment = 2; segment <= kMainSegments; segment += 2) {
            const Ref<Node> prize = layer_->control(fmt::format("coins_{}", segment));
            const Coins coins = coins_[segment - 1];
            // Exactly 1,000 is still written in full; 1,001 and more go to the short format.
            prize->descendant<Label>("label_count")
                ->setText(coins > kWheelShortAbove ? FONTS::format(coins) : FONTS::formatFull(coins));
            prize->descendant<Label>("label_unit")->setText("");
        }
        layer_->setShown("lock_grand", data["grand_lock"].asInt() == 1);
        const Ref<Node> wheel = layer_->control("wheel_main");
        wheel->after(kLightStart, [this, wheel] {
            wheel->run(act::forever(act::sequence(wheel->call([this, wheel] {
                // While the light is frozen no clip is added, so the halted one keeps the wheel to
                // itself; the timer itself goes on and adds the next light after the freeze ends.
                if (!lightFrozen_) wheelLight_ = addThemeClip(*theme, wheel, "wheel_light", {.scale = 1});
            }),
                                                  act::delay(kLightEvery))));
        });
    }

    void buildBoard() {
        board_ = layer_->node->add<Layout>({.z = 1, .name = "board"}, theme->getPic("bonus_game/board"));
        board_->setVisible(false);
        showBoards(false, false);
        // The sweeps start once here and repeat for as long as the buttons exist, so showing a
        // board must not start them again.
        for (const char* name : {"node_collect", "node_collect_spe"}) {
            const Ref<Node> button = board_->descendant(name)->descendant("collect_btn");
            button->run(act::forever(act::sequence(button->call([this, button] {
                addThemeClip(*theme, button, "btn_sweep", {.position = middleOf(*button)});
            }),
                                                   act::delay(kSweepEvery))));
        }
    }

    // The intro and the SPIN buttons.

    void enterStage() {
        theme->playMusic("s5");
        game_->setVisible(true);
        layer_->runTimeLine(kIntro.first, kIntro.last);
        theme->playMusic("wheel_bonus");
        layer_->after(kIntroSound, [this] { theme->playMusic("wh_ap"); });
        layer_->after(kBindAfter, [this] {
            layer_->onClick("spin_main", [this] { onMainTap(); });
            layer_->onClick("spin_multiple", [this] { onMultiplierTap(); });
            const Ref<Node> button = layer_->control("spin_multiple");
            // Both home places are read before slideMultiplier moves the pair. Read afterwards,
            // they would hold the place below the screen, and the slide into view would end there.
            multiplierHome_ = button->position();
            wheelHome_ = layer_->control("wheel_multiple")->position();
            slideMultiplier(false, 0);
            buttonStart("spin_main");
        });
    }

    // Only draws the button: an opening clip, then a loop after about 1.97 seconds. Whether a tap
    // counts is set apart from this by setSpinEnabled, so a button can look ready before it
    // answers.
    void buttonStart(std::string_view name) {
        const Ref<Node> holder = layer_->control(name)->descendant("ani_node");
        holder->removeAllChildren();
        const Ref<Clip> first = addThemeClip(*theme, holder, "spin_button", {.scale = 1, .end = ClipEnd::Hold});
        holder->after(kButtonLoopAfter, [this, holder, first] {
            // buttonEnd removes what the holder shows, so the opening clip may be gone by now; the
            // loop is then left out instead of appearing on a button already pressed.
            if (!first) return;
            first->removeFromParent();
            addThemeClip(*theme, holder, "spin_button", {.scale = 1, .animation = "animation2", .end = ClipEnd::Loop});
        });
    }

    void buttonEnd(std::string_view name) {
        const Ref<Node> holder = layer_->control(name)->descendant("ani_node");
        for (const Ref<Node>& clip : holder->children())
            clip->run(act::sequence(act::scaleTo(kButtonShrink, 0.1), act::removeSelf()));
        holder->after(kBurstAfter, [this, holder] { addThemeClip(*theme, holder, "spin_burst", {.scale = 1}); });
    }

    void setSpinEnabled(std::string_view name, bool enabled) { layer_->setTouchable(name, enabled); }

    /// The next stop, or none when the list has run out: then the bonus closes with what was collected.
    std::optional<int> nextStop() {
        const std::optional<int> stop = stops_->next();
        // With a board up, closing is left to collect, which checks for an empty list after the
        // payment. Closing here would take the board away before its prize was collected.
        if (!stop && !boardUp_) exitStage();
        return stop;
    }

    void onMainTap() {
        // A tap during a turn of either wheel is dropped before it can use up a stop from the
        // shared list.
        if (spinning_) return;
        freezeLight(true);
        theme->playMusic("wh_spin_click");
        const std::optional<int> stop = nextStop();
        if (!stop) return;
        spinning_ = true;
        // Kept after the wheel rests, because onMultiplierStop reads it to find which jackpot is
        // being multiplied.
        lastMain_ = *stop;
        // Stays off beyond the stop, through the delay, the board and a turn of the second wheel;
        // collect switches it on again.
        setSpinEnabled("spin_main", false);
        buttonEnd("spin_main");
        theme->playMusic("wh_spin");
        main_->spin(*stop, call([this] { onMainStop(); }));
    }

    void onMultiplierTap() {
        if (spinning_) return;
        theme->playMusic("wh_spin_click");
        const std::optional<int> stop = nextStop();
        if (!stop) return;
        spinning_ = true;
        lastMultiplier_ = *stop;
        setSpinEnabled("spin_multiple", false);
        buttonEnd("spin_multiple");
        theme->playMusic("wh_spin");
        multiplier_->spin(*stop, call([this] { onMultiplierStop(); }));
    }

    void winLight(std::string_view name) {
        const Ref<Clip> light =
            addThemeClip(*theme, layer_->control(name), "win_light", {.scale = 1, .end = ClipEnd::Loop});
        light->run(act::sequence(act::delay(kWinLightHold), act::fadeOut(kWinLightFade), act::removeSelf()));
        theme->playMusic("wh_win");
    }

    void onMainStop() {
        // Cleared at the stop and not after the board, since a MultiplierWheel segment needs
        // onMultiplierTap to accept a tap next. Until then the main SPIN is held back by its touch
        // state.
        spinning_ = false;
        winLight("light_main");
        // A stop off the wheel is moved to the nearest end, so 0 reads as 1 and 20 as 16, and both
        // array reads stay in bounds.
        const int segment = std::clamp(lastMain_, 1, kMainSegments);
        const MainSegment kind = kMainWheel[segment - 1];
        const Coins coins = coins_[segment - 1];
        // The wait equals kWinLightHold, so the board or the second wheel comes as the win light
        // starts to fade.
        layer_->after(kBoardAfter, [this, kind, coins] {
            switch (kind.kind) {
            case SegmentKind::Coins: showCollectBoard(BoardKind::Coins, 0, 0, coins, [this] { exitStage(); }); break;
            case SegmentKind::Jackpot:
                showCollectBoard(BoardKind::Jackpot, kind.jackpot, 0, coins, [this] { theme->playMusic("s5"); });
                break;
            case SegmentKind::MultiplierWheel: showMultiplierWheel(); break;
            }
            layer_->after(kButtonAgain, [this] { buttonStart("spin_main"); });
        });
    }

    void onMultiplierStop() {
        spinning_ = false;
        winLight("light_multiple");
        const int segment = std::clamp(lastMain_, 1, kMainSegments);
        const int times = multiplierOf(std::clamp(lastMultiplier_, 1, kMultiplierSegments));
        // The multiplier segment's own amount is the jackpot's value. With lastMain_ 5, coins_[4]
        // at 5,000 and a second stop of 7, times is 4 and the board shows 20,000.
        const Coins coins = roundCoins(static_cast<double>(coins_[segment - 1]) * times);
        layer_->after(kBoardAfter, [this, segment, times, coins] {
            showCollectBoard(BoardKind::MultipliedJackpot, kMainWheel[segment - 1].jackpot, times, coins, [this] {
                theme->playMusic("s5");
                slideMultiplier(false, kSlide);
            });
            // By now showJackpotName has hidden this button, so it becomes tappable out of sight,
            // ready for the next showMultiplierWheel.
            layer_->after(kButtonAgain, [this] { setSpinEnabled("spin_multiple", true); });
        });
    }

    void showMultiplierWheel() {
        layer_->setShown("spin_multiple", true);
        slideMultiplier(true, kSlide);
        theme->playMusic("wh_ap");
        layer_->after(kMultiplierButtonAfter, [this] { buttonStart("spin_multiple"); });
    }

    /// Into view, or down below the screen.
    void slideMultiplier(bool shown, double seconds) {
        // The nodes move in the layer's units, which kArtScale scales to the screen. Dividing by
        // it makes the drop one full window height: at a scale of 0.5, a window 400 high needs 800
        // units.
        const double drop = shown ? 0 : -quor::winSize().height / kArtScale;
        for (const auto& [name, home] :
             {std::pair{"wheel_multiple", wheelHome_}, std::pair{"spin_multiple", multiplierHome_}}) {
            const Ref<Node> node = layer_->control(name);
            // Ends a slide still under way, as two moves on one node would both set its position.
            node->stopAllActions();
            node->run(act::moveTo(seconds, home + Vec2{0, drop}));
        }
    }

    void freezeLight(bool frozen) {
        lightFrozen_ = frozen;
        if (wheelLight_) wheelLight_->setTimeScale(frozen ? 0 : 1);
    }

    // The boards.

    template <class F>
    void showCollectBoard(BoardKind kind, int jackpot, int times, Coins coins, F&& afterCollect) {
        boardUp_ = true;
        board_->setVisible(true);
        theme->stopMusic("s5");
        theme->playMusic("s3");
        board_->play(kBoardIn.first, kBoardIn.last);
        const bool special = kind != BoardKind::Coins;
        showBoards(!special, special);
        const Ref<Node> root = board_->descendant(special ? "node_collect_spe" : "node_collect");
        root->descendant<Label>("coinsLabel")->setText(boardText(coins));
        if (special) showJackpotName(kind, jackpot, times);
        const Ref<Control> button = root->descendant<Control>("collect_btn");
        button->setTouchEnabled(true);
        // Cleared for each board, so the next one can pay; the handler sets it on the first click.
        collected_ = false;
        quor::addBtnClickEvent(button, call([this, button, kind, jackpot, coins, afterCollect] {
                                   // A board pays once, even if its button is back from its lock before it hides.
                                   if (std::exchange(collected_, true)) return;
                                   button->setTouchEnabled(false);
                                   button->after(kCollectLock, [button] { button->setTouchEnabled(true); });
                                   collect(coins, afterCollect);
                                   // The payment uses the amount captured when the board opened,
                                   // so putting the jackpot back to its base does not change it.
                                   if (kind != BoardKind::Coins) resetJackpot(jackpot);
                               }));
    }

    void showBoards(bool plain, bool special) {
        board_->descendant("node_collect")->setVisible(plain);
        board_->descendant("node_collect_spe")->setVisible(special);
    }

    void showJackpotName(BoardKind kind, int jackpot, int times) {
        const Ref<Node> spe = board_->descendant("node_collect_spe");
        for (int each : range(1, kJackpots)) {
            const Ref<Node> name = spe->descendant(kJackpotNodes[each - 1]);
            name->setVisible(each == jackpot);
            // Each mark is a child named by its number. A name without one of them is passed over,
            // and a plain jackpot hides all that exist.
            for (int mark : {2, 3, 4, 5, 10})
                if (const Ref<Node> node = name->findChild(std::to_string(mark)))
                    node->setVisible(kind == BoardKind::MultipliedJackpot && mark == times);
        }
        if (jackpot < 1 || jackpot > kJackpots) return;
        const Ref<Node> name = spe->descendant(kJackpotNodes[jackpot - 1]);
        // The art centres each name; the place is taken before it is ever moved.
        const double centred = nameHomes_.try_emplace(jackpot, name->x()).first->second;
        const double shift = jackpot == kJackpots ? kGrandNameShift : kNameShift;
        name->setX(kind == BoardKind::MultipliedJackpot ? centred - shift : centred);
        name->setCascadeOpacity(true);
        name->setScale(0.2);
        name->setOpacity(0);
        // The steps run one after another, about 0.68 seconds in all: fade in while small, grow
        // past full size, settle at 1.
        name->run(act::sequence(act::fadeIn(kPopFade), act::scaleTo(kPopGrow, 1.1), act::scaleTo(kPopSettle, 1)));
        if (kind == BoardKind::MultipliedJackpot) layer_->setShown("spin_multiple", false);
    }

    template <class F>
    void collect(Coins coins, const F& afterCollect) {
        // The call returns how many seconds the coins fly, and the board stays until they have
        // landed.
        const double flight = ctl->collectFinalCoins(quor::scene(), onScreen(kCoinsFrom), coins);
        theme->stopMusic("s3");
        board_->after(flight, [this, afterCollect] {
            board_->play(kBoardOut.first, kBoardOut.last);
            board_->after(kBoardHides, [this, afterCollect] {
                showBoards(false, false);
                board_->setVisible(false);
                boardUp_ = false;
                // The board stood over the wheel: its SPIN answers again once the board has gone.
                setSpinEnabled("spin_main", true);
                freezeLight(false);
                // Runs after the board's state is cleared. For a coin prize it is exitStage, which
                // sets exited_, so the check below then does nothing.
                afterCollect();
                // A record that ends short of a coin prize closes with what was collected.
                if (!exited_ && stops_->empty()) exitStage();
            });
        });
    }

    void resetJackpot(int jackpot) {
        if (jackpot < 1 || jackpot > kJackpots) return;
        // At a total bet of 10,000 the mini falls back to 8 * 10,000 = 80,000, with no pool added.
        const Coins base = timesCoins(machine().totalBet(), kJackpotMultiples[jackpot - 1]);
        // A jackpot can sit on two segments, such as jackpot 3 on 5 and 13. Both must drop to the
        // base, because later stops take their prize from coins_.
        for (int segment : range(1, kMainSegments))
            if (kMainWheel[segment - 1].jackpot == jackpot) coins_[segment - 1] = base;
        machine().setJackpotLabel(jackpot, base);
    }

    void exitStage() {
        // A coin prize, an empty list and a resumed bonus all end here; the flag lets finish run
        // just once.
        if (std::exchange(exited_, true)) return;
        layer_->after(kExitWait, [this] {
            game_->run(act::sequence(act::fadeOut(kExitFade), game_->call([this] {
                game_->setVisible(false);
                theme->stopMusic("s5");
                // Inside free spins their music comes back, not the base game's.
                theme->playMusic(theme->inFreeSpins() ? "s0" : "s4");
                // The payment is the total from the server, not a sum of the boards shown.
                const Coins win = replyCoins(data["all_coins"], "bonus coins").value_or(0);
                layer_->removeFromParent();
                finish(win);
            })));
        });
    }

    Ref<LayoutNode> layer_;
    Ref<Layout> board_;
    Ref<Node> game_;
    Ref<Clip> wheelLight_;
    Owned<PrizeWheel> main_, multiplier_;
    // Shared by both wheels, in the order in which they are turned.
    std::optional<WheelStops> stops_;
    std::array<Coins, kMainSegments> coins_{};
    Vec2 multiplierHome_, wheelHome_;
    // The x of each jackpot name before its first move, by jackpot number. Later boards shift from
    // this value, so shifts do not add up.
    std::map<int, double> nameHomes_;
    int lastMain_ = 0, lastMultiplier_ = 0;
    // spinning_ spans a tap to the wheel's stop, boardUp_ the opening of a board to its hiding.
    bool spinning_ = false, boardUp_ = false, collected_ = false, lightFrozen_ = false, exited_ = false;
};

const RegisterBonusGame<BonusGameFlowers> registered{kThemeId};

}
