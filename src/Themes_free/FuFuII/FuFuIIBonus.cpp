/*
 * Runs the bonus games of one machine: a classic three-reel slot, and envelope picking on one to
 * three pages. BonusGameFuFuII is registered for the four game types, builds the fitting game in
 * init() and passes entry or resume on to it. The envelope game moves from a start page through
 * the picks to a collect page, saving its record after each reveal so that it can be resumed. Its
 * delayed steps run on the layout node, which therefore has to stay until the prize is paid out.
 */
#include "Controllers/Bonus/BonusGame.h"
#include "Controllers/Header/HeaderControl.h"
#include "Model/Numbers.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/FuFuII/ThemeFuFuII.h"
#include "Themes_free/features/ClassicSlotGame.h"
#include "Themes_free/features/RevealPick.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Header/Header.h"
#include "UI/Slot/FooterClassic.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

#include <cmath>
#include <functional>

namespace casino::fufu2 {

namespace {

constexpr int kClassicGame = 1, kSinglePage = 2, kTwoPages = 3, kThreePages = 4;
constexpr int kEnvelopes = 18, kBurstZ = 15, kFlyZ = 20;
constexpr double kStartArmed = 17.0 / 12, kCollectArmed = 23.0 / 12, kStageFade = 0.4;
constexpr double kBurst = 1, kFlight = 0.3, kLabelAfter = 0.6, kGoOnAfter = 0.5;
constexpr double kPagesAfter = 3, kNextPickAfterPage = 4, kCloseAfter = 3.5, kCloseAfterGrand = 1;
constexpr double kFirstArmed = 2.5, kRecoveryArmed = 0.3, kGameHides = 0.2;
constexpr Color kGrey = Color::grey(155);
constexpr Vec2 kCollectShift{-150, 0};

// Gives null when the theme is of another class or absent, so callers test the result and go
// without the machine's effects.
ThemeFuFuII* machineOf(Theme* theme) {
    return dynamic_cast<ThemeFuFuII*>(theme);
}

ClassicSlotLook classicLook() {
    ClassicSlotLook look;
    look.layout = "tanban/csb/start";
    look.reelHolder = "baseNode";
    look.holderAt = {0, 0};
    look.reelWidth = 204;
    look.rowPitch = 148.5;
    look.startTo = 60;
    look.titleClip = "";
    look.startSound = "s7";
    look.startArmedAfter = 1;
    look.clearsShadowAtStart = false;
    look.period = 3.5;
    look.prizeAfter = 3.3;
    look.spinSounds = 5;
    look.collectLayout = "tanban/csb/collect";
    look.collectTo = 60;
    look.collectLabel = "tb_ziban/BitmapFontLabel_1";
    look.collectSound = "s8";
    look.collectParticle = "";
    look.collectArmedAfter = 1;
    look.fadesCollect = false;
    return look;
}

}

/// Three reels of fruit on one line, over the machine, with the classic footer in place of its own.
class ClassicSlotsFuFuII final : public ClassicSlotGame {
public:
    explicit ClassicSlotsFuFuII(const BonusGameContext& context) : ClassicSlotGame(context, classicLook()) {}

private:
    Ref<FooterClassic> footer() const override {
        ThemeFuFuII* machine = machineOf(theme.get());
        return machine ? machine->classic.footer : Ref<FooterClassic>{};
    }
    void onStartShown(Node& panel) override {
        quor::stopBackgroundMusic();
        if (ThemeFuFuII* machine = machineOf(theme.get()))
            machine->showBoardEffects(
                {{.name = "particle_tanban_classic_chuxian", .frame = 30, .parent = panel.descendant("tb_beijing")}});
    }
    // The classic footer arrives with the reels; onCollected() changes it back to the normal kind.
    void onReelsIn() override {
        if (ThemeFuFuII* machine = machineOf(theme.get())) machine->changeFooterType(ClassicFooter::Kind::Classic);
    }
    void onCollectShown() override {
        // The collect page is a layout of its own on the machine.
        const Ref<Node> back = theme->findDescendant("Panel_1");
        // Without the panel the clip is left out, and collecting does not depend on it.
        if (!back) return;
        if (const Ref<Node> frame = back->findDescendant("tb_beijing"))
            addThemeClip(*theme, frame->parent(), "tanban_classic",
                         {.position = frame->position(), .z = frame->zOrder() + 1, .scale = 1, .end = ClipEnd::Loop});
    }
    void onCollected() override {
        ThemeFuFuII* machine = machineOf(theme.get());
        if (!machine) return;
        machine->loadingBar.resetForData();
        machine->changeFooterType(ClassicFooter::Kind::Normal);
        // The footer is looked up after the change of kind and may be empty.
        if (machine->classic.footer) machine->classic.footer->resetStatus();
    }
};

/// Eighteen red envelopes on one to three pages: each pick reveals the server's next entry, a full page refills the
/// picks, and the third page's game awards the Mini and the Grand.
class FuFuIIHbGame final : public BonusGame {
public:
    // The base class is constructed first, so data is ready when record_ and type_ are initialised
    // from it.
    explicit FuFuIIHbGame(const BonusGameContext& context)
        : BonusGame(context), record_(data), type_(data["game_type"].asInt()) {}

    void enterBonusGame() override {
        stopMachineMusic();
        showStart();
    }

    void resumeBonusGame() override {
        stopMachineMusic();
        // With nothing opened yet the start page is shown again; otherwise the board comes up
        // directly with the opened envelopes redrawn.
        if (record_.clicked().empty())
            showStart();
        else
            enterGame(true);
    }

private:
    // The index counts from 1 and matches the node name, b1 to b18. An envelope counts as opened
    // from the click on, before its content is revealed.
    struct Envelope {
        Ref<Node> node;
        int index = 0;
        bool opened = false;
    };

    void init() override {
        record_.fillDefaults();
        // The jackpot total needs a starting value, because each award adds to it; a resumed
        // record keeps what it already holds.
        if (!data.has("jp_win")) data.set("jp_win", 0);
        saveGame();
        // The layout number is one below the type: type 2 loads bonusgame1 and type 4 loads
        // bonusgame3.
        Owned<LayoutNode> made = create<LayoutNode>(theme->getPic(fmt::format("bonus_game/bonusgame{}", type_ - 1)));
        // The reference is taken here because ownership moves into the scene below, while the game
        // goes on using the layer.
        layer_ = made;
        layer_->blockBackKey();
        layer_->node->setScale(kArtScale);
        if (const Ref<Header> header = HeaderControl::getInstance().header) {
            // The header's order is kept so that collectPrize() can put it back when the game
            // ends.
            headerZ_ = header->zOrder();
            header->setZOrder(2);
        }
        quor::scene()->addChild(std::move(made), 1);
        quor::exShadow(layer_->node);
        for (const char* page : {"node_start", "node_game", "node_collect"})
            layer_->setShown(std::string("root/") + page, false);
        initGameDialog();
    }

    ThemeFuFuII* machine() const { return machineOf(theme.get()); }
    Ref<Node> page(std::string_view name) const { return layer_->control(std::string("root/") + std::string(name)); }
    Ref<Node> game() const { return page("node_game"); }
    Ref<Label> label(std::string_view name) const { return game()->descendant<Label>(name); }
    void stopMachineMusic() { theme->stopMusic(theme->inFreeSpins() ? "s0" : "s4"); }

    void saveGame() {
        // The end mark is brought up to date before each save, so the stored record carries it.
        record_.markEndWhenDue();
        saveBonus();
    }

    // The start page.

    void showStart() {
        const Ref<Node> start = page("node_start");
        // At 60 frames a second these 85 frames last 17/12 s, which is the delay before the start
        // button is armed below.
        layer_->runTimeLine(0, 85);
        start->setVisible(true);
        quor::stopBackgroundMusic();
        theme->playMusic("s2");
        const Ref<Node> panel = start->descendant("Panel_10");
        if (ThemeFuFuII* owner = machine()) {
            owner->showBoardEffects({{.name = "particle_fufu_yanhua", .frame = 30, .parent = panel}});
            layer_->after(
                1.2,
                [this, start] {
                    const Ref<Node> fire = start->descendant("tb_freespin");
                    addThemeClip(
                        *theme, fire->parent(), "tanban_b_fire",
                        {.position = fire->position(), .z = fire->zOrder() + 1, .scale = 1, .end = ClipEnd::Loop});
                    const Ref<Node> board = start->descendant("tb_beijing02");
                    addThemeClip(
                        *theme, board->parent(), "tanban_1",
                        {.position = board->position() + Vec2{0, 22}, .z = 45, .scale = 1, .end = ClipEnd::Loop});
                },
                start);
        }
        layer_->after(kStartArmed, [this, start] {
            layer_->onClick("btn_start", [this, start] {
                // A second click during the fade would enter the game twice.
                if (std::exchange(started_, true)) return;
                theme->playMusic("game2");
                start->setCascadeOpacity(true);
                start->run(act::sequence(act::fadeOut(kStageFade), act::hide()));
                layer_->after(kStageFade, [this] { enterGame(false); });
            });
        });
    }

    // The envelopes.

    int pageSize() const { return type_ == kTwoPages ? 9 : type_ == kThreePages ? 6 : kEnvelopes; }
    // The page that is open after a number of picks. With three pages of six, 5 opened give 5 / 6
    // + 1 = 1 and 6 give 2, while 18 would give 4 and are held at 3. With two pages of nine, 9
    // give 2 and 18 are held at 2.
    int pageOf(int opened) const {
        if (type_ == kSinglePage) return 1;
        return std::min(opened / pageSize() + 1, type_ == kTwoPages ? 2 : 3);
    }

    void initGameDialog() {
        for (int index : range(1, kEnvelopes)) {
            Envelope envelope{.node = game()->descendant(fmt::format("b{}", index)), .index = index};
            for (const char* part : {"b_up", "b_picks", "coins", "picks"})
                envelope.node->descendant(part)->setVisible(false);
            // Only the first page is visible at the start: 18, 9 or 6 envelopes, depending on the
            // type.
            envelope.node->setVisible(index <= pageSize());
            envelopes_.push(envelope);
        }
        total_ = label("b_total_str");
    }

    void showFigures() {
        label("picks_left")->setText(std::to_string(record_.picksLeft()));
        label("multiplier")->setText(multiplierText(record_.multiplier()));
        const Coins win = record_.curWin();
        total_->setText("$" + (win >= 1'000'000 ? FONTS::format(win) : FONTS::format3(win, NumberStyle::Full)));
    }

    // Shows the board, fresh or resumed. A fresh game leaves the prompt up for 2.5 s before the
    // envelopes take clicks; a resumed one first restores page and opened envelopes and is armed
    // after 0.3 s.
    void enterGame(bool recovery) {
        theme->playMusic("s5");
        const Ref<Node> board = game();
        board->setVisible(true);
        layer_->runTimeLine(0, 60);
        showFigures();
        const Ref<Node> prompt = game()->descendant("b_pick");
        // The total starts transparent and fades in while the prompt fades out.
        total_->setOpacity(0);
        const double fade = recovery ? 0.6 : 1;
        const double armed = recovery ? kRecoveryArmed : kFirstArmed;
        if (recovery) {
            const int opened = record_.clicked().size();
            // With 7 opened out of three pages of six, page 2 is set at once, showing envelopes 7
            // to 12.
            if (pageOf(opened) > 1) controlHbsShow(false, pageOf(opened));
            for (Envelope& envelope : envelopes_)
                addIdleLight(envelope);
            // Each recover() takes the record's next picked entry, so the clicks are walked in
            // their stored order. The idle lights come first, as recover() removes them from the
            // opened envelopes.
            for (const int index : record_.clicked())
                if (envelopes_.has(index)) recover(envelopes_[index]);
        } else {
            layer_->after(kFirstArmed, [this] {
                for (Envelope& envelope : envelopes_)
                    addIdleLight(envelope);
            });
        }
        layer_->after(
            armed,
            [this, prompt, fade] {
                prompt->run(act::fadeOut(fade));
                total_->run(act::fadeIn(fade));
                arm();
            },
            prompt);
    }

    void addIdleLight(Envelope& envelope) {
        if (envelope.opened) return;
        // The animation number runs against the type: 3 for one page, 2 for two and 1 for three.
        const Ref<Clip> light =
            addThemeClip(*theme, envelope.node->descendant("ani_node"), "daiji",
                         {.scale = 1, .animation = std::to_string(4 - (type_ - 1)), .end = ClipEnd::Loop});
        // addEndingAni() finds the light by this name.
        light->setName("daiji");
    }

    // Removes the idle light if there is one. The time returned is fixed, and only
    // showOtherItemResult() waits for it.
    double addEndingAni(Envelope& envelope) {
        if (const Ref<Node> light = envelope.node->descendant("ani_node")->findChild("daiji"))
            light->removeFromParent();
        return 0.5;
    }

    // Puts a click handler on all eighteen envelopes once, including those on hidden pages;
    // clickItem() decides which clicks count.
    void arm() {
        for (Envelope& envelope : envelopes_) {
            const Ref<Node> back = envelope.node->descendant("bg");
            const auto pick = [this, index = envelope.index] { clickItem(index); };
            if (const Ref<Control> button = back.as<Control>())
                button->onClick(layer_->call(pick));
            else
                layer_->addTouchEventToPic(back, layer_->call(pick));
        }
    }

    void clickItem(int index) {
        Envelope& envelope = envelopes_[index];
        // A click is dropped while an earlier pick is still running, on an opened envelope, and on
        // one whose page is not showing.
        if (busy_ || envelope.opened || !envelope.node->isVisible()) return;
        // Both flags are set before the one-second burst, so a further tap during it finds the
        // game busy.
        busy_ = envelope.opened = true;
        record_.spendPick();
        label("picks_left")->setText(std::to_string(record_.picksLeft()));
        const double burst = addBowAniTwo(envelope);
        layer_->after(burst, [this, index] { reveal(index); });
    }

    double addBowAniTwo(Envelope& envelope) {
        theme->playMusic("w_bonus_click");
        addEndingAni(envelope);
        addThemeClip(*theme, envelope.node, "bianpao_all",
                     {.position = {envelope.node->size().width / 2, envelope.node->size().height / 2},
                      .z = kBurstZ,
                      .scale = 1,
                      .animation = type_ == kThreePages ? "1602" : "1601"});
        return kBurst;
    }

    /// The coins of an entry: halves of the record's bet, floored.
    Coins coinsOf(const RevealOutcome& outcome) const {
        // A value of 3 at a bet of 101 gives 151.5, which is floored to 151.
        return roundCoins(std::floor(static_cast<double>(outcome.value) * static_cast<double>(record_.bet()) / 2));
    }

    // Shows what an envelope held. The background darkens in either case; greyed also darkens the
    // mark itself, for envelopes that the player did not pick.
    void showMark(Envelope& envelope, const RevealOutcome& outcome, bool greyed) {
        const Ref<Node> node = envelope.node;
        const auto mark = [node, greyed](std::string_view part) {
            const Ref<Node> shown = node->descendant(part);
            shown->setVisible(true);
            if (greyed) {
                shown->setCascadeColor(true);
                shown->setColor(kGrey);
            }
        };
        switch (outcome.kind) {
        case RevealKind::Coins:
            node->descendant<Label>("coins")->setText("$" + FONTS::format3(coinsOf(outcome)));
            mark("coins");
            break;
        case RevealKind::Multiplier: mark("b_up"); break;
        case RevealKind::Picks:
            node->descendant<Label>("picks")->setText("+" + std::to_string(outcome.value));
            mark("picks");
            mark("b_picks");
            break;
        }
        node->descendant("bg")->setColor(kGrey);
    }

    void reveal(int index) {
        Envelope& envelope = envelopes_[index];
        // If the record has no picked entry left, the envelope counts as a coins entry instead of
        // stopping the game.
        const RevealOutcome outcome = record_.nextPicked().value_or(RevealOutcome{.kind = RevealKind::Coins});
        showMark(envelope, outcome, false);
        // The record needs the coin amount, while showMark() needs the raw entry because it
        // converts by itself. Passing it the counted copy would apply the bet twice.
        RevealOutcome counted = outcome;
        if (outcome.kind == RevealKind::Coins) counted.value = coinsOf(outcome);
        record_.reveal(index, counted);
        if (outcome.kind == RevealKind::Coins) {
            const Coins win = record_.curWin();
            total_->setText("$" + (win >= 100'000 ? FONTS::format(win) : FONTS::format3(win, NumberStyle::Full)));
        } else {
            const double flight =
                outcome.kind == RevealKind::Multiplier ? addFlyToMultiplier(envelope) : addFlyToPicksLeft(envelope);
            // Multiplier and picks labels wait 0.6 s, until the particle has reached them, whereas
            // coins change the total at once.
            laterCall(flight, [this] { showFigures(); });
        }
        // The save comes before afterReveal(), which may refill the picks and save once more.
        saveGame();
        afterReveal();
    }

    double addFlyToMultiplier(Envelope& envelope) {
        return addFly(envelope, "multiplier", [this] { addMultiplierBack(); });
    }
    double addFlyToPicksLeft(Envelope& envelope) {
        return addFly(envelope, "picks_left", [this] { addPicksLeftBack(); });
    }
    void addMultiplierBack() { addBurstOn("multiplier"); }
    void addPicksLeftBack() { addBurstOn("picks_left"); }

    void addBurstOn(std::string_view labelName) {
        const Ref<Node> label = game()->descendant(labelName);
        const Vec2 at = game()->toLocal(label->toWorld({label->size().width / 2, label->size().height / 2}));
        addThemeParticles(*theme, game(), "partical/particle_jianba_beishufankui", {.position = at, .z = kFlyZ});
    }

    /// Gives the time until the label shows its new figure.
    double addFly(Envelope& envelope, std::string_view target, std::function<void()> arrived) {
        const Ref<Node> label = game()->descendant(target);
        // Both ends are converted through world coordinates into the board's space, as envelope
        // and label need not share a parent.
        const Vec2 from = game()->toLocal(
            envelope.node->toWorld({envelope.node->size().width / 2, envelope.node->size().height / 2}));
        const Vec2 to = game()->toLocal(label->toWorld({label->size().width / 2, label->size().height / 2}));
        flyParticle(game(), {.file = theme->getPic("partical/particle_jianba_beishushouji.plist"),
                             .from = from,
                             .to = to,
                             .time = kFlight});
        // The burst on the label comes when the particle lands at 0.3 s; the figure follows at the
        // returned 0.6 s.
        laterCall(kFlight, std::move(arrived));
        theme->playMusic("w_bonus_fly");
        return kLabelAfter;
    }

    void laterCall(double delay, std::function<void()> fn) {
        layer_->after(delay, [fn] { fn(); });
    }

    /// The page that a count of open envelopes completes: 2 and 3 name the next page, 4 the end of the third.
    std::optional<int> checkHbsShow() const {
        const int opened = record_.clicked().size();
        // The eighteenth envelope of two pages gives no page number; such a game ends in goOn()
        // once its entries are used up.
        if (type_ == kTwoPages && opened == 9) return 2;
        // For example, 12 opened give 12 / 6 + 1 = 3, so the third page is next.
        if (type_ == kThreePages && (opened == 6 || opened == 12 || opened == 18)) return opened / 6 + 1;
        return std::nullopt;
    }

    void afterReveal() {
        const std::optional<int> next = checkHbsShow();
        if (!next) {
            layer_->after(kGoOnAfter, [this] { goOn({}); });
            return;
        }
        // The refill is saved before any animation, so a game resumed during the change of page
        // finds the new picks. The label catches up later, in goOn().
        data.set("picks_left", data["init_pick"].asInt());
        saveGame();
        // Adds a jackpot to the record and saves it before the jackpot layer is shown, so the
        // amount is already stored while the show runs. Without the machine the amount is 0 and
        // the game goes straight on.
        const auto award = [this, next](int code) {
            ThemeFuFuII* owner = machine();
            const Coins amount = owner ? owner->jackpotAmount(code) : 0;
            data.set("jp_win", data["jp_win"].asInt64() + amount);
            saveGame();
            if (!owner) return goOn(next);
            owner->showJackpotLayer("jackpot", code, amount, [this, next] {
                // The short delay lets the jackpot layer's callback return before the game moves
                // on.
                layer_->after(0.01, [this, next] { goOn(next); });
                return 0.0;
            });
        };
        // With three pages, the twelfth envelope awards code -2 and the eighteenth code -5; the
        // sixth only opens the next page.
        if (type_ == kThreePages && *next == 3) return award(-2);
        if (type_ == kThreePages && *next == 4) return award(-5);
        layer_->after(kGoOnAfter, [this, next] { goOn(next); });
    }

    // Carries on after a reveal: turns the page if one was completed, then either frees the next
    // pick or ends the game. The value 4 stands for the finished third page, which has no page
    // after it.
    void goOn(std::optional<int> completed) {
        const bool lastPage = completed && *completed == 4;
        if (completed && !lastPage) {
            theme->playMusic("w_bonus_another_round");
            showResetOverlay();
            // The overlay takes 0.3 + 2.3 + 0.3 = 2.9 s, so the envelopes change at 3 s, just
            // after it has gone, and picks open again at 4 s.
            layer_->after(kPagesAfter, [this, completed] {
                label("picks_left")->setText(std::to_string(record_.picksLeft()));
                controlHbsShow(true, *completed);
            });
        }
        const double wait = completed && !lastPage ? kNextPickAfterPage : 0;
        layer_->after(wait, [this, lastPage] {
            // While entries are left, the busy flag is released here and nowhere else, so each
            // path after a reveal has to reach this point.
            if (record_.clicked().size() < data["items"].size()) {
                busy_ = false;
                return;
            }
            showOtherItemResult();
            layer_->after(lastPage ? kCloseAfterGrand : kCloseAfter, [this] { closeGame(); });
        });
    }

    void showResetOverlay() {
        const Ref<Node> overlay = game()->descendant("reset_zhao");
        quor::stopBackgroundMusic();
        overlay->setVisible(true);
        overlay->setCascadeOpacity(true);
        overlay->setOpacity(0);
        // The board's music was stopped above and starts again when the overlay has hidden itself.
        overlay->run(act::sequence(act::fadeIn(0.3), act::delay(2.3), act::fadeOut(0.3), act::hide(),
                                   layer_->call([this] { theme->playMusic("s5"); })));
        if (ThemeFuFuII* owner = machine())
            owner->showBoardEffects({{.name = "particle_fufu_yanhua", .frame = 30, .parent = overlay}});
    }

    // Shows or hides the envelopes from one index to another, both included.
    void setShownIn(int from, int to, bool shown, bool animated) {
        for (int index = from; index <= to; ++index) {
            const Ref<Node> node = envelopes_[index].node;
            // An older sequence ending in a hide could otherwise still run and take away an
            // envelope that has just been shown.
            node->stopAllActions();
            node->setCascadeOpacity(true);
            if (!animated) {
                node->setVisible(shown);
                // An earlier fade may have left the envelope transparent.
                node->setOpacity(255);
                continue;
            }
            if (shown) {
                node->setVisible(true);
                node->setOpacity(0);
                // The new page waits 0.5 s, so the old one has finished its 0.3 s fade before it
                // appears.
                node->run(act::sequence(act::delay(0.5), act::fadeIn(0.3)));
            } else {
                node->run(act::sequence(act::fadeOut(0.3), act::hide()));
            }
        }
    }

    void controlHbsShow(bool animated, int shownPage) {
        if (animated) theme->playMusic("w_bonus_another_hongbao");
        // A number beyond the last page, such as the 4 of a finished game, has no envelopes to
        // show.
        if (shownPage > 3 || (type_ == kTwoPages && shownPage > 2)) return;
        const int size = pageSize();
        // Page 2 of three starts at (2 - 1) * 6 + 1 = 7 and ends at 12.
        const int first = (shownPage - 1) * size + 1;
        // A resumed game clears all eighteen because any page may be up; a page turn only has to
        // fade out the page before it.
        if (!animated)
            setShownIn(1, kEnvelopes, false, false);
        else
            setShownIn(first - size, first - 1, false, true);
        setShownIn(first, first + size - 1, true, animated);
        if (type_ == kTwoPages) {
            const Ref<Node> hint = game()->descendant("tb_reveal");
            // This hint belongs to the first page only, so it goes away when the second one comes.
            animated ? (void)hint->run(act::fadeOut(0.3)) : hint->setVisible(false);
            return;
        }
        for (int tip : range(1, 3)) {
            const Ref<Node> hint = game()->descendant(fmt::format("tip_{}", tip));
            hint->stopAllActions();
            hint->setVisible(tip == shownPage);
            if (tip == shownPage && animated) {
                hint->setOpacity(0);
                hint->run(act::fadeIn(0.3));
            }
        }
    }

    // Restores one opened envelope without burst or flight. The record's figures are not counted
    // again; only the mark is drawn.
    void recover(Envelope& envelope) {
        envelope.opened = true;
        addEndingAni(envelope);
        const std::optional<RevealOutcome> outcome = record_.nextPicked();
        if (outcome) showMark(envelope, *outcome, false);
    }

    // Spreads the entries that were not picked over the unopened envelopes in order, each
    // appearing greyed 0.5 s after the idle light goes. When the entries run out, the remaining
    // envelopes stay unmarked.
    void showOtherItemResult() {
        for (Envelope& envelope : envelopes_) {
            if (envelope.opened) continue;
            const double wait = addEndingAni(envelope);
            const std::optional<RevealOutcome> outcome = record_.nextLeft();
            if (!outcome) continue;
            layer_->after(
                wait, [this, index = envelope.index, shown = *outcome] { showMark(envelopes_[index], shown, true); });
        }
    }

    // The collect page.

    void closeGame() {
        if (std::exchange(gameClosed_, true)) return;
        layer_->after(kGameHides, [this] {
            game()->setVisible(false);
            theme->stopMusic("s5");
            enterCollect();
        });
    }

    // The sum shown under the prize: win times multiplier, plus the jackpots if there are three
    // pages. The result is the record's own prize and is not worked out here.
    std::string collectLine() const {
        const Coins prize = record_.prize();
        const std::string win = FONTS::formatFull(record_.curWin()), times = quor::int2String(record_.multiplier());
        if (type_ == kThreePages)
            return fmt::format("{}X{}+{} = {}", win, times, FONTS::format(data["jp_win"].asInt64()),
                               FONTS::formatFull(prize));
        return fmt::format("{}X{} = {}", win, times, FONTS::formatFull(prize));
    }

    void enterCollect() {
        const Ref<Node> collect = page("node_collect");
        const Coins prize = record_.prize();
        collect->descendant<Label>("coinsLabel")
            ->setText("$" + (prize > 1'000'000'000 ? FONTS::format(prize) : FONTS::formatFull(prize)));
        collect->descendant<Label>("label_coins")->setText(collectLine());
        // At 60 frames a second these 115 frames last 23/12 s, the delay before the collect button
        // is armed.
        layer_->runTimeLine(0, 115);
        collect->setVisible(true);
        quor::stopBackgroundMusic();
        theme->playMusic("s3");
        if (ThemeFuFuII* owner = machine()) {
            const Ref<Node> panel = collect->descendant("Panel_11");
            owner->showBoardEffects({{.name = "particle_fufu_yanhua", .frame = 30, .parent = panel},
                                     {.name = "particle_jiesuan_all", .frame = 30, .parent = panel}});
        }
        layer_->after(
            1.2,
            [this, collect] {
                const Ref<Node> board = collect->descendant("tb_beijing02");
                addThemeClip(*theme, board->parent(), "tanban_1",
                             {.position = board->position() + Vec2{0, 22}, .z = 45, .scale = 1, .end = ClipEnd::Loop});
            },
            collect);
        layer_->after(kCollectArmed, [this] { layer_->onClick("btn_collect", [this] { collectPrize(); }); });
    }

    void collectPrize() {
        // A second click would collect the coins and finish the game again.
        if (std::exchange(collected_, true)) return;
        theme->playMusic("game2");
        const Ref<Node> button = layer_->control("btn_collect");
        const Coins prize = record_.prize();
        // The coins' flight time is returned, and the fade and the end of the game are timed from
        // it.
        const double flight = ctl->collectFinalCoins(quor::scene(), button->worldPosition() + kCollectShift, prize);
        layer_->after(flight + 1.0 / 6, [this] {
            page("node_collect")->setCascadeOpacity(true);
            page("node_collect")->run(act::fadeOut(kStageFade));
        });
        layer_->after(flight + 1.0 / 6 + kStageFade, [this, prize] {
            if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(headerZ_);
            // The layer is held locally and removed last, since this callback was scheduled on it.
            Ref<LayoutNode> layer = layer_;
            ThemeFuFuII* owner = machine();
            finish(prize);
            if (owner) {
                // This is the same choice of music that stopMachineMusic() stopped at entry.
                owner->playMusic(owner->inFreeSpins() ? "s0" : "s4");
                // After three pages the bar gets reset data with no progress, which has to be in
                // place before resetForData() is called.
                if (type_ == kThreePages)
                    owner->loadingBar.reset_lb_Data = Value::map({{"rank", 0}, {"cur_progress", 0}, {"goal", 1}});
                owner->loadingBar.resetForData();
            }
            layer->removeFromParent();
        });
    }

    RevealPickRecord record_;
    int type_;
    Ref<LayoutNode> layer_;
    List<Envelope> envelopes_;
    Ref<Label> total_;
    int headerZ_ = 0;
    // The last three flags are set once and never cleared, so their steps run once per game; busy_
    // is released after each pick that leaves entries.
    bool busy_ = false, started_ = false, gameClosed_ = false, collected_ = false;
};

/// Builds the mini game of the record's type at once, and hands it the entry or the resume.
class BonusGameFuFuII final : public BonusGame {
public:
    explicit BonusGameFuFuII(const BonusGameContext& context) : BonusGame(context) {}

    void enterBonusGame() override {
        quor::stopBackgroundMusic();
        curGame->enterBonusGame();
    }
    void resumeBonusGame() override { curGame->resumeBonusGame(); }

private:
    // The mini game stores the record itself as it is built.
    void init() override {
        const BonusGameContext& context = *this;
        // Any type but the classic one builds the envelope game, which reads its number of pages
        // from the same record.
        if (data["game_type"].asInt() == kClassicGame)
            curGame = create<ClassicSlotsFuFuII>(context);
        else
            curGame = create<FuFuIIHbGame>(context);
    }

    // Created in init(). Both entry methods use it without a check, so init() has to run before
    // them.
    Owned<BonusGame> curGame;
};

// A record of any other type has no game here: the frame ends its step at once, and the server pays it.
const RegisterBonusGame<BonusGameFuFuII> classicSlots{kThemeId, kClassicGame};
const RegisterBonusGame<BonusGameFuFuII> singlePage{kThemeId, kSinglePage};
const RegisterBonusGame<BonusGameFuFuII> twoPages{kThemeId, kTwoPages};
const RegisterBonusGame<BonusGameFuFuII> threePages{kThemeId, kThreePages};

}
