/*
 * Runs a duel in which the player picks one of two figures each turn, until a turn is lost, the
 * fifth is won or the player stops. show() puts two layouts on the scene, and control swings
 * between them: a pick leads through shootOut() to the win, take or fail window, and the win
 * window can lead back to the pick. The markers, multiplier pictures and final value come from
 * confirmCnt and isFail, so these change before the shoot-out's timers start. The take and fail
 * windows end in onEveExit(), which waits for the reply before both layouts go.
 */
#include "Themes_free/Western/WesternFreeGame.h"

#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/widgets/Button.h"

#include <cmath>
#include <fmt/core.h>

namespace casino::western {

namespace {

constexpr std::string_view kShowFolder = "freegameShow/";
constexpr std::string_view kSelectFolder = "freegameSelect/";
constexpr int kShowZ = 3;
constexpr int kSelectZ = 4;
constexpr std::string_view kMan = "man", kWoman = "woman";

constexpr double kMaskFade = 0.25;
constexpr int kShowFrom = 0, kShowTo = 20;
constexpr int kExitFrom = 80, kExitTo = 95;
constexpr double kPressedFigure = 0.94;
constexpr double kPressedButton = 0.97;

// The shoot-out, from the first shot.
constexpr int kGunFrames = 32;
constexpr double kGunFps = 12;
constexpr int kLineFrames = 17;
constexpr double kLineFps = 18;
constexpr double kShotSound = 1;
// These are added to the lag, so they count from the second figure's shot animation.
constexpr double kHit = 1.8333, kGreyed = 2.0333, kPickFades = 4.0833, kNextWindow = 4.1833;
constexpr double kPickFadeTime = 0.5;
constexpr int kShortestLag = 5, kLongestLag = 30;
constexpr Color kHitColor{90, 90, 90};
constexpr double kLineDrop = 10;

constexpr double kFadeIn = 1;
constexpr double kFadeOut = 0.5;
constexpr double kPanelFrom = 0.5, kPanelOver = 1.2, kPanelGrow = 0.7, kPanelSettle = 0.3;

/// How often the closed duel looks for the reply; when it sends the value again, and when it stops waiting.
constexpr double kReplyPoll = 0.5;
constexpr double kResendEvery = 5;
constexpr double kReplyLimit = 20;
constexpr double kExitDelay = 0.1;

constexpr int kWinMultiples[] = {2, 4, 6, 8, 10};

std::string recordKey(const Theme& theme) {
    return fmt::format("theme_{}_game_data", theme.themeid);
}

}

void saveGameData(const Theme& theme, int gameId, int turns) {
    LoginControl::getInstance().saveDBWithKey(recordKey(theme), Value::list({gameId, turns}));
}

int getGameData(const Theme& theme, int gameId) {
    const Value stored = LoginControl::getInstance().getDBWithKey(recordKey(theme));
    // The list counts from 1: entry 1 is the game id, entry 2 the turns. A record of another duel
    // or of another length counts as no progress.
    if (stored.size() != 2 || stored[1].asInt() != gameId) return 0;
    return std::clamp(stored[2].asInt(), 0, kTurns);
}

// Three won turns give index 2 and so mark_x6.png. The clamp keeps the index inside the table, so
// 0 reads as one won turn.
std::string markPicture(int won) {
    return fmt::format("mark_x{}.png", kWinMultiples[std::clamp(won, 1, kTurns) - 1]);
}

std::string multiplePicture(int won) {
    return fmt::format("x{}.png", kWinMultiples[std::clamp(won, 1, kTurns) - 1]);
}

// After three won turns, markers 1 and 2 are Grey, 3 is Lit, and 4 and 5 are Plain.
MarkerLook markerLook(int index, int won, bool lost) {
    if (lost || index > won) return MarkerLook::Plain;
    return index < won ? MarkerLook::Grey : MarkerLook::Lit;
}

// gameId is read from `data`, as `record` has been moved from by then; this relies on `data` being
// declared before gameId in the class.
WesternFreeGame::WesternFreeGame(Theme& owner, Value record, Callback<> done, int confirmCnt)
    : LayoutNode(owner.getPic(std::string(kShowFolder) + "freegame_show.csb")), theme(owner), data(std::move(record)),
      gameId(data["game_id"].asInt()), confirmCnt(std::clamp(confirmCnt, 0, kTurns)),
      csbPath(owner.getPic(kShowFolder)), selectCsbPath(owner.getPic(kSelectFolder)), callback(std::move(done)) {}

void WesternFreeGame::loadControls() {
    initLayout();
}

void WesternFreeGame::initLayout() {
    showRoot = control("bg");
    winWin = control("game_win");
    takeWin = control("game_take");
    failWin = control("game_fail");
    takeStart = control<Button>("game_take/btn_start");
    failStart = control<Button>("game_fail/btn_start");
    showRoot->setCascadeOpacity(true);
    for (const Ref<Node>& window : {winWin, takeWin, failWin})
        window->setVisible(false);
}

void WesternFreeGame::initSelectWinLayout() {
    // A child of the scene, not of this node, so exitTheWin() has to remove it separately.
    selectWin = quor::scene()->add<Layout>({.z = kSelectZ}, selectCsbPath + "freegame_select.csb");
    selectPanel = selectWin->descendant("bg");
    selectPanel->setCascadeOpacity(true);
    for (int side = 0; side < 2; ++side) {
        const std::string role(side == 0 ? kMan : kWoman);
        Figure& fig = figures[side];
        fig.role = role;
        fig.body = selectPanel->descendant<Button>(role);
        fig.gun = selectPanel->descendant<Sprite>(role + "_gun");
        fig.line = selectPanel->descendant<Sprite>(role + "_line");
        // The shift is relative, so it must be made once for each loaded layout; a second run
        // would lower the line by another 10.
        fig.line->setY(fig.line->y() - kLineDrop);
    }
}

WesternFreeGame::Figure& WesternFreeGame::figure(std::string_view role) {
    return figures[role == kMan ? 0 : 1];
}

// Builds and wires both layouts, then chooses the first window by the turns already won: none
// leaves the pick window open, 1 to 4 open the win window, 5 goes straight to the take window. The
// pick window must be built before its events are bound and before resetSelectWin(), as both use
// the figures found there.
void WesternFreeGame::show() {
    setVisible(true);
    quor::scene()->addChild(this, kShowZ);
    initWinWinEvent();
    initTakeWinEvent();
    initOverWinEvent();
    initSelectWinLayout();
    initSelectWinEvent();
    showMask(kMaskFade, kMaskOpacity);
    resetSelectWin();
    // The show layout stays unseen until showSelf() sets its opacity back to 255.
    showRoot->setOpacity(0);
    if (confirmCnt == kTurns) {
        hideSelectWin();
        showTakeWin();
    } else if (confirmCnt > 0) {
        hideSelectWin();
        showWinWin();
    }
}

// The marker bar of the show layout and the markers of the pick window.

void WesternFreeGame::drawMarkers(const Ref<Node>& bar, const std::string& folder) {
    // With two turns won, marker 1 takes x_m1_grey.png, marker 2 x_m2_light.png, and the rest have
    // no ending.
    for (int index : range(1, kTurns)) {
        const std::string name = fmt::format("x_m{}", index);
        const MarkerLook look = markerLook(index, confirmCnt, isFail);
        const std::string_view ending = look == MarkerLook::Lit ? "_light" : look == MarkerLook::Grey ? "_grey" : "";
        bar->descendant<Sprite>(name)->setPicture(fmt::format("{}{}{}.png", folder, name, ending));
    }
}

void WesternFreeGame::resetSelfTopBar() {
    drawMarkers(control("top_show"), csbPath);
}

void WesternFreeGame::setSelectWinAbout() {
    drawMarkers(selectPanel, selectCsbPath);
}

void WesternFreeGame::showSelf() {
    setVisible(true);
    // A fade left from hideSelf() would otherwise run on and hide the window just chosen.
    showRoot->stopAllActions();
    showRoot->setOpacity(255);
    resetSelfTopBar();
    runTimeLine(kShowFrom, kShowTo);
}

// The windows go once faded, so that no button takes a touch unseen.
void WesternFreeGame::hideSelf() {
    showRoot->run(act::sequence(act::fadeOut(kFadeOut), call([this] {
                                    for (const Ref<Node>& window : {winWin, takeWin, failWin})
                                        window->setVisible(false);
                                })));
}

// The pick window.

void WesternFreeGame::resetSelectWin() {
    setSelectWinAbout();
    selectWinIsSelected = false;
    for (Figure& fig : figures) {
        fig.body->setNormalPicture(fmt::format("{}{}.png", selectCsbPath, fig.role == kMan ? "dun" : "dao"));
        fig.body->setColor(Color::white());
        fig.body->setScale(1);
        fig.body->setTouchEnabled(true);
        // The gun holds its last frame after a shoot-out, so it has to be hidden before the next
        // turn.
        for (const Ref<Sprite>& sprite : {fig.gun, fig.line}) {
            sprite->stopAllActions();
            sprite->setVisible(false);
        }
    }
}

void WesternFreeGame::showSelectWin() {
    resetSelectWin();
    selectWin->setVisible(true);
    // The last turn's fade ends by hiding the panel, and the window is closed before that fade is
    // over. So it is stopped here and the panel made visible again.
    selectPanel->stopAllActions();
    selectPanel->setVisible(true);
    selectPanel->setOpacity(0);
    selectPanel->setScale(kPanelFrom);
    // The panel grows to 1.2 in 0.7 s and settles at 1 in another 0.3 s, just as the one-second
    // fade-in ends.
    selectPanel->run(act::spawn(act::fadeIn(kFadeIn),
                                act::sequence(act::scaleTo(kPanelGrow, kPanelOver), act::scaleTo(kPanelSettle, 1))));
}

void WesternFreeGame::hideSelectWin() {
    selectWin->setVisible(false);
}

void WesternFreeGame::initSelectWinEvent() {
    for (Figure& fig : figures) {
        fig.body->setPressZoom(kPressedFigure);
        // The handler keeps a reference into `figures`, a member array whose elements stay in
        // place as long as this object lives.
        fig.body->onTouch(call([this, &fig](TouchPhase phase) {
            if (phase != TouchPhase::Ended || selectWinIsSelected || !selectWin->isVisible()) return;
            onShowSelectResult(fig);
        }));
    }
}

// Settles the turn at the pick, before anything is animated: further picks are shut out,
// confirmCnt or isFail is set, and shootOut() then only shows an outcome already known.
void WesternFreeGame::onShowSelectResult(Figure& picked) {
    selectWinIsSelected = true;
    for (Figure& fig : figures)
        fig.body->setTouchEnabled(false);
    theme->playMusic("w3");
    picked.body->setNormalPicture(fmt::format("{}{}_select.png", selectCsbPath, picked.role));
    selectRole = picked.role;
    Figure& other = figure(picked.role == kMan ? kWoman : kMan);
    noSelectRole = other.role;

    // The turn at game_over_pos is the lost one. With 3 there, turns 1 and 2 are won and turn 3
    // fails the test 3 < 3; with 6, all five can be won.
    const int turn = confirmCnt + 1;
    const bool won = turn < data["game_over_pos"].asInt();
    if (won) {
        confirmCnt = turn;
        // Saved before the animation, so the won turn is on record even if the duel is broken off
        // during the shoot-out.
        saveGameData(*theme, gameId, confirmCnt);
        shootOut(picked, other, true);
    } else {
        isFail = true;
        // The loss is sent at once, so its reply can arrive while the shoot-out or the fail window
        // is still showing.
        theme->sendFsCmdReq(Value::map({{"theme_id", theme->themeid}, {"value", 0}}));
        shootOut(other, picked, false);
    }
}

// `second` is the one hit, so the caller passes the winner first. With a lag of 0.2 s, the line
// appears at 2.0333 s, the loser turns grey at 2.2333, the panel starts to fade at 4.2833 and the
// next window opens at 4.3833.
void WesternFreeGame::shootOut(Figure& first, Figure& second, bool won) {
    const double lag = rng().between(kShortestLag, kLongestLag) / 100.0;
    const auto fire = [this](Figure& shooter) {
        shooter.gun->setVisible(true);
        shooter.gun->setColor(Color::white());
        playSelfFrameAnimation(
            *shooter.gun,
            {.pattern = selectCsbPath + "pkShow/%d.png", .count = kGunFrames, .fps = kGunFps, .end = FrameEnd::Hold});
        after(kShotSound, [this] { theme->playMusic("w2"); });
    };
    fire(first);
    // `fire` is copied because the local is gone when the timer runs; `second` can be a reference
    // because it is an element of `figures`.
    after(lag, [fire, &second] { fire(second); });
    after(lag + kHit, [this, &second] {
        second.line->setVisible(true);
        // Once, and then out of sight: the sprite is the layout's and is used again.
        const double seconds = playSelfFrameAnimation(
            *second.line,
            {.pattern = selectCsbPath + "line/%d.png", .count = kLineFrames, .fps = kLineFps, .end = FrameEnd::Hold});
        second.line->run(act::sequence(act::delay(seconds), act::hide()));
    });
    after(lag + kGreyed, [this, &second] {
        second.body->setColor(kHitColor);
        second.gun->setColor(kHitColor);
        // The markers wait until now, though the counts changed at the pick, so that they do not
        // give the outcome away.
        setSelectWinAbout();
    });
    after(lag + kPickFades, [this] { selectPanel->run(act::sequence(act::fadeOut(kPickFadeTime), act::hide())); });
    after(lag + kNextWindow, [this, won] {
        hideSelectWin();
        if (!won) return showOverWin();
        if (confirmCnt == kTurns) return showTakeWin();
        showWinWin();
    });
}

// The windows of the show layout.

void WesternFreeGame::showFigures(std::string_view window) {
    const Ref<Node> holder = control(window);
    // No role has been picked yet when a duel resumes straight into the win or take window; the
    // man is shown then.
    const std::string backed = selectRole.empty() ? std::string(kMan) : selectRole;
    holder->child(kMan)->setVisible(true);
    holder->child(kMan)->setVisible(backed == kMan);
    holder->child(kWoman)->setVisible(backed == kWoman);
}

// Like the other two window resets, this sets all three windows outright, so it does not matter
// which was open before.
void WesternFreeGame::resetWinWinShow() {
    takeWin->setVisible(false);
    failWin->setVisible(false);
    control("top_show")->setVisible(true);
    winWin->setVisible(true);
    control<Sprite>("game_win/mark")->setPicture(csbPath + markPicture(confirmCnt));
    control<Sprite>("game_win/mulitiple")->setPicture(csbPath + multiplePicture(confirmCnt));
    showFigures("game_win");
}

void WesternFreeGame::showWinWin() {
    resetWinWinShow();
    showSelf();
}

void WesternFreeGame::initWinWinEvent() {
    onRelease("game_win/take_win", [this] {
        quor::playMusic("game2");
        trunToTakeWin();
    });
    const Ref<Button> keepPlay = control<Button>("game_win/keep_play");
    keepPlay->setPressZoom(kPressedButton);
    onRelease("game_win/keep_play", [this] {
        quor::playMusic("game2");
        hideSelf();
        showSelectWin();
    });
}

void WesternFreeGame::resetTakeWin() {
    winWin->setVisible(false);
    failWin->setVisible(false);
    takeWin->setVisible(true);
    control<Sprite>("game_take/mulitiple")->setPicture(csbPath + multiplePicture(confirmCnt));
    showFigures("game_take");
}

void WesternFreeGame::showTakeWin() {
    resetTakeWin();
    showSelf();
}

// The show layout is already up, so showSelf() and its opening frames are left out and only the
// take window fades in. Cascading opacity takes its children along.
void WesternFreeGame::trunToTakeWin() {
    resetTakeWin();
    takeWin->setCascadeOpacity(true);
    takeWin->setOpacity(0);
    takeWin->run(act::fadeIn(kFadeIn));
}

void WesternFreeGame::initTakeWinEvent() {
    onRelease("game_take/btn_start", [this] {
        // onEveExit() sets this flag, so a second release sends nothing and starts no second round
        // of waiting.
        if (isSendResult) return;
        quor::playMusic("game2");
        sendResult();
        onEveExit();
    });
}

void WesternFreeGame::resetOverWinShow() {
    winWin->setVisible(false);
    takeWin->setVisible(false);
    failWin->setVisible(true);
}

void WesternFreeGame::showOverWin() {
    resetOverWinShow();
    showSelf();
}

void WesternFreeGame::initOverWinEvent() {
    onRelease("game_fail/btn_start", [this] {
        if (isSendResult) return;
        quor::playMusic("game2");
        // No value is sent from here, as the loss went out at the pick; refreshExit() repeats it
        // if the reply is slow.
        onEveExit();
    });
}

// Closing.

void WesternFreeGame::sendResult() {
    theme->sendFsCmdReq(Value::map({{"theme_id", theme->themeid}, {"value", isFail ? 0 : confirmCnt}}));
}

void WesternFreeGame::onEveExit() {
    takeStart->setTouchEnabled(false);
    failStart->setTouchEnabled(false);
    isSendResult = true;
    refreshExit();
}

// A reply that never comes must not hold the machine: the value goes out again now and then, and after a while the
// duel closes without a multiplier.
void WesternFreeGame::refreshExit() {
    // After a loss the reply may be here before the button is pressed, and the exit then starts at
    // once.
    if (isReceiveFsReponse) return exitTheWin();
    if (waited >= kReplyLimit) {
        theme->dealThemeFsCmd(Value::map({{"theme_id", theme->themeid}, {"multiple", 1}}));
        return exitTheWin();
    }
    after(kReplyPoll, [this] {
        waited += kReplyPoll;
        // Steps of 0.5 add up exactly in binary, so `waited` meets 5, 10 and 15 and the remainder
        // is exactly 0; a step such as 0.1 would miss them. At 20 the limit takes over, so there
        // are at most three repeats.
        if (!isReceiveFsReponse && waited < kReplyLimit && std::fmod(waited, kResendEvery) == 0) sendResult();
        refreshExit();
    });
}

void WesternFreeGame::exitTheWin() {
    isReceiveFsReponse = false;
    after(kExitDelay, [this] {
        fadeMask(kMaskFade, 0);
        runTimeLine(kExitFrom, kExitTo);
    });
    after(frameSeconds(kExitTo - kExitFrom), [this] {
        selectWin->removeFromParent();
        // The callback is taken out of the object and run before the removal, which comes last
        // because it may release the last reference to this node.
        callback.take()();
        removeFromParent();
    });
}

}
