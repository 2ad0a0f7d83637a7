/*
 * Plays the classic bonus: five small machines come up one after another, roll through results
 * that already stand in the bonus data, and end in a page where the prize is collected. Control
 * passes through timers and taps, from the start page to the first machine with spins, then round
 * a loop of roll, result and next spin, then on to the next machine. current_ and spinIndex_ say
 * which spin is being played, and both count from 1 like the data they index. The status panels,
 * the footer and the raised top display belong to the theme and are reached through machine_,
 * which may be null.
 */
#include "Controllers/Bonus/BonusGame.h"
#include "Controllers/Header/HeaderControl.h"
#include "Model/Numbers.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/DavarOroz/ThemeDavarOroz.h"
#include "Themes_free/features/ClassicReels.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Header/Header.h"
#include "UI/Slot/FooterClassic.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "core/Runtime.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

namespace casino::davar_oroz {

namespace {

// These heights fit between those of the theme, which puts its shade at 997 and the raised top
// display at 999. The board at 998 therefore covers the shade but not the display, and the collect
// layout at 1000 covers them both.
constexpr int kMachines = 5, kBoardZ = 998, kCollectZ = 1000;
constexpr int kBetLines = 100;
// kArmed is 95 frames at 60 a second, about 1.58 s, which is the length of the opening timeline
// from 0 to 95. The start and collect handlers are attached once that time has passed.
constexpr double kStageFade = 0.4, kArmed = 95 / 60.0;
constexpr double kTransitionSwap = 0.5, kNextAfter = 1.3, kPanelAfter = 0.5, kStartAfter = 0.51;
constexpr double kFirstAfter = 0.5, kResultAfter = 2.18, kNextSpinAfter = 2, kBlink = 2;
constexpr double kDoneAfterFlight = 34 / 60.0, kJackpotOut = 0.2;
constexpr int kSpinSounds = 5;
const Vec2 kFlyFrom{400, 143.75};

/// The frames of the board's timeline that bring each machine to the front.
constexpr std::array<std::pair<int, int>, kMachines + 1> kTransitions{
    {{0, 0}, {0, 20}, {19, 81}, {89, 151}, {159, 219}, {229, 291}}};

// The same strips are given to the five machines, and the picture callback in init turns an id
// into a file name. A number added here therefore needs a picture in each of the folders panel1 to
// panel5.
const std::array<List<int>, 3> kFillers{
    List<int>{25, 23, 26, 23, 26, 21, 23, 22, 24, 22, 25, 24, 26, 22, 24, 26, 23, 26, 24, 22, 26, 25, 26, 23, 21,
              22, 25, 21, 22, 24, 26, 25, 21, 26, 22, 26, 25, 24, 26, 23, 22, 26, 24, 22, 25, 21, 26, 22, 26},
    List<int>{21, 25, 23, 25, 26, 23, 24, 26, 23, 26, 21, 24, 21, 24, 23, 24, 23, 21, 22, 23, 22, 23, 26, 22, 24,
              26, 24, 22, 26, 21, 26, 21, 26, 22, 21, 23, 24, 22, 23, 26, 24, 21, 26, 24, 23, 26, 23, 21, 23},
    List<int>{26, 25, 26, 22, 25, 22, 24, 23, 26, 24, 23, 24, 26, 22, 23, 22, 26, 24, 25, 23, 26, 23, 26, 21, 23,
              22, 24, 22, 25, 24, 26, 22, 24, 26, 23, 26, 24, 22, 26, 25, 26, 23, 21, 22, 25, 21, 22, 24, 26}};

// An amount of exactly 1,000,000,000 is still written in full; the short form starts one coin
// above it.
std::string coinsText(Coins coins) {
    return "$" + (coins > 1'000'000'000 ? FONTS::format(coins) : FONTS::formatFull(coins));
}

}

/// The five small machines of the reels, played left to right, each for the spins that the server has decided.
class ClassicSlotsRH final : public BonusGame {
public:
    explicit ClassicSlotsRH(const BonusGameContext& context) : BonusGame(context) {}

    void enterBonusGame() override {
        // Either one may be playing, as the theme uses s0 in free spins and s4 otherwise, so both
        // are stopped.
        theme->stopMusic("s0");
        theme->stopMusic("s4");
        // Shown again as the game closes.
        if (theme->freeSpinNode) theme->freeSpinNode->setVisible(false);
        // Five empty machines are no spins either: nothing to start, only the amount to collect.
        if (!hasSpins()) {
            enterCollect();
            return;
        }
        if (const Ref<Node> shadow = board_->findControl("shadow")) shadow->setOpacity(0);
        enterStart();
    }

    // A classic record is stored as ended, so it is never offered again.
    void resumeBonusGame() override {}

private:
    void init() override {
        data.set("end_game", true);
        BonusGame::init();
        machine_ = dynamic_cast<ThemeDavarOroz*>(theme.get());
        // The scene graph takes ownership when made is moved into addChild below; board_ is a
        // reference kept for later calls.
        Owned<LayoutNode> made = create<LayoutNode>(theme->getPic("bonus_game/classic"));
        board_ = made;
        board_->node->setScale(kArtScale);
        board_->blockBackKey();
        quor::exShadow(board_->node);
        // Over the reels and under the raised top display; the reel layer clips touches to its window.
        board_->node->setPosition(theme->toLocal(quor::scene()->toWorld({})));
        theme->addChild(std::move(made), kBoardZ);
        for (const char* stage : {"node_start", "Node_game"})
            board_->setShown(stage, false);
        // Machines count from 1, like the data, the node names and the picture folders, which
        // leaves slot 0 of reels_ empty. The frame stands at z 2 over the floor at z 1, so the
        // reels built on the floor show behind the frame.
        for (int index : range(1, kMachines)) {
            const Ref<Node> holder = board_->control("Node_game")->descendant(fmt::format("Node_game{}", index));
            const Ref<Layout> floor =
                holder->add<Layout>({.z = 1}, theme->getPic(fmt::format("classic_frame/0{}/floor", index)));
            holder->add<Layout>({.z = 2}, theme->getPic(fmt::format("classic_frame/0{}/frame", index)));
            reels_[index] = std::make_unique<ClassicReels>(
                ClassicReelsLook{.fillerSteps = 12, .fillers = kFillers, .picture = [this, index](int id) {
                                     return theme->getPic(fmt::format("classic_item/panel{}/{}.png", index, id));
                                 }});
            std::array<std::array<int, ClassicReels::kSprites>, ClassicReels::kReels> faces{};
            for (auto& reel : faces)
                for (int& face : reel)
                    face = rng().between(21, 26);
            reels_[index]->build(*theme, *floor->descendant("reels"), faces);
        }
    }

    // Made when first shown: a layout takes every touch while it stands, and the board's start is under it.
    void ensureCollect() {
        // Both the jackpot announcement and the final collect call this, and whichever comes first
        // builds the layout. Its two pages start hidden, and the caller shows the one it needs.
        if (collect_) return;
        Owned<LayoutNode> collect = create<LayoutNode>(theme->getPic("bonus_game/classic_collect"));
        collect_ = collect;
        collect_->node->setScale(kArtScale);
        collect_->node->setY(quor::winFixY());
        quor::exShadow(collect_->node);
        if (const Ref<Node> shadow = collect_->findControl("shadow")) shadow->setOpacity(0);
        for (const char* stage : {"node_collect", "node_collect_jackpot"})
            collect_->setShown(stage, false);
        collect_->setVisible(false);
        theme->addChild(std::move(collect), kCollectZ);
    }

    // The spins of a machine, with index from 1 to kMachines. The size of this list is the number
    // of spins that the machine plays.
    Value spinsOf(int index) const { return data["items"][index]; }
    int spinCount(int index) const { return spinsOf(index).size(); }
    // The line bet, and the bet over every line: a damaged bet is none, and the product stays an amount.
    Coins lineBet() const { return replyCoins(data["bet"], "classic bet").value_or(0); }
    // A line bet of 2,000 gives 2,000 x 100 = 200,000. showPrice compares a win with this amount
    // to choose its sound.
    Coins totalBet() const { return Bet::of(static_cast<double>(lineBet())).times(kBetLines); }
    Coins prize() const { return replyCoins(data["bonus_value"], "bonus value").value_or(0); }
    // Points into the theme's own array, so it may be held across the timers below while the theme
    // lives. It is null when the theme is not a ThemeDavarOroz, and callers test for that.
    ClassicPanel* panel(int index) const { return machine_ ? &machine_->classicControllerList[index] : nullptr; }
    Ref<FooterClassic> footer() const { return machine_ ? machine_->classicFooter.footer : Ref<FooterClassic>{}; }

    bool hasSpins() const {
        for (int index : range(1, kMachines))
            if (spinCount(index) > 0) return true;
        return false;
    }

    // The fallback of 1 is not met in play, because enterGame is reached through the start page,
    // which opens only when hasSpins is true.
    int firstMachine() const {
        for (int index : range(1, kMachines))
            if (spinCount(index) > 0) return index;
        return 1;
    }

    void enterStart() {
        // Turned back on in the last step of collectPrize.
        quor::setThemeLobbyTouchEnable(false);
        board_->runTimeLine(0, 95);
        board_->setShown("node_start", true);
        theme->playMusic("s7");
        if (machine_)
            machine_->showBoardEffects(
                {{.name = "classic_start", .frame = 45, .parent = board_->control("tb_beijing02")}});
        board_->after(kArmed, [this] {
            board_->onClick("start_btn", [this] {
                // A second tap during the fade would start the game twice, so the flag lets one
                // through.
                if (std::exchange(started_, true)) return;
                theme->playMusic("game2");
                const Ref<Node> start = board_->control("node_start");
                start->setCascadeOpacity(true);
                start->run(act::sequence(act::fadeOut(kStageFade), act::hide()));
                board_->after(kStageFade, [this] { enterGame(); });
            });
        });
    }

    void enterGame() {
        board_->setShown("Node_game", true);
        if (machine_) {
            // The top display is raised over the board so that the status panels in it stay
            // visible during play. The footer changes kind before footer() is asked for the
            // classic one.
            machine_->upDownTopJackpotZOrder("up");
            machine_->changeFooterType("classic");
        }
        if (const Ref<FooterClassic> classic = footer()) classic->setBet(totalBet());
        current_ = firstMachine();
        initSlotsByIndex(current_);
        // The first machine's panel changes to Playing before it slides in. The other machines
        // with spins show their panels as they were last set, and those change when their turn
        // comes.
        board_->after(kFirstAfter, [this] {
            if (ClassicPanel* first = panel(current_)) first->setStatus(ClassicPanel::Status::Playing);
            for (int index : range(1, kMachines))
                if (spinCount(index) > 0)
                    if (ClassicPanel* shown = panel(index)) shown->show();
            toSpin();
        });
    }

    void order(int index) {
        // The chosen machine gets z 2 and the others z 1, so it covers its neighbours where they
        // overlap.
        for (int other : range(1, kMachines))
            board_->control("Node_game")
                ->descendant(fmt::format("Node_game{}", other))
                ->setZOrder(other == index ? 2 : 1);
    }

    void initSlotsByIndex(int index) {
        // The first machine needs no journey from a previous one, so only the closing frame of its
        // entry is used, for example 151 for machine 3.
        board_->runTimeLine(kTransitions[index].second);
        order(index);
    }

    /// True when every machine has played.
    bool toNext() {
        // Moves on by one machine even if that one has no spins; the timer below then calls this
        // again. With spins on machines 1 and 4, the board passes 2 and 3, spending 1.3 s on each.
        // After the last machine with spins the game ends at once, without a tour of the empty
        // ones behind it.
        ++current_;
        if (current_ > kMachines || current_ > lastMachine()) {
            exitGame();
            return true;
        }
        // Going to machine 2 plays frames 19 to 81, which is 62 frames or about 1.03 s. The z
        // order changes at 0.5 s, about halfway, and the 1.3 s wait outlasts the movement.
        board_->runTimeLine(kTransitions[current_].first, kTransitions[current_].second);
        theme->playMusic("w_classic_nexttheme");
        board_->after(kTransitionSwap, [this, index = current_] { order(index); });
        board_->after(kNextAfter, [this, index = current_] {
            if (spinCount(index) == 0) {
                toNext();
                return;
            }
            // The panel slides out, changes its status at 0.5 s while out of sight, and comes back
            // at 0.51 s. The slide takes 0.4 s, so the change is not seen, and the small gap keeps
            // the status ahead of show().
            ClassicPanel* next = panel(index);
            if (next) next->hide();
            board_->after(kPanelAfter, [next] {
                if (next) next->setStatus(ClassicPanel::Status::Playing);
            });
            board_->after(kStartAfter, [this, next] {
                if (next) next->show();
                toSpin();
            });
        });
        return false;
    }

    int lastMachine() const {
        for (int index = kMachines; index >= 1; --index)
            if (spinCount(index) > 0) return index;
        return 1;
    }

    void toSpin() {
        // spinOneTime raises the index before it reads, so 0 here makes the first spin read entry
        // 1.
        spinIndex_ = 0;
        spinOneTime();
    }

    void spinOneTime() {
        if (const Ref<FooterClassic> classic = footer())
            classic->runByData({.btn_grey_time = 0.6, .roll_time = 1.5, .show_ending_time = 2, .times = 1});
        // The panel counts its own calls, so it must be told once per spin and no more.
        if (ClassicPanel* playing = panel(current_)) playing->playingTimes(spinCount(current_));
        ++spinIndex_;
        reels_[current_]->roll(spinsOf(current_)[spinIndex_]);
        theme->playMusic(fmt::format("classic_{}", rng().between(1, kSpinSounds)));
        // A spin without a win takes 2.18 s up to its result and 2 s after it, 4.18 s in all,
        // before the next roll.
        board_->after(kResultAfter, [this] { dealSpinResult(); });
    }

    bool isJackpotSpin() const {
        // An entry holds the machine first and the spin second, both counted from 1, so {3, 2}
        // marks the second spin of machine 3.
        for (const Value pair : data["jackpot_win_info"])
            if (pair[1].asInt() == current_ && pair[2].asInt() == spinIndex_) return true;
        return false;
    }

    void dealSpinResult() {
        const Coins win = replyCoins(data["price_list"][current_][spinIndex_], "classic win").value_or(0);
        // spinIndex_ has already been raised for this spin, so with 4 spins it is 4 on the last
        // one. The answer is captured now and stays fixed until the callback runs.
        const bool last = spinIndex_ >= spinCount(current_);
        Callback<> next = board_->call([this, last] {
            if (last)
                endMachine();
            else
                spinOneTime();
        });
        if (win <= 0) {
            board_->after(kNextSpinAfter, [next]() mutable { next(); });
            return;
        }
        showPrice(win);
        const bool jackpot = isJackpotSpin();
        // The jackpot question is settled before the wait, and the announcement then holds the
        // round: next runs when the player has left it. A spin without a win has returned above
        // and announces nothing.
        board_->after(kNextSpinAfter, [this, win, jackpot, next]() mutable {
            if (jackpot)
                enterJackpot(win, next);
            else
                next();
        });
    }

    void endMachine() {
        // Kept because toNext raises current_. When toNext returns true the panels have been
        // hidden for the collect page, and this one must not be shown again.
        const int index = current_;
        if (toNext()) return;
        ClassicPanel* done = panel(index);
        if (!done) return;
        done->hide();
        board_->after(kPanelAfter, [this, done, index] {
            // setStatus puts both digits back to 0, so the count has to be written after it.
            done->setStatus(ClassicPanel::Status::Completed);
            done->setCompletedTimes(spinCount(index));
            done->show();
        });
    }

    void showPrice(Coins win) {
        if (const Ref<FooterClassic> classic = footer()) classic->addWinCoins(win);
        reels_[current_]->blink(kBlink);
        theme->playMusic(win >= totalBet() ? "w_classic_win_top" : "w_classic_win_small");
    }

    void exitGame() {
        if (machine_) machine_->hideAllClassicTips();
        enterCollect();
    }

    // The jackpot announcement, which pays nothing itself.

    void enterJackpot(Coins win, Callback<> next) {
        jackpotNext_ = std::move(next);
        // The layout is shared by later jackpots of the same round, so the tap guard is opened
        // again for each announcement.
        jackpotLeft_ = false;
        ensureCollect();
        collect_->setVisible(true);
        const Ref<Node> node = collect_->control("node_collect_jackpot");
        node->descendant<Label>("coinsLabel")->setText(coinsText(win));
        collect_->runTimeLine(0, 95);
        node->setVisible(true);
        theme->playMusic("s10");
        collect_->after(
            kArmed,
            [this, node] {
                node->descendant<Control>("collect_btn")->onClick(collect_->call([this, node] {
                    if (std::exchange(jackpotLeft_, true)) return;
                    theme->playMusic("game2");
                    collect_->runTimeLine(160, 165);
                    collect_->after(
                        kJackpotOut,
                        [this, node] {
                            node->setVisible(false);
                            // The page is hidden first, and the stored continuation then starts
                            // the next spin or the next machine.
                            jackpotNext_.take()();
                        },
                        node);
                }));
            },
            node);
    }

    // The collect.

    void enterCollect() {
        ensureCollect();
        collect_->setVisible(true);
        const Ref<Node> node = collect_->control("node_collect");
        node->descendant<Label>("coinsLabel")->setText(coinsText(prize()));
        collect_->runTimeLine(0, 95);
        node->setVisible(true);
        theme->playMusic("s8");
        addThemeClip(*theme, node->descendant("tb_beijing02"), "classic_collect", {.scale = 1});
        collect_->after(
            kArmed,
            [this, node] {
                node->descendant<Control>("collect_btn")->onClick(collect_->call([this] { collectPrize(); }));
            },
            node);
    }

    void collectPrize() {
        // Guards the payment: without it a second tap would send the prize and add the coins
        // again.
        if (std::exchange(collected_, true)) return;
        theme->playMusic("game2");
        const Coins paid = prize();
        quor::potp().send("collect_bonus_game_coins",
                          Value::map({{"bonus_game_id", data["bonus_game_id"]}, {"bonus_game_coins", paid}}));
        // In free spins the prize is paid with the round's win.
        const bool paysNow = !theme->ctl || !theme->ctl->freewin;
        // In free spins no coins fly and nothing is added to the user here, so the closing steps
        // follow after 34/60 s, about 0.57 s.
        const double flight = paysNow ? showFlyCoins(paid) : 0;
        if (paysNow) User::getInstance().notePaidAhead(paid);
        collect_->after(flight + kDoneAfterFlight, [this, paid] {
            // From finish() on, only these locals are used, and the machine is cast afresh from
            // owner. The closing steps thus do not rely on members of this game once it has been
            // finished.
            Ref<LayoutNode> board = board_, collect = collect_;
            const Ref<Theme> owner = theme;
            finish(paid);
            owner->playMusic(owner->ctl && owner->ctl->freewin ? "s0" : "s4");
            if (auto* machine = dynamic_cast<ThemeDavarOroz*>(owner.get())) {
                machine->changeFooterType("normal");
                machine->upDownTopJackpotZOrder("down");
                if (const Ref<FooterClassic> classic = machine->classicFooter.footer) classic->resetStatus();
            }
            quor::setThemeLobbyTouchEnable(true);
            board->node->setCascadeOpacity(true);
            board->node->run(act::fadeOut(kStageFade));
            // The layouts stay in place until the 0.4 s fade is over; the free spin node that
            // enterBonusGame hid comes back after that.
            board->after(kStageFade, [board, collect, owner] {
                collect->removeFromParent();
                board->removeFromParent();
                if (owner->freeSpinNode) owner->freeSpinNode->setVisible(true);
            });
        });
    }

    double showFlyCoins(Coins coins) {
        User& user = User::getInstance();
        double flight = 0;
        // The header is given the balance from before the payment, so this has to run before
        // addCoins. Without a header the coins are still added and the flight time is 0.
        if (const Ref<Header> header = HeaderControl::getInstance().header)
            flight = header->flyCoins({.from = quor::scene()->toWorld(kFlyFrom + Vec2{0, quor::winFixY() / 2}),
                                       .coinsBefore = user.coins,
                                       .amount = coins});
        user.addCoins(coins, ShowCoins::Later);
        return flight;
    }

    ThemeDavarOroz* machine_ = nullptr;
    Ref<LayoutNode> board_, collect_;
    std::array<std::unique_ptr<ClassicReels>, kMachines + 1> reels_;
    int current_ = 0, spinIndex_ = 0;
    Callback<> jackpotNext_;
    bool started_ = false, collected_ = false, jackpotLeft_ = false;
};

const RegisterBonusGame<ClassicSlotsRH> classicGame{kThemeId, kClassicGame};

}
