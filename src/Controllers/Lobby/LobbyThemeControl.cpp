/*
 * Turns the lobby reply into machine records and a display list, and leads a tap on a tile to a
 * tip, a download or the machine's scene. A reply fills the records and the ordinary listings,
 * from which refreshLobbyThemeList builds the display list and puts the front blocks before it.
 * Views and tiles register themselves here and read that list by position. Whatever changes a
 * record's state or the icon games has to refresh the list and then reload the view, or the blocks
 * no longer match the records.
 */
#include "Controllers/Lobby/LobbyThemeControl.h"

#include "Commands.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Login/SceneControl.h"
#include "Controllers/Quests/EventControl28.h"
#include "Controllers/Settings/BindEmailControl.h"
#include "Controllers/Settings/NewRateUsControl.h"
#include "Controllers/Slot/JackpotControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Lobby/LobbyMain.h"
#include "UI/Lobby/ThemeTile.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Sound.h"
#include "engine/audio/Audio.h"

#include <algorithm>

namespace casino {
namespace {

constexpr double kOpenToYouSeconds = 72 * 3600;
/// A gap in the order leaves an empty place; more empty places than machines only come with a damaged reply, and
/// the carousel would build a card for each.
constexpr int kPlacesPerMachine = 2;
/// Each one takes a tile at the front of the lobby; a longer list is a damaged reply, and its rest is passed over.
constexpr int kMostIconGames = 16;

// Rounds up for dividends from 0: with a divisor of 8, 0 gives 0, 8 gives 1 and 9 gives 2.
int divideUp(int dividend, int divisor) {
    return (dividend + divisor - 1) / divisor;
}

/// Beginners are not shown the pools of the oldest machines while those are featured.
bool hidesPool(const ThemeRecord& record) {
    constexpr int kFirstLaterId = 10'000;
    constexpr int kPoolLevel = 10;
    return record.theme_id < kFirstLaterId && User::getInstance().level < kPoolLevel &&
           record.state == THEME_TYPE_FEATURED;
}

// One reason is enough. Promotion counts only for a player with experience and outside a refresh.
// A stamp machine passes even while its stamp is locked; openOrFetch then stops the tap with a
// tip.
bool isPlayable(const ThemeRecord& record, bool refreshing) {
    const User& user = User::getInstance();
    const bool promoted =
        record.state == THEME_TYPE_FEATURED || record.state == THEME_TYPE_NEW || record.state == THEME_TYPE_OPENTOYOU;
    return edition().TOTAL_OPEN_TO_ALL || (promoted && !refreshing && user.exp > 0) ||
           record.need_level <= user.level ||
           StampControl::getInstance().isThemeCanOpen(record.theme_id) != StampTheme::None;
}

}

void LobbyThemeControl::oncmd(std::string_view command, const Value& data) {
    if (command != ENTER_LOBBY) return;
    // Only ever switched on here; a later reply without the flag leaves it on.
    if (data["is_total_open_to_all"] == 1) edition().TOTAL_OPEN_TO_ALL = true;
    NewRateUsControl::getInstance().setRewardStatus(data);
    BindEmailControl::getInstance().setBindStatus(data);
    VIPControl::getInstance().oncmd(command, data);

    readIconGames(data["theme_icon_games"]);
    readThemes(data["theme_info"]);
    // Must be set before the refresh, which measures each left_time from it. With the old origin,
    // a machine with 600 seconds left would expire at once if the previous reply came an hour ago.
    startTime_ = preciseTime();
    refreshLobbyThemeList();
}

void LobbyThemeControl::readIconGames(const Value& entries) {
    themeIconGames_.clear();
    if (entries.size() > kMostIconGames)
        logLine(LogLevel::Warning, fmt::format("bad reply: theme_icon_games has {} entries", entries.size()));
    // Of 20 entries the first 16 are read, and one that does not parse is skipped.
    for (int index : range(1, std::min(entries.size(), kMostIconGames)))
        if (const auto game = IconGame::from(entries[index])) themeIconGames_.push(*game);
}

void LobbyThemeControl::readThemes(const Value& entries) {
    const List<int> eventThemes = EventControl28::runningActThemes();
    themes_.clear();
    loginThemeInfo_.clear();
    for (const Value& entry : entries) {
        ThemeRecord record = ThemeRecord::from(entry, kPlacesPerMachine * entries.size());
        // A machine of a running event opens from level 1 and loses its promoted state, so it
        // stays out of the front blocks.
        if (eventThemes.contains(record.theme_id)) {
            record.need_level = 1;
            record.state = THEME_TYPE_NORMAL;
        }
        // Comes after the event override: a featured machine in an event is normal by now and
        // keeps its pool.
        if (hidesPool(record)) record.jackpot_total_coins.reset();
        if (record.jackpot_total_coins)
            JackpotControl::getInstance().setCoins(record.theme_id, *record.jackpot_total_coins, record.jackpot_step);

        // One without a place keeps its place in the reply.
        loginThemeInfo_.push({record.theme_id, record.display_index.value_or(loginThemeInfo_.size()) + 1});
        // For an id that occurs twice the last record wins, though both listings stay.
        themes_[record.theme_id] = record;
    }
    // Needs the finished records, since only event machines found among them get a copy.
    addEventCopies(eventThemes);
}

// Copies take the positions of the event's own list, and the ordinary listings move back by its
// full length. With events 7 and 9 of which only 9 is in the catalogue, 9 stands at 2, position 1
// stays empty and the former first listing moves to 3.
void LobbyThemeControl::addEventCopies(const List<int>& eventThemes) {
    List<Listing> listings;
    for (int position : eventThemes.indices())
        if (themes_.contains(eventThemes[position])) listings.push({eventThemes[position], position, true});
    for (const Listing& listing : loginThemeInfo_)
        listings.push({listing.themeId, listing.position + eventThemes.size()});
    loginThemeInfo_ = std::move(listings);
}

const ThemeRecord* LobbyThemeControl::getThemeData(int themeId) const {
    const auto found = themes_.find(themeId);
    return found == themes_.end() ? nullptr : &found->second;
}

ThemeRecord* LobbyThemeControl::find(int themeId) {
    return themes_.contains(themeId) ? &themes_.at(themeId) : nullptr;
}

bool LobbyThemeControl::isMaitenance(int themeId) const {
    const ThemeRecord* record = getThemeData(themeId);
    return record && record->state == THEME_TYPE_MAITENANCE;
}

void LobbyThemeControl::unlockTheme(int themeId) {
    // Holds until refreshThemeUI works out `enable` again for this machine; tiles on screen are
    // not touched.
    if (ThemeRecord* record = find(themeId)) record->enable = true;
}

void LobbyThemeControl::unlockThemeStar(int themeId, int stars) {
    if (ThemeRecord* record = find(themeId)) record->super_stars = stars;
}

// Rebuilds everything from the listings, so it can be called repeatedly. The ordinary list has to
// be complete before the front blocks go in, because listing positions do not allow for the shift
// those cause.
void LobbyThemeControl::refreshLobbyThemeList() {
    themeIDs_.clear();
    unlockThemeIDS.clear();
    commingThemeIDS.clear();
    for (const Listing& listing : loginThemeInfo_) {
        // Listings need not come in order. The list grows to the highest position so far; with
        // positions 1 and 4 taken, 2 and 3 stay empty places.
        if (!themeIDs_.has(listing.position)) themeIDs_.resize(listing.position);
        themeIDs_[listing.position].themeId = listing.themeId;

        // Relies on readThemes, which stores a record for every listing it makes.
        const ThemeRecord& record = themes_.at(listing.themeId);
        if (record.state == THEME_TYPE_SOON)
            commingThemeIDS.push(record.theme_id);
        else if (record.need_level > User::getInstance().level)
            unlockThemeIDS.push(record.theme_id);
    }

    // Has to precede the blocks, or a machine whose time is up would still get a place in the
    // open-to-you block.
    expireOpenToYou();
    List<Place> games;
    for (const IconGame& game : themeIconGames_)
        games.push({.iconGame = game});

    // Each block starts where the one before it ended, so the order of these calls is the order on
    // screen. Two new machines, none featured and one open to you give 1 to 2, an empty block and
    // 3; without icon games the ordinary list then starts at 4.
    ignoreCnt_ = 0;
    newRange_ = addFrontBlock(placesInState(THEME_TYPE_NEW));
    openToAllRange_ = addFrontBlock(placesInState(THEME_TYPE_FEATURED));
    openToYouRange_ = addFrontBlock(placesInState(THEME_TYPE_OPENTOYOU));
    themeIconGameRange_ = addFrontBlock(games);
}

// The limit is inclusive: with a left_time of 600, the machine turns normal once 600 seconds have
// passed since the reply.
void LobbyThemeControl::expireOpenToYou() {
    for (auto& [id, record] : themes_)
        if (record.state == THEME_TYPE_OPENTOYOU && record.left_time <= preciseTime() - startTime_)
            record.state = THEME_TYPE_NORMAL;
}

/// The last one of the reply comes first.
List<LobbyThemeControl::Place> LobbyThemeControl::placesInState(ThemeType state) const {
    List<Place> places;
    // Skipping event copies keeps a machine from standing twice in one block, for instance when an
    // event machine is won at the roulette.
    for (const Listing& listing : loginThemeInfo_)
        if (!listing.isEventCopy && themes_.at(listing.themeId).state == state)
            places.insert(1, {.themeId = listing.themeId});
    return places;
}

LobbyThemeControl::Block LobbyThemeControl::addFrontBlock(const List<Place>& places) {
    // The default block starts at 0 and therefore holds no position.
    if (places.empty()) return {};
    const int start = ignoreCnt_ + 1;
    // Inserting behind the last front place keeps the order given. With ignoreCnt_ at 2, three
    // places go to 3, 4 and 5, and the block is 3 to 5.
    for (const Place& place : places)
        themeIDs_.insert(++ignoreCnt_, place);
    return {start, ignoreCnt_};
}

// Empty places and icon games are left out; a machine that is listed twice appears twice.
List<int> LobbyThemeControl::displayedIds() const {
    List<int> ids;
    for (const Place& place : themeIDs_)
        if (place.themeId) ids.push(*place.themeId);
    return ids;
}

// Returns the first match, which for a promoted machine is its front block; a caller that wants
// the ordinary place passes a later `from`.
std::optional<int> LobbyThemeControl::positionOf(int themeId, int from) const {
    for (int position : range(from, themeIDs_.size()))
        if (themeIDs_[position].themeId == themeId) return position;
    return std::nullopt;
}

bool LobbyThemeControl::isOpenToAll(int position) const {
    return edition().TOTAL_OPEN_TO_ALL || openToAllRange_.holds(position);
}

// The front places stay in the display list at every level; callers subtract this count to get
// what the player sees.
int LobbyThemeControl::getIgnoreCnt() const {
    return User::getInstance().level < edition().OPEN_TO_ALL_MIN_LEVEL ? ignoreCnt_ : 0;
}

int LobbyThemeControl::pageCount() const {
    // An empty lobby still has one page; 17 slots make 3 pages of 8.
    return std::max(1, divideUp(slotCount(), LOBBY_THEME_COUNT));
}

Ref<LobbyMain> LobbyThemeControl::ui() const {
    return views_.valueOr(views_.size());
}

void LobbyThemeControl::setUI(LobbyMain& view) {
    views_.push(view);
}

// With the closed view gone, the one bound before it is in charge again. References that have
// become null are dropped along the way.
void LobbyThemeControl::closeUI(const LobbyMain& view) {
    views_.removeIf([&](const Ref<LobbyMain>& bound) { return !bound || bound == &view; });
    tiles_.removeIf([&](const Ref<ThemeTile>& tile) { return !tile || tile->isDescendantOf(view); });
}

void LobbyThemeControl::loadUI() {
    if (ui()) ui()->loadTheme();
}

void LobbyThemeControl::resume() {
    loadUI();
    // The page is set after loadTheme has laid the view out. Before any machine has been entered
    // there is no page to return to.
    if (ui() && former_ui_page_) ui()->setPage(*former_ui_page_);
}

void LobbyThemeControl::openExtraUI(Node& parent) {
    parent.addChild(LobbyMain::makePaged(*this), 0);
    resume();
}

void LobbyThemeControl::onSlide() {
    if (ui()) page = ui()->getCurrentPage();
}

void LobbyThemeControl::refreshThemeUI(ThemeTile& tile, bool refreshing) {
    ThemeRecord* record = tile.themeid ? find(*tile.themeid) : nullptr;
    if (!record) return;
    // Removing the tile first keeps it from being registered twice when it is refreshed.
    tiles_.removeIf([&](const Ref<ThemeTile>& known) { return !known || known == &tile; });
    tiles_.push(tile);

    // A machine that is only announced stays registered but gets no stars, lock or events.
    if (record->state == THEME_TYPE_SOON) return tile.grey();
    tile.showStar(record->super_stars);
    // Overwrites what unlockTheme has set, so the lock always follows the current level, promotion
    // and stamps.
    record->enable = isPlayable(*record, refreshing);
    tile.setBtn(!record->enable);
    tile.initEvent();
}

List<Ref<ThemeTile>> LobbyThemeControl::themeUIs(int themeId) const {
    List<Ref<ThemeTile>> tiles = tiles_;
    tiles.removeIf([&](const Ref<ThemeTile>& tile) { return !tile || tile->themeid != themeId; });
    return tiles;
}

void LobbyThemeControl::handleEvent(ThemeTile& tile) {
    const ThemeRecord* record = tile.themeid ? getThemeData(*tile.themeid) : nullptr;
    if (record && record->state != THEME_TYPE_MAITENANCE && record->state != THEME_TYPE_SOON) {
        // Relies on refreshThemeUI having set `enable` for this machine.
        if (record->enable)
            openOrFetch(tile);
        else
            tile.showNeedLevel(record->need_level);
    }
    quor::playMusic("game1");
}

// The caller has checked that the tile has a machine. The stamp lock comes first, so a locked
// machine does not start a download. A pack that is present but still listed as downloading makes
// the tap do nothing.
void LobbyThemeControl::openOrFetch(ThemeTile& tile) {
    const int themeId = *tile.themeid;
    if (StampControl::getInstance().isThemeCanOpen(themeId) == StampTheme::Locked)
        tile.showStampTip();
    else if (!exitResource(themeId))
        downloadTheme(themeId);
    else if (!downloadThemeList_.contains(themeId))
        enterTheme(themeId);
}

void LobbyThemeControl::enterTheme(int themeId) {
    SceneControl& scenes = SceneControl::getInstance();
    if (const ThemeRecord* record = getThemeData(themeId)) scenes.needlevel = record->need_level;
    // Must be read before the views are cleared, since afterwards there is no view to ask; resume
    // returns to this page.
    if (ui()) former_ui_page_ = ui()->getCurrentPage();
    views_.clear();
    quor::stopBackgroundMusic();
    scenes.enterThemeTime = unixTime();
    logEntry(themeId);
    create<PlayScene>(themeId)->run();
}

/// The publisher counts pages from 0, and knows the last slot of a page as (0,0).
void LobbyThemeControl::logEntry(int themeId) const {
    const std::optional<int> position = positionOf(themeId);
    // Position 13 is logged as page 1 and (5,2), position 16 as page 1 and (0,0). A machine
    // outside the display list gets page 1 and (1,1).
    const int pageIndex = position ? divideUp(*position, LOBBY_THEME_COUNT) - 1 : 1;
    const int slot = position.value_or(1) % LOBBY_THEME_COUNT;
    const std::string pos = fmt::format("({},{})", slot, divideUp(slot, LOBBY_THEME_COLUMN));
    LoginControl::getInstance().addLog("K08", Value::map({{"themeid", themeId}, {"page", pageIndex}, {"pos", pos}}));
}

void LobbyThemeControl::openTheme(int themeId) {
    if (exitResource(themeId)) {
        audio().stopMusic();
        audio().stopAllEffects();
        return enterTheme(themeId);
    }
    if (!quor::isInLobby()) {
        const int hidden = getIgnoreCnt();
        // Searches behind the hidden places, so the page is one the player can see. With 5 hidden,
        // position 20 and 2 banner slots, 20 - 5 + 2 = 17 lies on page 3. A machine not found
        // leaves `page` as it was.
        if (const auto position = positionOf(themeId, hidden + 1))
            page = std::min(divideUp(*position - hidden + bannerUseCnt_, LOBBY_THEME_COUNT), pageCount());
        LobbyControl::getInstance().initScene(SCENE_NAME::PLAY);
    }
    downloadTheme(themeId);
}

void LobbyThemeControl::getGameResult(const IconGame& game) {
    if (game.isRoulette()) {
        // Earlier open machines are closed first; done after the win, this would close the won one
        // too.
        for (auto& [id, record] : themes_)
            if (record.state == THEME_TYPE_OPENTOYOU) record.state = THEME_TYPE_NORMAL;
        if (ThemeRecord* won = find(game.wonTheme())) {
            won->state = THEME_TYPE_OPENTOYOU;
            won->left_time = kOpenToYouSeconds;
        }
    }
    sendLobbyGameCmd(Value::map({{"game_type", game.game_type}, {"game_id", game.game_id}}));
    // Goes before the refresh, so that the played game no longer gets a front place.
    cleanIconGame(game);
    refreshLobbyThemeList();
    if (ui()) ui()->reLoadTheme();
}

// Only the view is rebuilt; the display list stays as it is.
void LobbyThemeControl::reloadLobbyPages() {
    if (ui()) ui()->reLoadTheme();
}

void LobbyThemeControl::sendLobbyGameCmd(const Value& payload) {
    quor::potp().send(LOBBY_GAME_CONFIRM, payload);
}

void LobbyThemeControl::cleanIconGame(const IconGame& game) {
    // Both fields must match, as a game of another type may carry the same id.
    themeIconGames_.removeIf(
        [&](const IconGame& other) { return other.game_id == game.game_id && other.game_type == game.game_type; });
}

}
