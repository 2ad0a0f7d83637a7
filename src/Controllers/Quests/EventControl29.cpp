/*
 * Runs a quest whose state is the latest server reply, kept in data; status, step, goals and
 * rewards are read from it anew on each call. init and handleLogin send the request, and oncmd
 * stores the answer, takes the place of event 27 and registers the quest's rooms. Entering a step
 * goes through inTheme, which downloads the machine's files when they are missing, to _enterTheme
 * and the play scene. The lobby and room hooks pass control on to ui. _last_in_theme and
 * dlingTheme keep a second entry or download from starting, so onExitTheme has to run before
 * inTheme accepts another room.
 */
#include "Controllers/Quests/EventControl29.h"

#include "Controllers/Events/EventControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Quests/EventControl27.h"
#include "Edition.h"
#include "Model/Numbers.h"
#include "Model/Theme/Theme.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Events/ActBasePage.h"
#include "UI/Promotion/LobbyPromotionDialog.h"
#include "UI/Quests/Event29Activity.h"
#include "UI/Quests/Event29UI.h"
#include "UI/Screen.h"
#include "UI/Slot/PlayScene.h"
#include "UI/Slot/Star.h"
#include "Utils/HttpRequest.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Timers.h"
#include "engine/audio/Audio.h"
#include "plugins/Splunk.h"

#include <cmath>

namespace casino {
namespace {

constexpr std::string_view kCommand = "new_user_quest";
constexpr std::string_view kLobbyPack = "freshQuest_lobby";
constexpr std::string_view kLobbyPackPath = "res/freshQuest_lobby";
constexpr std::string_view kPopUpFolder = "freshQuest_lobby/quor1_lobbyPromotion/";
constexpr std::string_view kPopUpLayout = "lobbyPromotion.csb";
constexpr std::string_view kActivityLayout = "freshQuest_lobby/lobbyPromotion/activityCenter.csb";
constexpr std::string_view kBonusPromotionLayout = "freshQuest_lobby/lobbyPromotion/activityCenter_1.csb";
constexpr int kQuestEvent = 27;
constexpr double kPopUpDelay = 0.3;
constexpr Coins kShortCoinsFrom = 10'000'000'000;
/// How soon a failed download of a room's machine is tried again.
constexpr double kRetryDelay = 1;

enum class NqState { Closed = -1, New = 0, Opening = 1, Opening2 = 2, Finished = 3 };

// Anything but 0, 1 and 2 reads as closed: no record, a missing nq_state (taken as -1), the
// finished state 3 and a number the enum does not list. So 2 gives "opening" just as 1 does, and 7
// gives "closed".
std::string statusOf(const Value& record) {
    if (!record) return "closed";
    switch (NqState(record["nq_state"].asInt(-1))) {
    case NqState::New: return "new";
    case NqState::Opening:
    case NqState::Opening2: return "opening";
    default: return "closed";
    }
}

}

// Searches the table for act: 30034 gives 30024. An id outside the table gives nothing, so callers
// must test the result before using it.
std::optional<int> EventControl29::baseOf(int act) {
    for (const ThemeRow& row : EVENT29_THEME_MAP)
        if (row.act == act) return row.base;
    return std::nullopt;
}

std::string EventControl29::formatQuestCoins(Coins coins) {
    return coins < kShortCoinsFrom ? FONTS::formatFull(coins) : FONTS::format(coins);
}

bool EventControl29::isClosedEdition() const {
    return edition().EVENT29_CLOSED;
}

void EventControl29::init() {
    id = kId;
    // In a closed edition nothing is registered and ui stays null, so methods that use ui have to
    // test it first.
    if (isClosedEdition()) return;
    quor::potp().registerCmds({kCommand},
                              call([this](std::string_view command, const Value& reply) { oncmd(command, reply); }));
    quor::potp().send(kCommand, Value::map());
    ui = create<Event29UI>(*this);
    // isOpen stays false until the versions match, whatever the server says, so a pack of another
    // version is queued for download here.
    if (quor::getResVerion(kLobbyPack) != EVENT29_LOBBY_RES_VERSION)
        LoginControl::getInstance().addDownLoadItem({std::string(kLobbyPack), std::string(kLobbyPackPath)});
}

// Status "new" counts as open too, although rooms are registered and the login pop-up is shown
// just for "opening"; isUseSecActPage tells the two apart.
bool EventControl29::isOpen() const {
    if (isClosedEdition() || nqClosed || quor::getResVerion(kLobbyPack) != EVENT29_LOBBY_RES_VERSION) return false;
    return getUserStatus() != "closed";
}

bool EventControl29::isUseSecActPage() const {
    return isOpen() && getUserStatus() == "opening";
}

bool EventControl29::isInQuest() const {
    const Ref<ThemeControl> control = EventControl::getInstance().themeCtl;
    return control && control->theme && isOpen() && control->theme->replace_id &&
           nqActThemes.contains(control->theme->themeid);
}

EventControl29::PopUpArt EventControl29::checkCanShow() const {
    const std::string layout = fmt::format("{}{}", kPopUpFolder, kPopUpLayout);
    return {.exists = files().exists(layout), .folder = std::string(kPopUpFolder), .layout = layout};
}

bool EventControl29::isActTheme(int themeId) const {
    return isOpen() && nqActThemes.contains(themeId);
}

bool EventControl29::skipThemeUnlock() const {
    const Ref<ThemeControl> control = EventControl::getInstance().themeCtl;
    return isOpen() && control && control->theme && nqActThemes.contains(control->theme->themeid);
}

// The flag set by onExitTheme is used up by the first call, whatever the result. After a quest
// room is left with showMap set, one call gives true and the next gives false.
bool EventControl29::ignorePopLayer() {
    if (!std::exchange(ignore_pop, false)) return false;
    return showMap;
}

std::string EventControl29::getUserStatus() const {
    return statusOf(data);
}

int EventControl29::getStep() const {
    return data ? data["user_quest_step"].asInt() : 0;
}

List<EventControl29::Goal> EventControl29::getTask() const {
    List<Goal> goals;
    // The step is the index into the list of goal lists. An entry that goalOf rejects is left out,
    // so three entries with one bad give two goals.
    for (const Value& entry : data["user_quest_goals"][getStep()])
        if (const auto goal = goalOf(entry)) goals.push(*goal);
    return goals;
}

std::optional<EventControl29::Goal> EventControl29::goalOf(const Value& entry) {
    // The quest's goals are read alike.
    const auto goal = EventControl27::goalOf(entry);
    if (!goal) return std::nullopt;
    return Goal{.type = goal->type, .total = goal->total, .cur = goal->cur};
}

// Keeps one amount for each entry, with 0 for an unreadable one, so that an amount's position
// still matches its place in the reply. Dropping such entries, as getTask does, would shift the
// later rewards.
List<Coins> EventControl29::getRewards() const {
    List<Coins> rewards;
    // A bag whose prize is no amount shows and pays nothing.
    for (const Value& reward : data["user_quest_rewards"])
        rewards.push(replyCoins(reward, "new player quest reward").value_or(0));
    return rewards;
}

bool EventControl29::isSelected() const {
    return data["user_quest_diffculty"].asInt() > 0;
}

bool EventControl29::hasTime() const {
    return data["quest_left"].asDouble() > 0;
}

// The record is replaced before its status is read, since getUserStatus works on data. A closed
// reply is therefore kept but changes nothing else, "new" also takes the place of event 27, and
// "opening" goes on to the rooms and the countdown.
void EventControl29::oncmd(std::string_view command, const Value& reply) {
    if (command != kCommand || nqClosed || isClosedEdition()) return;
    data = reply.clone();
    const std::string status = getUserStatus();
    if (status == "closed") return;
    takeQuestsPlace();
    if (status != "opening") return;
    // Rooms come from the first opening reply that lists them. Registering again on a later reply
    // would append the ids a second time.
    if (nqActThemes.empty() && data["themes"]) registerRooms(data["themes"]);
    if (ui) ui->freshTime(data["quest_left"].asDouble());
}

void EventControl29::takeQuestsPlace() {
    EventControl& events = EventControl::getInstance();
    // Once event 27 is gone, a repeated reply returns here, so the flags below are set only when
    // there was an event to replace.
    if (!events.getEvent(kQuestEvent)) return;
    // Every login brings a reply, so a quest map that a later login lists is taken out again.
    EventControl27::getInstance().Never_Use = true;
    hideQuor1 = true;
    events.removeEvent(kQuestEvent);
}

void EventControl29::registerRooms(const Value& themes) {
    for (const Value& room : themes) {
        const int act = room.asInt();
        // The id is stored before the machine check, so a skipped room still fills its position.
        // With rooms 100, 99 and 30034, a missing machine for 99 leaves 30034 in third place.
        nqActThemes.push(act);
        const std::optional<int> base = baseOf(act);
        // A room whose machine is not built cannot be played; its step stays closed.
        if (!base || !THEME_LIST().launchFor(*base)) {
            logLine(LogLevel::Info, fmt::format("new player's quest: room {} has no machine", act));
            continue;
        }
        THEME_LIST().addRoom({.id = act, .artId = *base, .closeRank = true});
    }
}

void EventControl29::freshUI(const Value& block) {
    if (ui) ui->freshTaskUI(block);
}

void EventControl29::updatePromotionCoins(Node& label) {
    if (getUserStatus() != "opening" || !data["user_quest_rewards"].isList()) return;
    const List<Coins> rewards = getRewards();
    if (rewards.empty()) return;
    // List counts from 1, so the index size() is the last reward; the empty check above keeps that
    // index valid.
    if (const Ref<Label> text = Ref<Node>(label).as<Label>()) text->setText(formatQuestCoins(rewards[rewards.size()]));
}

// The page goes to the caller while activity keeps a reference to it. showBonusPromotion uses the
// same class with another layout but does not store its page.
Owned<ActBasePage> EventControl29::showActivity(int /*position*/) {
    Owned<Event29Activity> page = create<Event29Activity>(kActivityLayout, *this);
    page->initEvent();
    page->resetActivityNotify();
    activity = page.ref();
    return page;
}

Owned<ActBasePage> EventControl29::showBonusPromotion(int /*position*/) {
    return create<Event29Activity>(kBonusPromotionLayout, *this);
}

void EventControl29::lobby_click() {
    if (lobbyClick) lobbyClick();
}

void EventControl29::inTheme(int act) {
    if (_last_in_theme || dlingTheme) return;
    const std::optional<int> base = baseOf(act);
    // Asks for the room's own id, not its base: registerRooms adds that id just when the base
    // machine exists, so a room skipped there is turned away here.
    if (!base || !THEME_LIST().launchFor(act)) {
        logLine(LogLevel::Info, fmt::format("new player's quest: room {} cannot be entered", act));
        return;
    }
    if (LobbyThemeControl::exitResource(*base)) return _enterTheme(act);
    downloadBaseTheme(act, *base);
}

// dlingTheme stays set until the download succeeds or fails, and inTheme ignores requests
// meanwhile. For act 100 the base is 93, which makes the path theme_resource/theme93.
void EventControl29::downloadBaseTheme(int act, int base) {
    dlingTheme = true;
    const std::string path = fmt::format("theme_resource/theme{}", base);
    quor::downloadZip(path + "/", path, call([this, act] {
                          dlingTheme = false;
                          // The player may have left the lobby during the download; the room is
                          // then not opened over whatever is running.
                          if (quor::isInLobby()) _enterTheme(act);
                      }),
                      call([this](int percent) {
                          if (ui && ui->mask) ui->mask->setPercent(percent);
                      }),
                      call([this, act, base](PackError) {
                          dlingTheme = false;
                          if (ui && ui->mask) ui->mask->setPercent(0);
                          quor::laterCall(kRetryDelay, call([this, act, base] {
                                              // dlingTheme is clear during the wait, so another
                                              // request may have started a download or entered a
                                              // room; the retry then gives way to it.
                                              if (!dlingTheme && !_last_in_theme) downloadBaseTheme(act, base);
                                          }));
                      }));
}

void EventControl29::_enterTheme(int act) {
    if (ui) ui->forgetTimeBars();
    // The room's launch record carries the quest's id, its machine's art and the closed rank.
    const std::optional<int> base = baseOf(act);
    if (base) THEME_LIST().addRoom({.id = act, .artId = *base, .closeRank = true});
    // Holds until onExitTheme clears it. While it is set, inTheme refuses other rooms and a failed
    // download is not retried.
    _last_in_theme = act;
    audio().stopMusic();
    audio().stopAllEffects();
    create<PlayScene>(act)->run();
}

void EventControl29::handleLogin(const Value& /*record*/) {
    if (isClosedEdition()) return removeEvent();
    quor::potp().send(kCommand, Value::map());
    // The status is read when the dialog's turn comes, not here, so a reply that arrives in
    // between still counts.
    LobbyControl::getInstance().insertLoginPopDialog(
        call([this](Callback<> next) { showLoginPopUp(std::move(next)); }));
    for (const ThemeRow& row : EVENT29_THEME_MAP) {
        // As its rooms, only the machines that this client has.
        if (!THEME_LIST().launchFor(row.base)) continue;
        const std::string logo = fmt::format("theme_logo/theme{}/0.png", row.base);
        if (!files().exists(logo)) HttpRequest::getInstance().downloadFile(logo);
    }
}

// next has to be passed on along both paths, or the dialogs queued behind this one would not get
// their turn: it is called at once when there is nothing to show, and otherwise handed to the
// dialog as its event.
void EventControl29::showLoginPopUp(Callback<> next) {
    const PopUpArt art = checkCanShow();
    if (getUserStatus() != "opening" || !art.exists) return next();
    Owned<LobbyPromotionDialog> dialog =
        create<LobbyPromotionDialog>(art.layout, LobbyPromotionDialog::Kind::freshQuest);
    dialog->event = std::move(next);
    // The reference is taken before ownership moves to the scene, because dialog no longer holds
    // the object afterwards.
    const Ref<LobbyPromotionDialog> shown = dialog.ref();
    quor::scene()->addChild(std::move(dialog));
    shown->setVisible(false);
    shown->after(kPopUpDelay, [shown] {
        shown->setVisible(true);
        shown->show();
    });
}

void EventControl29::onEnterLobby() {
    if (!isOpen() || !ui) return;
    ui->showing = false;
    ui->loadMusic(EVENT29_LOBBY_SOUNDS);
    if (ui->isResDownLoaded()) {
        quor::laterCall(0.05, call([this] {
                            ui->preloadImages(call([this] {
                                // Read after the preloading, so a showMap set in the meantime
                                // still counts. It is cleared once used, so the next lobby entry
                                // does not open the map again.
                                if (!showMap) return;
                                ui->showMap();
                                showMap = false;
                            }));
                        }));
        return;
    }
    ui->downloading = false;
    if (ui->toDownLoadRes) ui->toDownLoadRes();
}

void EventControl29::onExitLobby() {
    if (ui) ui->onExitLobby();
}

void EventControl29::initLobby(Node& page, int slot) {
    if (isOpen() && ui) ui->initLobby(page, slot);
}

// While the quest is open this runs for ordinary rooms too: the sounds are loaded and the map
// state is reset for them, and the contains check then stops them before the star is hidden.
void EventControl29::onEnterTheme(Ref<ThemeControl> control) {
    if (!isOpen() || !ui || !control || !control->theme) return;
    ui->loadMusic(EVENT29_THEME_SOUNDS);
    ui->showing = false;
    ui->map_layer = {};
    theme = control->theme;
    if (!nqActThemes.contains(theme->themeid)) return;
    if (theme->star) theme->star->setVisible(false);
    // Without the room's art there is no intro to build ahead.
    if (ui->isResDownLoaded()) ui->showInTheme()->preload();
}

void EventControl29::afterEnterTheme(int /*themeId*/) {
    if (!isOpen() || !ui) return;
    // The intro and the pad are the art pack's: without it the room plays as its machine, and the lobby fetches it.
    if (ui->isResDownLoaded()) ui->showInTheme();
    Splunk::send_freshQuest(Value::map({{Splunk_Def::fresh_quest::in_slot_count, getStep()}}));
}

void EventControl29::onExitTheme() {
    // Only a room entered through _enterTheme sets ignore_pop, so leaving an ordinary room does
    // not affect the next ignorePopLayer call.
    if (_last_in_theme) {
        _last_in_theme.reset();
        ignore_pop = true;
    }
    complete_step = false;
    theme = {};
    if (ui) ui->tab_nodes = {};
}

// Clearing data alone, as dropRecord does, would let the next reply open the quest again; nqClosed
// makes oncmd drop replies and keeps isOpen false.
void EventControl29::closeQuest() {
    data = {};
    nqClosed = true;
}

const RegisterEvent<EventControl29> registered{EventControl29::kId};

}
