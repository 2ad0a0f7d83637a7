#include "Controllers/Quests/EventControl28.h"

#include "Controllers/Login/LoginControl.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Lobby/LobbyTheme.h"
#include "UI/Lobby/TileBadges.h"
#include "UI/Quests/BoxLadder.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"
#include "Utils/Socket.h"
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cctype>

namespace casino {
namespace {

constexpr std::string_view kAudio = "evt28/audio/";
constexpr std::string_view kSounds[] = {"s5", "s2", "w_arrow", "w_box", "w_boxclick", "w_collect", "w_gameover"};
constexpr std::string_view kLadderLayout = "evt28/bonus_game/MainScene.csb";
constexpr int kLadderOpenFrames = 70;
/// The bottom middle of the tile, whose art is drawn at twice the size, from the badges' place at its centre.
constexpr Vec2 kTileSpineAt{138.0 / 2 - 64.5, 10.0 / 2 - 72.5};
constexpr double kTileSpineScale = 0.5;

/// "s" and digits name the pack's music; all else is an effect.
bool isMusicName(std::string_view name) {
    return name.size() > 1 && name.front() == 's' &&
           std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string audioPath(std::string_view name) {
    return fmt::format("{}{}.mp3", kAudio, name);
}

}

EventControl28::Game EventControl28::Game::from(const Value& record) {
    Game game;
    game.items = record["items"].asInts();
    game.left_items = record["left_items"].asInts();
    for (const Value& price : record["price_list"])
        game.price_list.push(price.asInt64());
    for (const Value& stars : record["stars_list"])
        game.stars_list.push(stars.asInt64());
    game.session = User::getInstance().session;
    return game;
}

void EventControl28::init() {
    id = kId;
    const int running = std::clamp(getEvent()["num"].asInt(), 0, int(std::size(kActThemes)));
    for (int index = 0; index < running; ++index)
        act_thems.push(kActThemes[index]);
    // Only here: a controller that a later event start makes gets its pack at the next login.
    if (!isResDownLoad()) LoginControl::getInstance().addDownLoadItem({std::string(kPack), std::string(kServerPath)});
}

bool EventControl28::isResDownLoad() {
    return quor::getResVerion(kPack) == kResVersion;
}

bool EventControl28::isOpen() {
    return hasInstance() && isResDownLoad();
}

List<int> EventControl28::runningActThemes() {
    return hasInstance() ? getInstance().getActThemes().value_or(List<int>()) : List<int>();
}

int EventControl28::calcState(std::int64_t progress) {
    // A damaged progress below nothing shows the first state: there is no box to hand below it.
    const std::int64_t thousands = std::max<std::int64_t>(progress, 0) / 1000;
    for (int position = 0; position < int(std::size(kStateThresholds)); ++position)
        if (thousands < kStateThresholds[position]) return position;
    return int(std::size(kStateThresholds));
}

bool EventControl28::isActTheme(int themeId) const {
    return act_thems.contains(themeId);
}

std::optional<List<int>> EventControl28::getActThemes() const {
    if (act_thems.empty()) return std::nullopt;
    return act_thems;
}

std::int64_t EventControl28::progress() const {
    return getEvent()["progress"].asInt64();
}

List<double> EventControl28::jackpotMultipliers() const {
    List<double> multipliers;
    for (const Value& multiplier : getEvent()["coins"])
        multipliers.push(multiplier.asDouble());
    return multipliers;
}

void EventControl28::onEnterTheme(Ref<ThemeControl> control) {
    if (!isResDownLoad() || !control || !control->theme) return;
    control_ = control;
    theme = control->theme;
    if (!isActTheme(theme->themeid)) return;
    showPanel(*theme);
    themePanel->freshJpCoins(control.get());
    theme->hideRankBall = true;
    preloadMusic();
}

void EventControl28::onExitTheme() {
    themePanel = {};
}

void EventControl28::showPanel(Theme& machine) {
    flyingGift = false;
    overAnimate = false;
    newLaotouState.reset();
    // A game still waiting from an earlier visit belongs to a spin that went with its machine (the server paid it
    // then); started now, it would hold the figure at the top and leave this visit's own game waiting for ever.
    gameStartFunc = {};
    gameCallBack = {};
    themePanel = machine.addChild(create<LadderPanel>(machine, *this));
}

void EventControl28::onBetChange(ThemeControl& control) {
    if (!isResDownLoad() || !themePanel || !control.theme || !isActTheme(control.theme->themeid)) return;
    themePanel->freshJpCoins(&control);
}

void EventControl28::onLobbyNodeCreate(int themeId, LobbyTheme& tile) {
    if (!isActTheme(themeId) || !isResDownLoad()) return;
    // Among the badges, which make way while the tile downloads its machine and come back after.
    const Ref<Clip> box = addSpineAnimation(*tile.badges, {.path = "evt28/spine/main_hezi/spine",
                                                           .position = kTileSpineAt,
                                                           .scale = kTileSpineScale,
                                                           .keep = true,
                                                           .loop = true});
    if (box) tile.badges->join(box);
}

void EventControl28::handleSpinEvent(ThemeControl& control, const Value& entry) {
    if (!themePanel) return;
    Value record = getEvent();
    const std::int64_t reported = entry["progress"].asInt64();
    if (record) record.set("progress", reported);
    newLaotouState = calcState(reported);
    if (const Value bonus = entry["bonus"]) {
        newLaotouState = kArmedState;
        control.rets.set("event_game", bonus);
        quor::potp().send("quest_rank", Value::map());
        if (record) record.set("progress", 0);
    }
    if (*newLaotouState <= laotaoState) {
        newLaotouState.reset();
        return;
    }
    // A running chain reads the new target at its next box.
    themePanel->getGift();
}

void EventControl28::showGame(const Value& record, Callback<> done) {
    gameData = Game::from(record);
    gameCallBack = call([this, done = std::move(done)]() mutable {
        if (control_ && control_->theme)
            control_->theme->playMusic(control_->freespin > 0 || control_->freewin ? "s0" : "s4");
        if (done) done.take()();
    });
    gameStartFunc = call([this] {
        if (!themePanel) return finishGame();
        themePanel->laotouChufa(call([this] {
            // Called a frame after the jump ends, when its machine may have begun to go in between: the game then goes
            // with its machine, as an earlier visit's does.
            if (!theme) return;
            initGame(kLadderLayout);
            gameCsb->runTimeLine(0, kLadderOpenFrames);
            playMusic("s5", true);
        }));
    });
    startGameWhenReady();
}

void EventControl28::startGameWhenReady() {
    // Without a panel nothing would ever start it, and the spin would wait for ever.
    if (!themePanel || (laotaoState == kArmedState && overAnimate)) runPendingStart();
}

void EventControl28::runPendingStart() {
    if (Callback<> start = std::exchange(gameStartFunc, {})) start();
}

void EventControl28::initGame(std::string_view layout) {
    gameCsb = theme->addChild(create<LadderGame>(layout, *this));
}

void EventControl28::showGameCollect() {
    if (!gameCsb) return finishGame();
    collectCsb = quor::scene()->addChild(create<LadderCollect>(kLadderLayout, *this, gameCsb->currentLevel));
}

void EventControl28::finishGame() {
    if (Callback<> after = std::exchange(gameCallBack, {})) after();
}

void EventControl28::playMusic(std::string_view name, bool loop) {
    if (!quor::isSoundOn()) return;
    if (isMusicName(name)) {
        const std::string path = audioPath(name);
        if (!files().exists(path)) return;
        audio().preloadMusic(path);
        audio().stopMusic();
        audio().playMusic(path, loop);
        return;
    }
    quor::playMusic(name, {.loop = loop, .folder = kAudio});
}

void EventControl28::preloadMusic() {
    if (!quor::isSoundOn()) return;
    for (const std::string_view name : kSounds) {
        const std::string path = audioPath(name);
        if (!files().exists(path)) continue;
        if (isMusicName(name))
            audio().preloadMusic(path);
        else
            audio().preloadEffect(path);
    }
}

const RegisterEvent<EventControl28> registered{EventControl28::kId};

}
