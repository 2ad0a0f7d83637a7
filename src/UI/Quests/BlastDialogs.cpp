/*
 * Runs the pick game's board and the dialogs that follow from it. The board copies its state from
 * BlastController, sends one pick at a time and waits for showPickResult(), which leads to an
 * extra try, a coin prize that ends the turn, or a step up the ladder. Timers chain the
 * animations, and buttons are off while they or the server are busy. Prizes are held as unpaid
 * until they are collected or the dialog closes. A waiting spin goes on through leaveScene().
 */
#include "UI/Quests/BlastDialogs.h"

#include "Controllers/Quests/BlastController.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/User.h"
#include "UI/Screen.h"
#include "Utils/Socket.h"
#include "engine/audio/Audio.h"
#include "engine/widgets/LoadingBar.h"

#include <cmath>

namespace casino {
namespace {

constexpr std::string_view kLayouts = "blast/csbs/";
constexpr std::string_view kSpines = "blast/spines/";
constexpr int kBoardZ = 3;
constexpr double kPopTime = 0.576;
constexpr int kMaskDim = 153;
constexpr int kMaskFull = 200;
// Counted from the server's answer: the cell turns over, then the result follows, and after an
// extra card the cells take taps again.
constexpr double kFaceDelay = 0.15;
constexpr double kResultDelay = 1.15;
constexpr double kRepickDelay = 5.15;
/// The progress bar's full length, and the steps of its growth to a new share, which takes a second.
constexpr double kBarLength = 490;
constexpr int kBarSteps = 30;
constexpr int kSteps = BlastController::kSteps;
constexpr Vec2 kUnlockAt{532.85, 145.84};
// From these text lengths on, the labels are shrunk to fit.
constexpr int kLongPrize = 15;
constexpr int kLongWinCoins = 12;

/// What a picked cell turns over to show: its layout's "prize" child of that number, and none for an empty one.
enum Face { Empty = 1, Fire = 2, Logo = 3, CoinsFace = 4 };

/// The boxes of the information panels, which stand over the board's cells while those take taps.
constexpr std::string_view kPanelBoxes[] = {"info_enable/tanban1", "info_disable/info", "info_finish/info",
                                            "info_finish/info2"};

std::string layoutOf(std::string_view name) {
    return fmt::format("{}{}", kLayouts, name);
}

void playSound(std::string_view name) {
    quor::playMusic(name, {.folder = BlastController::kSounds});
}

std::string coinsText(Coins coins) {
    return FONTS::formatFull(coins) + " COINS";
}

std::string dollars(double price) {
    // Prices come a cent above what is shown: 5 gives "$4.99".
    return fmt::format("${:.2f}", price - 0.01);
}

ClipAnimation spine(std::string_view name, std::string animation = "animation") {
    return {.path = fmt::format("{}{}/spine", kSpines, name), .animation = std::move(animation)};
}

/// The share of the bar for the steps passed.
double barShare(int passed, int target) {
    // The first four positions are set by hand. Later ones are the plain share, at most the full
    // bar: 4 of 4 gives 1. A target of 0 or less also gives 1, which avoids the division.
    constexpr double kShares[] = {0.14, 0.4, 0.66, 0.9};
    if (passed >= 0 && passed < 4) return kShares[passed];
    return target > 0 ? std::min(1.0, double(passed) / target) : 1.0;
}

std::string cellName(int cell) {
    return fmt::format("pick{}", cell);
}

}

// The shared panel.

BlastPanel::BlastPanel(std::string_view layout, Callback<> closed) : LayoutNode(layoutOf(layout)) {
    event = std::move(closed);
}

void BlastPanel::placeOnScene() {
    node->place({.position = quor::layoutCenter(), .scale = kLargeArtScale});
    addToScene(kBoardZ);
    setVisible(false);
}

// The panel joins the scene at once but stays invisible until the delay has passed. Its mask
// appears with it, so nothing is dimmed early.
void BlastPanel::show(double delay) {
    placeOnScene();
    after(delay, [this] {
        setVisible(true);
        showBiggerMask(0.2, kMaskFull);
        popIn({.time = kPopTime});
    });
}

void BlastPanel::hide() {
    if (isHiding) return;
    // take() empties `event` before the call, so a callback that closes this panel again cannot
    // run twice.
    if (event) event.take()();
    popOut();
}

// The pick board.

BlastPickDialog::BlastPickDialog() : BlastPanel("blast"), ctl(BlastController::getInstance()) {}

// Takes the controller's state into the board's own copies, which then change as the game plays.
// The board registers itself first, so that the controller can reach it. All buttons end up off:
// the panel chosen by openingDecision() turns them on.
void BlastPickDialog::loadControls() {
    ctl.setUI(Ref<BlastPickDialog>(this));
    // An answer that does not come ends the connection; the waiting spin must not wait with it.
    quor::potp().registerDelegate(*this, call([this](MessageType state) {
        if (!awaitingPick_ || (state != MessageType::socket_close && state != MessageType::socket_error)) return;
        awaitingPick_ = false;
        hideLoading();
        hide();
    }));
    prize = ctl.getPrize();
    nextPrize = ctl.getNextPrize();
    itemPosList = ctl.getPickPosList();
    // Gives every cell an entry, even when the controller's list is shorter.
    itemPosList.resize(numOfItems);
    itemResultList = ctl.getPickResultList();
    resultIndex = ctl.getPickIndex();
    extraCount = ctl.getExtraPickCount();
    expRatio = ctl.getExpRatio();
    currentStep = ctl.getCurrentStep();
    targetStep = ctl.getTargetStep();
    for (const char* sound : {"background", "click", "extra_card", "final_win", "find_anything", "find_nothing",
                              "mini_trigger", "open_box", "win_coins"})
        quor::loadMusic(sound, BlastController::kSounds);
    for (int cell = 1; cell <= numOfItems; ++cell)
        onClick(fmt::format("{}/btn_pick", cellName(cell)), [this, cell] { pickItem(cell); });
    onClick("info_enable/btn_pick", [this] {
        playSound("click");
        enableButtons(false);
        setShown("mask", false);
        // The box shrinks away in 0.32 s and returns to full scale while hidden, so that it has
        // its right size if it is shown again. The cells take taps after that.
        control("info_enable")
            ->run(act::sequence(act::scaleTo(0.08, 1.2), act::scaleTo(0.24, 0.01), act::hide(), act::scaleTo(0, 1),
                                call([this] { enableButtons(true); })));
    });
    for (const char* back : {"info_disable/btn_back", "info_finish/btn_back"})
        onClick(back, [this] {
            playSound("click");
            hide();
        });
    // The board has no close button: the back key closes it where a back button shows and takes taps, and does
    // nothing else, so that it never reaches the lobby beneath the board.
    onBack([this] {
        if (!control("info_node")->isVisible()) return;
        // The panel with the pick button is left out, so the back key does nothing while it asks
        // for a pick.
        for (std::string_view panel : {"info_disable", "info_finish"})
            if (control(panel)->isVisible() && control<Control>(fmt::format("{}/btn_back", panel))->isTouchEnabled()) {
                playSound("click");
                return hide();
            }
    });
    // A tap on a panel's box is no tap on the cell that it covers.
    for (const std::string_view box : kPanelBoxes)
        control(box)->addTouchListener({.insideOnly = true});
    setShown("info_node", false);
    // While the amount rolls, each frame's number passes through coinsText(), so it looks like the
    // text that setPrize() sets.
    prizeRoll_.nrInit(control<Label>("label_prize"), prize, LabelNumRoll::kDefaultFramesPerSecond,
                      call([](Coins coins) { return coinsText(coins); }));
    setPrize(prize);
    drawCells();
    setNewProgress();
    control("LoadingBar_2")->add<Particles>(fmt::format("{}jingyantiao_lz.plist", kSpines));
    setText("label_extra", std::to_string(extraCount));
    enableButtons(false);
    // Covers a board that is taken off the scene without hide(), which would otherwise leave the
    // spin waiting. After a normal close it does nothing.
    addExitHandler(call([this] { leaveScene(); }));
}

void BlastPickDialog::show(double delay) {
    // Kept for hide(), which restores it. The scene's music is muted, not stopped, while the board
    // loops its own background.
    savedVolume_ = audio().musicVolume();
    audio().setMusicVolume(0);
    quor::playMusic("background", {.loop = true, .folder = BlastController::kSounds});
    BlastPanel::show(delay);
    after(delay + 0.5, [this] { openingDecision(); });
    ctl.closeDialogAfterTimeout(*this);
}

// The order matters: a final prize that is still due comes before any new pick, and the panel that
// sends the player back is the last resort.
void BlastPickDialog::openingDecision() {
    if (ctl.isFinalPrizeLeft()) return showFinishStep(true);
    if (currentMini >= targetMini) return; // the mini game, which this version never starts
    if (canPick()) return showEnableInfo();
    showDisableInfo(false, false);
}

void BlastPickDialog::popPanel(std::string_view panel) {
    setShown("info_node", true);
    for (const char* each : {"info_enable", "info_disable", "info_finish"})
        setShown(each, each == panel);
    setShown("mask", true);
    control("mask")->setOpacity(kMaskDim);
}

// The box settles after 0.66 s, the button fades in from 1 s to 1.4 s, and taps count from 1.9 s,
// when the button is fully visible.
void BlastPickDialog::showEnableInfo() {
    popPanel("info_enable");
    const Ref<Node> text = control("info_enable/tanban1");
    text->setScale(0.01);
    text->run(act::sequence(act::scaleTo(0.42, 1.2), act::scaleTo(0.12, 0.9), act::scaleTo(0.12, 1)));
    const Ref<Node> button = control("info_enable/btn_pick");
    button->setOpacity(0);
    button->run(act::sequence(act::delay(1), act::fadeIn(0.4)));
    addSpineAnimation(button, {.path = fmt::format("{}anniusaoguang/spine", kSpines),
                               .position = button->size().center(),
                               .keep = true,
                               .loop = true});
    after(1.9, [this] { enableButtons(true); });
}

// Without `finish` the player had no pick to begin with. With it the turn is over: the first box
// follows an empty cell with no extra card left, and the second, chosen by `second`, follows a
// step passed.
void BlastPickDialog::showDisableInfo(bool finish, bool second) {
    const std::string_view panel = finish ? "info_finish" : "info_disable";
    popPanel(panel);
    if (finish) {
        setShown("info_finish/info", !second);
        setShown("info_finish/info2", second);
    }
    const Ref<Node> shown = control(panel);
    shown->setScale(0.01);
    shown->run(act::sequence(act::scaleTo(0.42, 1.2), act::scaleTo(0.12, 0.9), act::scaleTo(0.12, 1)));
    after(0.5, [this] { enableButtons(true); });
}

// Turning on is still a filtered act: a cell takes taps only if a pick is allowed and the cell has
// not been picked. Callers can therefore pass true without checking the cells themselves.
void BlastPickDialog::enableButtons(bool on) {
    for (const char* button : {"info_enable/btn_pick", "info_disable/btn_back", "info_finish/btn_back"})
        setTouchable(button, on);
    for (int cell = 1; cell <= numOfItems; ++cell)
        setTouchable(fmt::format("{}/btn_pick", cellName(cell)), on && canPick() && itemPosList[cell] == 0);
}

// Everything is turned off before the pick is sent, so a second tap cannot send another while the
// answer is awaited.
void BlastPickDialog::pickItem(int cell) {
    enableButtons(false);
    pickedIndex = cell;
    awaitingPick_ = true;
    ctl.sendBlastPick(usedExtra, cell);
    showLoading();
    // Cleared after sending, because the message tells the server whether this pick used an extra
    // card. The next pick starts without one.
    usedExtra = false;
    // Marked before the answer comes, so that the cell stays off when the others are turned on
    // again.
    itemPosList[cell] = 1;
}

void BlastPickDialog::showPickResult(const Value& reply) {
    // A late answer to a pick that an earlier board gave up on: this board has no pick to show it on.
    if (!std::exchange(awaitingPick_, false)) return;
    hideLoading();
    if (reply["status"].asInt() != 1) return hide();
    // Empty both for a missing amount and for one that is not valid; the check on has() below
    // tells the two apart.
    const auto coins = replyCoins(reply["reward_coins"], "blast pick reward_coins");
    if (BlastController::isPickedNothing(reply)) return handlePickNothing();
    // A prize that is no amount is neither shown nor paid: the turn ends as on a result it cannot show.
    if (!coins && reply.has("reward_coins")) return hide();
    // After the check above, an empty amount can only mean that the reply named none, so it counts
    // as 0.
    if (BlastController::isPickedCoins(reply)) return handlePickCoins(coins.value_or(0));
    if (BlastController::isPickedLogo(reply)) return handlePickLogo(coins.value_or(0));
    // A result that this board cannot show ends the turn rather than leaving it stuck.
    hide();
}

void BlastPickDialog::handlePickNothing() {
    const int cell = *pickedIndex;
    addSpineAnimation(control(cellName(cell) + "/spine_node"), spine("pick"));
    playSound("find_nothing");
    after(kFaceDelay, [this, cell] { showPrize(cell, Face::Empty); });
    // Both moments go by the count before this use.
    const bool hadExtra = extraCount > 0;
    after(kResultDelay, [this, hadExtra] {
        if (hadExtra)
            useExtraCard();
        else
            showDisableInfo(true, false);
    });
    // Reading the count here again would fail with the last card: useExtraCard() takes it from 1
    // to 0 at 1.15 s, and the cells would stay off at 5.15 s although a pick is still owed.
    if (hadExtra) after(kRepickDelay, [this] { enableButtons(true); });
}

void BlastPickDialog::handlePickCoins(Coins coins) {
    const int cell = *pickedIndex;
    addSpineAnimation(control(cellName(cell) + "/spine_node"), spine("pick"));
    playSound("find_anything");
    after(kFaceDelay, [this, cell] { showPrize(cell, Face::CoinsFace); });
    after(kResultDelay, [this, coins] {
        playSound("win_coins");
        // A coin prize ends the turn: closing the coins dialog closes the board as well.
        create<BlastAwesomeDialog>(false, coins, call([this] { hide(); }))->show();
    });
}

void BlastPickDialog::handlePickLogo(Coins coins) {
    const int cell = *pickedIndex;
    addSpineAnimation(control(cellName(cell) + "/spine_node"), spine("pick"));
    playSound("find_anything");
    after(kFaceDelay, [this, cell] { showPrize(cell, Face::Logo); });
    after(kResultDelay, [this, coins] {
        quor::playMusic("wheel/wheel_hoary");
        playSound("win_coins");
        // Here closing the coins dialog keeps the board open and moves the player up the ladder.
        create<BlastAwesomeDialog>(true, coins, call([this] { playProgressAnimate(); }))->show();
    });
}

void BlastPickDialog::useExtraCard() {
    --extraCount;
    // Stays set until the next pick, which reports it to the server.
    usedExtra = true;
    if (extraCount == 0) ctl.setDealFlag(true);
    setText("label_extra", std::to_string(extraCount));
    playSound("extra_card");
    addSpineAnimation(control("spine_node"), spine("extra_pick"));
}

// Lifts the ladder in front of the mask, so that it stays bright while the rest is dimmed. The
// step is counted at 0.5 s, the bar has grown by 1.5 s, the mask goes at 2.5 s, and at 3 s the
// ladder returns to its place behind it.
void BlastPickDialog::playProgressAnimate() {
    const Ref<Node> ladder = control("youce");
    const Ref<Node> mask = control("mask");
    mask->setVisible(true);
    mask->setOpacity(0);
    mask->run(act::fadeTo(0.5, kMaskDim));
    ladder->reparentInPlace(control("mask_front"));
    after(0.5, [this] {
        ++currentStep;
        // currentStep counts the steps passed, so the one that opens is the next: after step 2,
        // plate 3 unlocks. After the last step there is no plate to open.
        if (const int opening = currentStep + 1; opening <= kSteps)
            addSpineAnimation(control("Node_1")->child(std::to_string(opening)),
                              {.path = fmt::format("{}kaisuodonghua/spine", kSpines), .position = kUnlockAt});
        setNewProgress();
    });
    after(2.5, [this] { setShown("mask", false); });
    after(3, [this] {
        control("youce")->reparentInPlace(control("mask_back"));
        showFinishStep(currentStep == targetStep);
    });
}

void BlastPickDialog::showFinishStep(bool last) {
    // Reached from timers, by which time the board may already be closing.
    if (isHiding) return;
    if (last) {
        // Makes hide() bring up the completion notice once the prize has been taken.
        ctl.setBraveFlag(true);
        playSound("open_box");
        addSpineAnimation(control("spine_node"), spine("fortune_box"));
        // The box has four seconds to open. The win dialog then closes the board with itself.
        after(4, [this] {
            playSound("final_win");
            create<BlastWinDialog>(call([this] { hide(); }))->show();
        });
        return;
    }
    const Ref<Node> cells = control("pick_node");
    // The new step's cells are drawn between the two fades, while nothing of them can be seen. All
    // picks are forgotten, as the marks belonged to the step just passed. The panel follows after
    // 0.5 + 0.5 + 0.7 = 1.7 s.
    cells->run(act::sequence(act::fadeOut(0.5), call([this] {
                                 rollupToNextPrize();
                                 std::ranges::fill(itemPosList, 0);
                                 drawCells();
                             }),
                             act::fadeIn(0.5), act::delay(0.7), call([this] { showDisableInfo(true, true); })));
}

void BlastPickDialog::drawCells() {
    // When all steps are passed the last one stays on show, since there is no art beyond it.
    const int step = std::min(currentStep + 1, kSteps);
    // The steps lie 20 frames apart on the timeline: step 3 stands at frame 40.
    runTimeLine((step - 1) * 20);
    for (int cell = 1; cell <= numOfItems; ++cell) {
        const std::string name = cellName(cell);
        // Nine cells share a picture: on step 2, cells 1 to 9 use "blast_pick2_1.png" and cells 10
        // to 18 use "blast_pick2_2.png".
        const std::string picture = fmt::format("blast/res/blast_pick{}_{}.png", step, (cell - 1) / 9 + 1);
        if (files().exists(picture)) setPicture(name + "/logo", picture);
        // The list records that a cell was picked, not what it held, so on reopening each picked
        // cell is shown as empty.
        if (itemPosList[cell] != 0)
            showPrize(cell, Face::Empty);
        else {
            setShown(name + "/logo", true);
            setShown(name + "/prize_node", false);
        }
    }
}

void BlastPickDialog::showPrize(int cell, int kind, std::int64_t value) {
    const std::string name = cellName(cell);
    setShown(name + "/logo", false);
    setShown(name + "/prize_node", true);
    // Every face is set on each call, so nothing remains from an earlier result. Empty matches
    // none of them and leaves them all hidden.
    const Ref<Node> faces = control(name + "/prize_node");
    faces->descendant("prize2")->setVisible(kind == Face::Fire);
    faces->descendant("prize3")->setVisible(kind == Face::Logo);
    faces->descendant("prize4")->setVisible(kind == Face::CoinsFace);
    if (kind == Face::Fire) faces->descendant<Label>("label_count")->setText(fmt::format("+{}", value));
}

void BlastPickDialog::setNewProgress() {
    // With 2 steps passed, step 3 is being played: plates 1 and 2 carry the mark, plate 3 is lit
    // without it, and later ones are dark.
    const int playing = currentStep + 1;
    const Ref<Node> plates = control("Node_1");
    for (int plate = 1; plate <= kSteps; ++plate) {
        const Ref<Node> shown = plates->child(std::to_string(plate));
        const bool dark = plate > playing;
        shown->child("an")->setVisible(dark);
        shown->child("liang")->setVisible(!dark);
        shown->descendant("gou")->setVisible(plate < playing);
    }
    // With no step passed, 0.14 of 490 is 68.6, which is cut to 68.
    const double target = std::floor(barShare(currentStep, targetStep) * kBarLength);
    // A bar that is to stay or shrink is set at once; only growth is animated.
    if (target <= barLength_) return setProgressSize(target);
    // Fixed before the timers start, because each of them changes barLength_. From 68 to 188 the
    // bar would grow by 4 at each of the 30 parts.
    const double from = barLength_;
    for (int part = 1; part <= kBarSteps; ++part)
        after(double(part) / kBarSteps,
              [this, from, target, part] { setProgressSize(from + (target - from) * part / kBarSteps); });
}

void BlastPickDialog::setProgressSize(double length) {
    barLength_ = std::min(length, kBarLength);
    const double share = barLength_ / kBarLength;
    control<LoadingBar>("LoadingBar_2")->setPercent(share * 100);
}

void BlastPickDialog::setPrize(Coins coins) {
    const std::string text = coinsText(coins);
    setText("label_prize", text);
    // A text of 18 characters gets 13.5 / 18 = 0.75, so that longer amounts keep about the same
    // width.
    const double scale = text.size() >= kLongPrize ? 13.5 / text.size() : 0.85;
    control("label_prize")->setScale(scale);
}

void BlastPickDialog::rollupToNextPrize() {
    // An amount that does not rise is left as it stands, so the prize does not roll backwards.
    if (nextPrize <= prize) return;
    // The exchange hands the old prize to the roll as its start and stores the new one at the same
    // time.
    prizeRoll_.nrStartRoll(std::exchange(prize, nextPrize), nextPrize, 1.5);
}

void BlastPickDialog::hide() {
    // The base class checks this too, but the music, the spin and the notices below must not be
    // handled twice either.
    if (isHiding) return;
    // A board opened before a spin filled the bar is not that fill's board, which the spin waits for: it opens as
    // this one closes, and its own closing lets the spin go on. The notices wait for that closing too. A record that
    // came meanwhile may have taken the bar below full: that board could not be picked, and its closing would only
    // open another, so the spin goes on now.
    const bool fillsBoardNext = !canPick() && ctl.isSpinWaiting() && ctl.getExpRatio() == BlastController::kFullPoints;
    leaveScene(!fillsBoardNext);
    audio().setMusicVolume(savedVolume_);
    quor::stopMusic("background", BlastController::kSounds);
    // One follow-up at most: the next board comes first, then the completion notice, and the deal
    // is left for when neither applies.
    if (fillsBoardNext)
        ctl.openBlast(true);
    else if (ctl.getBraveFlag())
        ctl.showBraveDialog(0.5);
    else
        ctl.showDealDialog(0.5);
    BlastPanel::hide();
}

void BlastPickDialog::leaveScene(bool releaseSpin) {
    // The first caller decides about the spin. When hide() has kept it waiting for the next board,
    // the exit handler that runs later must not let it go.
    if (std::exchange(left_, true)) return;
    if (releaseSpin) ctl.runDialogCallback();
    // By now a newer board may have registered with the controller, and its entry must stay.
    if (ctl.getUI().get() == this) ctl.rmUI();
}

// The coins dialog.

BlastAwesomeDialog::BlastAwesomeDialog(bool step, Coins coins, Callback<> closed)
    : BlastPanel("blast_awesome", std::move(closed)), step_(step), coins_(coins) {}

// One layout serves two occasions, a step passed and a plain coin prize, and the parts of the
// other one are hidden.
void BlastAwesomeDialog::loadControls() {
    const std::string_view label = step_ ? "label_coins" : "label_coins_Copy";
    const std::initializer_list<const char*> hidden =
        step_ ? std::initializer_list<const char*>{"blast_awesome_logo", "blast_awesome_youwon", "label_coins_Copy",
                                                   "blast_awesome_keepgoing", "blast_awesome_coins"}
              : std::initializer_list<const char*>{"blast_ingame_hailuo_oceaniccon", "blast_waytogo_logo",
                                                   "label_coins", "blast_waytogo_keepgoing"};
    for (const char* name : hidden)
        setShown(name, false);
    setText(label, coinsText(coins_));
    // From here on the coins are owed. Either collect() or hide() takes them, and whoever comes
    // second finds nothing.
    unpaid_.hold(coins_);
    onClick("btn_collect", [this] { collect(); });
    BlastController::getInstance().closeDialogAfterTimeout(*this);
}

void BlastAwesomeDialog::show(double delay) {
    BlastPanel::show(delay);
    runTimeLine(0, 60);
    after(delay + 1, [this] {
        const Ref<Node> logo = control(step_ ? "blast_waytogo_logo" : "blast_awesome_logo");
        // The clip is placed where the logo stands but added to the logo's parent, so it needs the
        // logo's position and an order of its own.
        ClipAnimation clip = spine("awesome", step_ ? "animation" : "animation1");
        clip.position = logo->position();
        clip.z = 10;
        addSpineAnimation(logo->parent(), clip);
        const Ref<Node> shell = control("blast_ingame_hailuo_oceaniccon");
        shell->setZOrder(2);
        control("blast_awesome_coins")->setZOrder(2);
        for (int effect = 1; effect <= 2; ++effect)
            shell->parent()->add<Particles>({.position = shell->position()},
                                            fmt::format("{}awesome/blast_LZ{}.plist", kSpines, effect));
    });
}

// Taking the held coins as the flight starts leaves nothing for hide() to add. The dialog closes
// one second after the flight has ended.
void BlastAwesomeDialog::collect() {
    setTouchable("btn_collect", false);
    quor::playMusic("game3");
    // The flight pays the coins.
    const double flight = quor::flyCoinsOnButton(control("btn_collect"), unpaid_.take());
    after(flight + 1, [this] { hide(); });
}

void BlastAwesomeDialog::hide() {
    if (isHiding) return;
    // Closing at the event's end must not lose them, unless a new login's balance holds them.
    if (const Coins unpaid = unpaid_.take()) User::getInstance().addCoins(unpaid);
    runTimeLine(75, 85);
    BlastPanel::hide();
}

// The final prize.

BlastWinDialog::BlastWinDialog(Callback<> closed) : BlastPanel("blast_win", std::move(closed)) {}

// Offers coins or loyalty points and registers under a name of its own, so the board beneath keeps
// its place with the controller. Choosing, confirming and collecting are separate stages, and each
// stage's buttons are off during the others.
void BlastWinDialog::loadControls() {
    BlastController& ctl = BlastController::getInstance();
    ctl.setUI(Ref<LayoutNode>(this), "blast_win");
    // An answer that does not come ends the connection; the choice may then be confirmed again.
    quor::potp().registerDelegate(*this, call([this](MessageType state) {
        // After the answer a lost connection no longer matters, since the prize is already known.
        if (answered_ || (state != MessageType::socket_close && state != MessageType::socket_error)) return;
        hideLoading();
        enableChoice(chosen_.has_value());
    }));
    const BlastController::WinPrize prize = ctl.getWinCoinsPrize();
    coins_ = prize.coins;
    setText("prize_coins/label_price", dollars(prize.price));
    const std::string coins = FONTS::formatFull(prize.coins);
    setText("prize_coins/label_coins", coins);
    // Sixteen characters are drawn at 12 / 16 = 0.75.
    control("prize_coins/label_coins")->setScale(coins.size() >= kLongWinCoins ? 12.0 / coins.size() : 1);
    // The win panel starts almost at nothing; showWinNode() lets it grow.
    control("win_node")->setScale(0.001);
    onClick("prize_coins/btn_choose", [this] { choose(BlastController::Choice::Coins); });
    onClick("prize_mini/btn_choose", [this] { choose(BlastController::Choice::LoyaltyPoints); });
    onClick("btn_confirm", [this] { confirm(); });
    onClick("coins_node/btn_collect", [this] { collectCoins(); });
    onClick("mini_node/btn_collect", [this] { collectPoints(); });
    // Nothing is won before the server answers.
    enableCollect(false);
    drawChoice();
    ctl.closeDialogAfterTimeout(*this);
}

void BlastWinDialog::choose(BlastController::Choice choice) {
    if (chosen_ == choice) return;
    playSound("click");
    chosen_ = choice;
    drawChoice();
}

void BlastWinDialog::drawChoice() {
    for (const auto& [option, choice] : {std::pair{"prize_coins", BlastController::Choice::Coins},
                                         std::pair{"prize_mini", BlastController::Choice::LoyaltyPoints}}) {
        // Before the first choice chosen_ is empty and differs from both options, so both are
        // drawn as not chosen.
        setShown(fmt::format("{}/node_choose", option), chosen_ != choice);
        setShown(fmt::format("{}/node_chosen", option), chosen_ == choice);
    }
}

void BlastWinDialog::enableChoice(bool on) {
    for (const char* button : {"prize_coins/btn_choose", "prize_mini/btn_choose", "btn_confirm"})
        setTouchable(button, on);
}

void BlastWinDialog::enableCollect(bool on) {
    // No choice counts as coins, by the same test as in showWinNode(), so that the button turned
    // on belongs to the panel shown.
    const bool coins = chosen_ != BlastController::Choice::LoyaltyPoints;
    setTouchable("coins_node/btn_collect", on && coins);
    setTouchable("mini_node/btn_collect", on && !coins);
}

void BlastWinDialog::confirm() {
    if (!chosen_ || answered_) return;
    // Off until the answer or the loss of the connection, so that a second tap does not send the
    // choice twice.
    enableChoice(false);
    playSound("click");
    BlastController::getInstance().collectBlast(*chosen_);
    showLoading();
}

void BlastWinDialog::showWinNode(const Value& reply) {
    // The server pays the prize once; an answer to a confirm sent again while the first was slow pays nothing.
    if (std::exchange(answered_, true)) return;
    hideLoading();
    enableChoice(false);
    const bool coins = chosen_ != BlastController::Choice::LoyaltyPoints;
    setShown("coins_node", coins);
    // Replaces the amounts offered at the start. A missing or invalid one becomes 0.
    setShown("mini_node", !coins);
    // What the dialog shows is what it pays.
    coins_ = replyCoins(reply["reward_coins"], "blast reward_coins").value_or(0);
    points_ = replyInt(reply["reward_lp"], 0, Value::kLargestInt, "blast reward_lp").value_or(0);
    // Held only when coins were chosen; otherwise hide() would add them on top of the points.
    if (coins) unpaid_.hold(coins_);
    setText("coins_node/label_price", dollars(reply["price"].asDouble()));
    setText("coins_node/label_coins", FONTS::formatFull(coins_));
    setText("mini_node/label_coins", FONTS::formatFull(points_));
    // The choices have shrunk away after 0.44 s, and the win panel grows from 0.6 s on, so the two
    // do not overlap.
    control("pick_node")->run(act::sequence(act::scaleTo(0.08, 1.2), act::scaleTo(0.36, 0.001)));
    after(0.6, [this] {
        quor::playMusic("wheel/wheel_hoary");
        control("win_node")->run(act::sequence(act::scaleTo(0.36, 1.2), act::scaleTo(0.08, 1)));
    });
    after(1, [this] { enableCollect(true); });
}

void BlastWinDialog::collectCoins() {
    // Both collect methods share this flag, so one prize is collected once, whichever button is
    // tapped.
    if (std::exchange(collected_, true)) return;
    setTouchable("coins_node/btn_collect", false);
    quor::playMusic("game3");
    const double flight = quor::flyCoinsOnButton(control("coins_node/btn_collect"), unpaid_.take());
    after(flight + 1, [this] { hide(); });
}

void BlastWinDialog::collectPoints() {
    if (std::exchange(collected_, true)) return;
    // Points do not go through unpaid_: they are added here at once, and the dialog closes without
    // a flight.
    LuckyCodeControl::getInstance().addLoyaltyPoint(static_cast<int>(points_));
    StampControl::getInstance().showWildStamp();
    hide();
}

void BlastWinDialog::hide() {
    if (isHiding) return;
    // Closing at the event's end must not lose what the server paid, unless a new login's balance holds it.
    if (const Coins unpaid = unpaid_.take()) User::getInstance().addCoins(unpaid);
    // Gives the name back, so that the controller no longer holds a dialog that is closing.
    BlastController::getInstance().rmUI("blast_win");
    BlastPanel::hide();
}

// The completion notice.

BlastBraveDialog::BlastBraveDialog() : BlastPanel("blast_brave") {}

void BlastBraveDialog::loadControls() {
    runTimeLine(0);
    // The play button, the close button and the back key all do the same: the notice has nothing
    // to decide.
    const auto close = [this] {
        quor::playMusic("05_layer_close");
        hide();
    };
    onClick("btn_play", close);
    onClick("btn_close", close);
    onBack(close);
}

}
