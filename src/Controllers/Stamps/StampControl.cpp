/*
 * Runs the stamp album: it tells whether the feature and its packs are ready, keeps the number of
 * copies of each stamp, and shows the album, the parcels and the awards. Requests go out through
 * potp and the replies come back through oncmd, which hands them to one update method per command.
 * A collection reply renews the counts and opens the album that show has prepared. A parcel passes
 * through checkStampData, which only reads, and then onStampDataChecked, which changes the counts
 * and chains the screens by callbacks. The check has to come first, because it tells new stamps
 * from spares by the old counts.
 */
#include "Controllers/Stamps/StampControl.h"

#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Edition.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "UI/Lobby/ThemeTile.h"
#include "UI/Stamps/StampAward.h"
#include "UI/Stamps/StampGetNew.h"
#include "UI/Stamps/StampLobby.h"
#include "UI/Stamps/StampScreens.h"
#include "UI/Stamps/StampWild.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "Utils/ServerTime.h"
#include "Utils/Socket.h"
#include "Utils/Sound.h"
#include "Utils/Text.h"
#include "Utils/Touch.h"
#include "plugins/Splunk.h"
#include "shell/Preferences.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace casino {
namespace {

// A pack's folder and the exact version that counts as installed.
struct PackInfo {
    std::string_view folder;
    std::string_view version;
};

constexpr PackInfo kBasePack{"stamp", "20181024"};
constexpr PackInfo kExchangePack{"stampExchange", "20180815"};
// In season order from index 0, so season s is entry s - 1.
constexpr std::array<PackInfo, 3> kSeasonPacks{
    {{"stampSeason1", "20180725"}, {"stampSeason2", "20180725"}, {"stampSeason3", "20181024"}}};
constexpr std::array<PackInfo, 3> kSubPacks{
    {{"stampover", "20181012"}, {"wildStamp", "20181030"}, {"stampCollected", "20180920"}}};
// Compared as a number with "at least", unlike the packs above, which must match exactly.
constexpr int kSecondFooterVersion = 20180723;
constexpr std::string_view kSeasonOffKey = "stamp_season1_off";
// Counts seconds, not days: 30 * 86400 = 2592000. It is added to a server time stamp.
constexpr std::int64_t kSeasonPrizeDays = 2592000;
constexpr int kDefaultBatch = 20;
// The highest result of StampRecord::type: 5 stars plus 3 for gold.
constexpr int kTypeCount = 8;
/// The wait for another season's album stands in front of the album that shows.
constexpr int kSeasonLoadingZ = LayoutNode::kFrontZ + 50;

/// Batch sizes by the dollars of the purchase that gave the parcel.
const StepTable& purchaseBatches() {
    static const StepTable table{{0, 5}, {20, 6}, {50, 9}, {100, 12}};
    return table;
}

// Any other version, even a later one, counts as not ready. Raising a version above therefore
// makes players fetch that pack again.
bool packAt(PackInfo pack) {
    return quor::getResVerion(std::string(pack.folder) + "/zzz") == pack.version;
}

/// A flag may come as true or as a number: 0 leaves it unset.
bool isFlagSet(const Value& flag) {
    return flag && flag.asInt(1) != 0;
}

/// The season that a parcel completed, when the server did not say.
int seasonOfChapters(const Value& chapters) {
    // The first chapter alone decides: 13 belongs to season 2. An absent or unusable number gives
    // season 1.
    const int first = chapters[1].asInt();
    if (first >= 1 && first <= 36) return chapterLocation(first).album;
    return 1;
}

}

// The previous dialog goes first, so that no more than one is open and hideLoading can always
// reach it.
void StampLoading::showLoading(std::optional<int> z, Callback<> onBack) {
    hideLoading();
    const Owned<LoadingDialog> dialog = create<LoadingDialogWithLighterBG>();
    dialog->show();
    // The order is set after show and only if the dialog then has a parent to be ordered in.
    if (z && dialog->parent()) dialog->setZOrder(*z);
    if (onBack) quor::addKeyboardEvent(dialog.ref(), std::move(onBack));
    dialog_ = dialog;
}

void StampLoading::hideLoading() {
    if (dialog_) dialog_->hide();
    dialog_.reset();
}

// The level limit and the season are in place before oncmd is registered, as the replies are
// handled with them.
void StampControl::init() {
    STAMP_OPEN_LVL = StampConfig::openLevel(edition().GAME_ID);
    changeAlbum(kCurrentSeason);
    quor::potp().registerCmds({COLLECTION_INFO, COLLECTION_HISTORY, EXCHANGE_INFO, USE_WILD_STAMP},
                              call([this](std::string_view cmd, const Value& data) { oncmd(cmd, data); }));
}

// Switches.

bool StampControl::isOpen() const {
    return !quor::isReveVir();
}

// An instant on the border of two seasons counts for the earlier one: at 1530619200 season 1 still
// runs and season 2 does not.
bool StampControl::isInSeason(int season) const {
    const std::int64_t now = quor::getServerTimeStamp();
    const auto& times = stampConfig().seasonDuration;
    if (!isOpen() || now <= 0 || !times.has(season)) return false;
    return times[season].start < now && now <= times[season].end;
}

// Narrower than isOpen: between or after the seasons the album can still be open while nothing is
// active, and updateStampCollection uses that difference to announce the end.
bool StampControl::isActive() const {
    if (!isOpen()) return false;
    for (int season = 1; season <= kStampSeasons; ++season)
        if (isInSeason(season)) return true;
    return false;
}

// An unset limit counts as reached.
bool StampControl::isReachLevelLimit() const {
    return !STAMP_OPEN_LVL || User::getInstance().level >= *STAMP_OPEN_LVL;
}

// A version that is no number gives false.
bool StampControl::isLobbyFooter2nd() const {
    const auto version = parseNumber(quor::getResVerion("newLobbyFooter/zzz"));
    return version && *version >= kSecondFooterVersion;
}

// Packs.

bool StampControl::checkReady() const {
    return packAt(kBasePack);
}

// The range test has to come before the index, since season 0 or 4 would reach outside the array.
bool StampControl::isSeasonReady(int season) const {
    return season >= 1 && season <= kStampSeasons && packAt(kSeasonPacks[static_cast<std::size_t>(season - 1)]);
}

// Asking has an effect: whatever pack is absent starts to download. The answer depends only on the
// base pack and the current season's pack, so the exchange and collected packs are fetched without
// holding the album back.
bool StampControl::isReady() const {
    const bool ready = checkReady() && isSeasonReady(kCurrentSeason);
    if (!ready && isOpen() && isReachLevelLimit()) {
        downloadStampRes();
        downloadStampExRes();
    }
    if (!isSeasonReady(kCurrentSeason)) downloadStampSeason(kCurrentSeason);
    // Called for the download it may start; its answer is not used.
    isSubSysReady("stampCollected");
    return ready;
}

// Gives false for a name that is not in kSubPacks. For an absent pack it starts the download once
// the level is reached and still answers false, so the caller has to ask again later.
bool StampControl::isSubSysReady(std::string_view pack) const {
    const auto found = std::ranges::find(kSubPacks, pack, &PackInfo::folder);
    if (found == kSubPacks.end()) return false;
    if (packAt(*found)) return true;
    if (isReachLevelLimit()) quor::downloadZip(found->folder, "res/" + std::string(found->folder));
    return false;
}

bool StampControl::checkExchangeReady() const {
    return packAt(kExchangePack);
}

bool StampControl::isExchangeReady() const {
    if (checkExchangeReady()) return true;
    if (isExchangeOpen()) downloadStampExRes();
    return false;
}

void StampControl::downloadStampRes() const {
    if (!isOpen() || !isReachLevelLimit() || checkReady()) return;
    downloadProgressPack(kBasePack.folder, true);
}

// Only the current season's pack takes part in the footer's ring; an older album is fetched
// without it.
void StampControl::downloadStampSeason(int season) const {
    if (!isOpen() || !isReachLevelLimit() || season < 1 || season > kStampSeasons || isSeasonReady(season)) return;
    const std::string_view folder = kSeasonPacks[static_cast<std::size_t>(season - 1)].folder;
    if (season != kCurrentSeason) return quor::downloadZip(folder, "res/" + std::string(folder));
    downloadProgressPack(folder, false);
}

// The base and the current season's pack share the footer's ring: it shows the mean of the two.
void StampControl::downloadProgressPack(std::string_view folder, bool isBase) const {
    const std::string path = "res/" + std::string(folder);
    // The ring belongs to the lobby, so elsewhere the pack loads without progress callbacks.
    if (!quor::isInLobby()) return quor::downloadZip(folder, path);
    const bool created = funcProgress.show && funcProgress.show();
    // The two accessors let one pair of callbacks serve both packs: own is the pack being loaded
    // here, theirs is its partner.
    const auto own = [this, isBase]() -> std::optional<int>& { return isBase ? prgStampRes : prgStampSeason; };
    const auto theirs = [this, isBase]() -> std::optional<int>& { return isBase ? prgStampSeason : prgStampRes; };
    quor::downloadZip(folder, path, call([this, own, theirs] {
                          if (!funcProgress.remove) return;
                          own() = 100;
                          // The ring stays while the partner is still loading. A partner without a
                          // value has no download on record and does not keep it.
                          if (!theirs() || *theirs() == 100) funcProgress.remove();
                      }),
                      call([this, own, theirs](int percent) {
                          if (!funcProgress.update) return;
                          own() = percent;
                          // With 40 and 25 percent the mean is 32.5, and the ring shows 33.
                          funcProgress.update(
                              static_cast<int>(std::ceil((own().value_or(0) + theirs().value_or(0)) / 2.0)));
                      }));
    // From here on the partner's completion finds 0 instead of an unset value, and leaves the ring
    // for this pack to remove.
    if (created) own() = 0;
}

void StampControl::downloadStampExRes() const {
    if (isExchangeOpen() && isReachLevelLimit() && !checkExchangeReady())
        quor::downloadZip(kExchangePack.folder, "res/" + std::string(kExchangePack.folder));
}

// Seasons.

void StampControl::changeAlbum(int season) {
    if (season >= 1 && season <= kStampSeasons) curAlbum = season;
}

bool StampControl::hasSeason(int season) const {
    return seasonCount_.valueOr(season) > 0;
}

// Walks down past seasons without stamps; 0 means there is none. From season 3, with nothing in
// season 2 and five stamps in season 1, it gives 1.
int StampControl::getPreSeason() const {
    for (int season = curAlbum - 1; season >= 1; --season)
        if (hasSeason(season)) return season;
    return 0;
}

// The current season is always on offer, even with no stamps in it, so the search ends just below
// it.
int StampControl::getNextSeason() const {
    for (int season = curAlbum + 1; season < kCurrentSeason; ++season)
        if (hasSeason(season)) return season;
    return kCurrentSeason;
}

// The album screen.

void StampControl::onEnterLobby() {
    // The flag is set by the first collection reply, so each entry asks again until one has come.
    if (isOpen() && !initialised) requestStampCollection();
}

// False means that nothing was started and the callback was not taken: either a pack is absent, in
// which case isReady has asked for it, or the album is already up.
bool StampControl::show(OpenWay way, Callback<> callback) {
    changeAlbum(kCurrentSeason);
    if (!isReady() || isShow) return false;
    isShow = true;
    requestStampCollection(true);
    if (!lobby) {
        // Built here but shown only by openLobby; until then lobbyHold_ keeps it.
        lobbyHold_ = create<StampLobby>(callback);
        lobby = lobbyHold_.ref();
    }
    showLoading({}, call([this] { quit(); }));
    awaitAlbum();
    sendOpenReport(way);
    return true;
}

// Without a reply the album would never open, or would stay behind its busy layer. Once the reply is in, the
// introduction and the first gift may take the player as long as they like before the album opens.
void StampControl::awaitAlbum() {
    awaitingAlbum_ = true;
    // The number ties the timer to its request. If request 1 was given up and request 2 is
    // waiting, the timer of 1 compares 1 with 2 and leaves the newer wait alone.
    const int request = ++albumRequests_;
    quor::laterCall(kReplyTimeout, call([this, request] {
                        if (awaitingAlbum_ && request == albumRequests_) quit();
                    }));
}

// The album may have been closed while an introduction or a gift was in front, so an empty lobby
// is a normal case here.
void StampControl::openLobby() {
    if (!lobby) return;
    lobby->show(true);
    // The hold is released only after show, since it is what keeps the album until then.
    lobbyHold_ = {};
}

void StampControl::sendOpenReport(OpenWay way) const {
    const User& user = User::getInstance();
    const std::int64_t now = quor::getServerTime();
    // The account's age is its length at login plus the time since then: 1000 seconds at a login
    // 60 seconds ago make 1060. Taking that from the server's time gives the moment of
    // registration.
    const std::int64_t age = user.registerTimeLength + (unixTime() - user.loginTime);
    Splunk::send(Value::map({{"st", 1},
                             {"s", static_cast<int>(way)},
                             {"rt", quor::localTimeText("%Y-%m-%d %H:%M:%S", now - age)},
                             {"M", user.total_purchase},
                             {"s_pr", getCount_ * 100 / kStampsPerSeason}}));
}

// Clearing the wait first makes a pending timer harmless. The album is told to close before its
// references are dropped, and the loading dialog goes as well, so the back key, the timeout and
// the wild stamp reply can all end here.
void StampControl::quit() {
    awaitingAlbum_ = false;
    if (lobby) lobby->quit2();
    lobby = {};
    lobbyHold_ = {};
    isShow = false;
    hideLoading();
}

void StampControl::quit2() {
    // An album that still waits for its answer or behind its introduction goes with the scene, and what was to follow
    // it goes on.
    if (lobbyHold_) lobbyHold_->handOnPastScene();
    lobby = {};
    lobbyHold_ = {};
    // onGetNewStamp skips its screen while this is set, so it must not outlast the scene.
    newStamp = {};
    isShow = false;
}

// Stamps owned.

const StampRecord* StampControl::getStampInfo(int chapter, int location) const {
    return stampConfig().stamp(curAlbum, chapter, location);
}

const StampRecord* StampControl::getStampInfoWithAlbum(int season, int chapter, int location) const {
    return stampConfig().stamp(season, chapter, location);
}

// An id outside 1 to 432 gives null, because its album does not exist: 0 leads to album 0 and 433
// to album 4.
const StampRecord* StampControl::getStampInfoByID(int stampId) const {
    const StampLocation place = getStampLocation(stampId);
    return stampConfig().stamp(place.album, place.page, place.location);
}

// The status is the number of copies held. The lookup uses find, so asking about an unknown stamp
// adds no entry for it.
int StampControl::getStampStatus(int stampId) const {
    const auto found = stampSingleData_.find(stampId);
    return found == stampSingleData_.end() ? 0 : found->second;
}

// An id not seen before starts from 0. The next collection reply with this season's map overwrites
// the sum.
void StampControl::addStamp(int stampId) {
    ++stampSingleData_[stampId];
}

// getCount_ takes in the stamps of all seasons in the map, while the chapter counts are renewed
// for curAlbum only. Copies do not add up: three of one stamp count as one.
void StampControl::updatePageAndAllCount() {
    getCount_ =
        static_cast<int>(std::ranges::count_if(stampSingleData_, [](const auto& entry) { return entry.second > 0; }));
    for (int chapter = 1; chapter <= kStampChapters; ++chapter) {
        int owned = 0;
        for (int location = 1; location <= kStampsPerChapter; ++location)
            owned += getStampStatus(stampIdAt(curAlbum, chapter, location)) > 0 ? 1 : 0;
        chapterCounts_[curAlbum][chapter] = owned;
    }
}

// Counts one season afresh from the copies held and stores both its chapter counts and its total.
// A season outside the album changes nothing and returns a summary without a count.
AlbumSummary StampControl::refreshPageCount(std::optional<int> season) {
    const int shown = season.value_or(curAlbum);
    if (shown < 1 || shown > kStampSeasons) return {.historyCount = historyCount_, .season = shown};
    int total = 0;
    for (int chapter = 1; chapter <= kStampChapters; ++chapter) {
        int owned = 0;
        // The chapter pointer needs no test, because the season was checked above and build gives
        // every season 12 chapters.
        for (const StampRecord& stamp : stampConfig().chapter(shown, chapter)->stamps)
            owned += getStampStatus(stamp.stamp_id) > 0 ? 1 : 0;
        chapterCounts_[shown][chapter] = owned;
        total += owned;
    }
    albumCounts_[shown] = total;
    return {.getCount = total, .historyCount = historyCount_, .season = shown};
}

int StampControl::getPageCount(int chapter) const {
    return getPageCountWithAlbum(curAlbum, chapter);
}

int StampControl::getPageCountWithAlbum(int season, int chapter) const {
    if (!chapterCounts_.has(season) || !chapterCounts_[season].has(chapter)) return 0;
    return chapterCounts_[season][chapter];
}

bool StampControl::isPageCompleteWithAlbum(int season, int chapter) const {
    return stampConfig().chapter(season, chapter) && getPageCountWithAlbum(season, chapter) == kStampsPerChapter;
}

// Goes by the server's count for the season, not by the single copies. onStampDataChecked raises
// that count itself when a parcel completes the season.
bool StampControl::isSeasonComplete(int season) const {
    return seasonCount_.valueOr(season) == kStampsPerSeason;
}

bool StampControl::isSeasonInit(int season) const {
    return seasonInit_.valueOr(season);
}

int StampControl::albumCount(int season) const {
    return albumCounts_.valueOr(season);
}

// None means that no season unlocks this machine, which is different from a machine whose season
// is still incomplete.
StampTheme StampControl::isThemeCanOpen(int themeId) const {
    const auto& albums = stampConfig().stampAlbum;
    for (int season : albums.indices())
        if (albums[season].unlockTheme == themeId)
            return isSeasonComplete(season) ? StampTheme::Earned : StampTheme::Locked;
    return StampTheme::None;
}

// Visits the machines of all seasons, so one call is enough however many seasons have changed.
void StampControl::checkStampTheme() const {
    LobbyThemeControl& themes = LobbyThemeControl::getInstance();
    for (const AlbumRecord& album : stampConfig().stampAlbum)
        for (const Ref<ThemeTile>& tile : themes.themeUIs(album.unlockTheme))
            if (tile) tile->refreshStampThemeStatus();
}

void StampControl::openNewAlbum(int season) {
    if (season == curAlbum || season < 1 || season > kStampSeasons) return;
    // Must precede the request, which takes its season from curAlbum.
    changeAlbum(season);
    requestStampCollection();
    showLoading(kSeasonLoadingZ, call([this] { quit(); }));
    awaitAlbum();
}

const StampHistoryEntry* StampControl::findStampInHistory(int stampId) const {
    for (const StampHistoryEntry& entry : historyData_)
        if (entry.id == stampId) return &entry;
    return nullptr;
}

// Holds from the noted completion until 30 days later, the last instant excluded; without a noted
// time it is false.
bool StampControl::isInSeasonPrize() const {
    return timeSeasonComplete && quor::getServerTimeStamp() < *timeSeasonComplete + kSeasonPrizeDays;
}

std::int64_t StampControl::getExchangeCountdownTime() const {
    const std::int64_t opens = exchangeEnabledTime.valueOr(curAlbum);
    const std::int64_t now = quor::getServerTimeStamp();
    // The result never goes below 0. A stored 0, meaning already open, gives 0 too.
    return now > opens ? 0 : opens - now;
}

// Prizes.

Coins StampControl::scalePrize(double factor) const {
    const Economy& tables = economy();
    const User& user = User::getInstance();
    const double vip = tables.STAMP_PRIZE_VIP_RATIO.valueOr(user.vip_level, 1);
    const double level = tables.STAMP_PRIZE_LEVEL_RATIO.empty()
                             ? 1
                             : quor::getRatioByUserLevel(tables.STAMP_PRIZE_LEVEL_RATIO, user.level);
    return roundCoins(factor * static_cast<double>(tables.STAMP_CHAPTER_BASE_PRIZE) * vip * level);
}

// Takes a chapter numbered across the seasons, 1 to 36. Chapter 27 is chapter 3 of season 3, and
// in prize group 3 its factor is 20. Season 1 and unknown groups use the chapter's own factor.
Coins StampControl::getPrize(bool final, int globalChapter) const {
    const StampConfig& config = stampConfig();
    if (final) return scalePrize(economy().STAMP_FINAL_PRIZE_RATIO);
    if (globalChapter < 1 || globalChapter > 36) return 0;
    const StampLocation place = chapterLocation(globalChapter);
    const int group = prizeGroupOf(place.album);
    const ChapterRecord* record = config.chapter(place.album, place.page);
    // Season 3 has rows for three groups and season 2 for six; a group beyond them would index
    // outside the lists.
    const int groups = place.album == 3 ? 3 : 6;
    if (place.album > 1 && group >= 1 && group <= groups)
        return scalePrize(config.seasonPrize[place.album][group][place.page]);
    return record ? scalePrize(record->prize) : 0;
}

// Takes the chapter within its season, unlike getPrize. For the whole season, group 2 of season 3
// has the factor 1631 and group 5 of season 2 has 1510; other cases use the general final ratio.
Coins StampControl::getAlbumPrize(bool final, int season, int chapter) const {
    const StampConfig& config = stampConfig();
    const int group = prizeGroupOf(season);
    if (final) {
        if (season == 3 && group >= 1 && group <= 3) return scalePrize(config.seasonAllPrize[3][group]);
        if (season == 2 && group >= 1 && group <= 6) return scalePrize(config.seasonAllPrize[2][group]);
        return scalePrize(economy().STAMP_FINAL_PRIZE_RATIO);
    }
    const ChapterRecord* record = config.chapter(season, chapter);
    if (!record) return 0;
    // In season 3 an unknown group is treated as group 1, whereas season 2 falls back to the
    // chapter's own factor.
    if (season == 3) return scalePrize(config.seasonPrize[3][group >= 1 && group <= 3 ? group : 1][chapter]);
    if (season == 2 && group >= 1 && group <= 6) return scalePrize(config.seasonPrize[2][group][chapter]);
    return scalePrize(record->prize);
}

// Letters 1 to 50 tell the story in order; from 51 on one of the 49 repeat letters is drawn.
std::string StampControl::getTextByIndex(int n) const {
    const StampConfig& config = stampConfig();
    if (config.postcardTextOnce.has(n)) return config.postcardTextOnce[n];
    return rng().pick(config.postcardTextRandom);
}

// Lists the stamps held at least twice, with one copy kept back: four copies give three spares.
// The best spare of each kind comes first, then the other normal ones, then the other gold ones.
List<SpareStamp> StampControl::getExtraStampInfo(int season) const {
    List<SpareStamp> spares;
    for (int id = firstStampOfSeason(season); id <= lastStampOfSeason(season); ++id) {
        const int copies = getStampStatus(id);
        const StampRecord* record = getStampInfoByID(id);
        if (copies < 2 || !record) continue;
        spares.push({.id = id, .count = copies - 1, .star = record->star, .gold = record->isGold() ? 1 : 0});
    }
    // The sort has to precede the pick below, which takes the first spare it meets of each kind.
    // Being stable, it leaves equal entries in the order of their ids.
    std::ranges::stable_sort(spares, [](const SpareStamp& a, const SpareStamp& b) {
        return a.count != b.count ? a.count > b.count : a.star > b.star;
    });
    std::map<int, SpareStamp> firsts;
    List<SpareStamp> normals, golds;
    for (const SpareStamp& spare : spares) {
        // Gold is kind 1 whatever its stars, and normal stamps are 2 to 6. The map is walked in
        // key order, so the gold spare leads the result.
        const int kind = spare.gold ? 1 : spare.star + 1;
        if (firsts.emplace(kind, spare).second) continue;
        (spare.gold ? golds : normals).push(spare);
    }
    List<SpareStamp> result;
    for (const auto& [kind, spare] : firsts)
        result.push(spare);
    for (const SpareStamp& spare : normals)
        result.push(spare);
    for (const SpareStamp& spare : golds)
        result.push(spare);
    return result;
}

// Built on the first question and kept, which is enough because the config does not change.
void StampControl::checkStampByType() const {
    if (stampByTypes_) return;
    auto& index = stampByTypes_.emplace(List<List<List<List<int>>>>::filled(
        kStampSeasons, List<List<List<int>>>::filled(kStampChapters, List<List<int>>::filled(kTypeCount, {}))));
    for (int season = 1; season <= kStampSeasons; ++season)
        for (int chapter = 1; chapter <= kStampChapters; ++chapter)
            for (const StampRecord& stamp : stampConfig().chapter(season, chapter)->stamps)
                index[season][chapter][stamp.type()].push(stamp.stamp_id);
}

// Gives an empty list for numbers outside the index. Type 4 in chapter 1 of season 1 gives the ids
// 7 and 8, the normal stamps of 4 stars; the gold one of 4 stars, id 11, is found under type 7.
List<int> StampControl::getStampByType(int season, int type, int chapter) const {
    checkStampByType();
    const auto& index = *stampByTypes_;
    if (!index.has(season) || !index[season].has(chapter) || !index[season][chapter].has(type)) return {};
    return index[season][chapter][type];
}

// Messages.

void StampControl::requestStampCollection(bool open) {
    Value payload = Value::map({{"season", curAlbum}});
    if (open) payload.set("open_stamp", 1);
    quor::potp().send(COLLECTION_INFO, payload);
}

void StampControl::requestSeasonStampInfo(int open, int season) {
    quor::potp().send(COLLECTION_INFO, Value::map({{"season", season}, {"open_stamp", open}}));
}

void StampControl::requestHistory(bool clearNew) {
    quor::potp().send(COLLECTION_HISTORY, clearNew ? Value::map({{"clear_new", 1}}) : Value::map());
    // The number of new entries is cleared at once, without waiting for the reply.
    historyCount_ = 0;
}

void StampControl::sendExchangeInfo(const Value& payload) {
    // Emptied before sending, so that an earlier answer cannot be taken for the new one.
    exchangeData = {};
    quor::potp().send(EXCHANGE_INFO, payload);
}

void StampControl::useWildStamp(int season, int stampId) {
    quor::potp().send(USE_WILD_STAMP, Value::map({{"season", season}, {"stamp_id", stampId}}));
}

void StampControl::oncmd(std::string_view cmd, const Value& data) {
    if (!data) return;
    if (cmd == COLLECTION_INFO) return updateStampCollection(data);
    if (cmd == COLLECTION_HISTORY) return updateHistory(data);
    if (cmd == EXCHANGE_INFO) return updateExchangeData(data);
    if (cmd == USE_WILD_STAMP) return updateUseWildStamp(data);
}

// Ends the wait, chooses what the open album shows first, takes over the server's counts and then
// refreshes the screens from them. A parcel in the reply leads through the introduction and the
// gift to the album; the first reply after the seasons are over may bring the closing notice;
// otherwise the album opens or turns.
void StampControl::updateStampCollection(const Value& data) {
    hideLoading();
    awaitingAlbum_ = false;
    // Most replies carry no missions, and an absent block would read as a day without them.
    if (const Value missions = data["mission_status"]) DailyMissionControl::getInstance().updateMission(missions);

    bool showAlbum = false;
    if (data["win_slotstamp"]) {
        if (lobby) {
            // Has to run before readStampCounts, because it marks stamps as new by the counts held
            // before this reply.
            const StampParcel parcel = checkStampData(data);
            showNewGuide(call([this, parcel] {
                onStampDataChecked(parcel, StampSource::FirstOpen, false, call([this] { openLobby(); }));
            }));
        }
    } else if (lobby) {
        // The notice appears once, as the preference is set when it is shown. While its pack is
        // absent the album opens normally and the preference stays 0, so a later reply can still
        // show it.
        if (isOpen() && !isActive() && preferences().getInt(kSeasonOffKey) == 0 && isSubSysReady("stampover")) {
            const auto over = create<StampOver>(call([this] { openLobby(); }));
            over->show();
            guide = over.ref();
            preferences().setInt(kSeasonOffKey, 1);
        } else {
            showAlbum = true;
        }
    }

    // Copied before the loop overwrites the counts; the comparison further down needs the old
    // values.
    const List<int> countsBefore = seasonCount_;
    const int season = readStampCounts(data);
    for (int s = 1; s <= kStampSeasons; ++s) {
        const Value count = data[fmt::format("stamp_{}", s)];
        seasonCount_[s] = count.asInt();
        // An explicit 0 is complete knowledge of a season, as there are no stamps to list. An
        // absent count is not, so it leaves the flag alone.
        if (count && count.asInt() == 0) seasonInit_[s] = true;
    }
    historyCount_ = data["st_new_num"].asInt();
    // The server sends either one group per season or a single group for all; seasons after
    // curAlbum keep what they had.
    for (int s = 1; s <= curAlbum; ++s)
        prizeGroup[s] = data["utype2"] ? data["utype2"][s].asInt() : data["utype"].asInt();
    if (season >= 1 && season <= kStampSeasons) {
        // The reply gives the time left, which is stored as a moment: 600 at stamp 1000 becomes
        // 1600. 0 means there is no wait.
        const std::int64_t lock = data["exchange_time"].asInt64();
        exchangeEnabledTime[season] = lock != 0 ? quor::getServerTimeStamp() + lock : 0;
    }
    noteCompleteTime(data["st_complete_time"].optInt64());

    // The page that turns shows the counts of its own season.
    const AlbumSummary counts = refreshPageCount(season);
    if (lobby && showAlbum) showLobbyAfterReply(season);
    if (lobby && !stampWild) lobby->setData(counts);

    // A season completed or lost since the last reply opens or locks its machine's tiles now.
    for (int s = 1; s <= kStampSeasons; ++s)
        if ((countsBefore.valueOr(s) == kStampsPerSeason) != isSeasonComplete(s)) {
            checkStampTheme();
            break;
        }
    // Comes after the summary was taken, because it sets historyCount_ to 0.
    requestHistory();
    // exchange returns the old flag while setting it, so the user's check runs after the first
    // reply only.
    if (!std::exchange(initialised, true)) User::getInstance().checkShowStampInfo({});
}

// The map may hold another season than the one asked for; its ids say which.
int StampControl::readStampCounts(const Value& data) {
    int season = data["season"].asInt(curAlbum);
    if (season < 1 || season > kStampSeasons) season = curAlbum;
    const Value counts = data["st_info"];
    const auto entries = counts.entries();
    if (std::ranges::none_of(entries, [](const auto& entry) { return entry.value.asInt() > 0; })) return season;
    const int id = stampIdOf(Value(entries.front().key));
    if (isStampId(id) && (id < firstStampOfSeason(season) || id > lastStampOfSeason(season)))
        season = seasonOfStamp(id);
    seasonInit_[season] = true;
    // Goes through every id of the season rather than through the map, so a stamp that the server
    // no longer lists drops to 0.
    for (int stamp = firstStampOfSeason(season); stamp <= lastStampOfSeason(season); ++stamp)
        stampSingleData_[stamp] = counts[std::to_string(stamp)].asInt();
    return season;
}

// The first reply opens the waiting album and later ones turn the open one. While the wild stamp
// screen is up, the album behind it stays as it is.
void StampControl::showLobbyAfterReply(int season) {
    if (!lobby->isShowing()) return openLobby();
    if (stampWild) return;
    // The album turns to the season that the answer holds, and its pages follow.
    changeAlbum(season);
    lobby->onChangeAlbum(season);
}

void StampControl::updateHistory(const Value& data) {
    historyData_.clear();
    for (const Value& entry : data["st_history"])
        if (const int id = stampIdOf(entry[1]); isStampId(id))
            historyData_.push({.id = id, .way = entry[2].asInt(), .timestamp = entry[3].asInt64()});
    if (lobby) lobby->updateHistory();
}

void StampControl::updateExchangeData(const Value& data) {
    exchangeData = data;
    // The award shows and pays this; one that is no amount pays nothing.
    if (data.has("exchange_coins") && !replyCoins(data["exchange_coins"], "exchange_coins"))
        exchangeData.set("exchange_coins", 0);
    // The exchange changes the copies held, and the collection reply brings the new numbers.
    requestStampCollection();
}

// The wild stamp screens and the album are closed before the won stamp is shown as a parcel. A
// reply without points leaves the loyalty balance untouched.
void StampControl::updateUseWildStamp(const Value& data) {
    closeWildStamp();
    quit();
    if (const Value points = data["social_points"]) LuckyCodeControl::getInstance().updateLoyaltyPoint(points.asInt());
    if (data["win_slotstamp"]) onSlotStampData(data, StampSource::Wild);
}

// An absent time keeps the one already known. Within the prize period each call asks for the store
// packs again.
void StampControl::noteCompleteTime(std::optional<std::int64_t> time) {
    if (time) timeSeasonComplete = *time;
    if (isInSeasonPrize()) onSeasonCollectAll();
}

// Awards.

void StampControl::onSlotStampData(Value reply, StampSource source, bool autoClose, Callback<> done) {
    // done is called on this early way out too, as the caller's next step depends on it.
    if (!isOpen() || !reply) return done();
    if (const Value missions = reply["mission_status"]) DailyMissionControl::getInstance().updateMission(missions);
    StampParcel parcel = checkStampData(reply);
    reply.erase("win_slotstamp");
    onStampDataChecked(std::move(parcel), source, autoClose, std::move(done));
}

// Turns the reply into a parcel without touching the counts. Ids outside the album are dropped.
StampParcel StampControl::checkStampData(const Value& block) const {
    StampParcel parcel{.index = block["win_st_num"].optInt(),
                       .complete = isFlagSet(block["st_complete"]),
                       .completeCoins = replyCoins(block["st_complete_coins"], "st_complete_coins").value_or(0),
                       .season = block["season"].asInt(seasonOfChapters(block["st_full_group"])),
                       .gold = block["gold_bag"].asInt() == 1,
                       .lastPurchase = block["last_purchase"].optDouble(),
                       .completeTime = block["st_complete_time"].optInt64()};
    // With none owned before, the ids 7, 7, 9 are marked new, spare, new.
    std::set<int> dealt;
    for (const Value& id : block["win_slotstamp"]) {
        const int stampId = stampIdOf(id);
        if (!isStampId(stampId)) continue;
        // A second copy in the same parcel is already a spare.
        const bool firstCopy = dealt.insert(stampId).second;
        parcel.stamps.push({.id = stampId, .isNew = firstCopy && getStampStatus(stampId) == 0});
    }
    const Value chapters = block["st_full_group"];
    Coins left = replyCoins(block["st_full_coins"], "st_full_coins").value_or(0);
    for (int index : range(1, chapters.size())) {
        const int id = chapters[index].asInt();
        if (id < 1 || id > kStampSeasons * kStampChapters) continue;
        // The chapters before the last get their computed prize and the last gets what remains, so
        // with valid ids the awards add up to the server's sum. A total of 1000 with 300 computed
        // for the first of two chapters gives 300 and 700.
        const Coins prize = index < chapters.size() ? getPrize(false, id) : left;
        left -= prize;
        parcel.chapters.push({.id = id, .prize = prize});
    }
    return parcel;
}

// Books the parcel and then shows, one after another, the stamps, the completed chapters, the
// completed season and whatever done starts. Without the packs nothing is booked or shown, and
// done runs at once.
void StampControl::onStampDataChecked(StampParcel parcel, StampSource way, bool autoClose, Callback<> done) {
    const auto finish = [done] { done(); };
    if (!isReady()) return finish();
    noteCompleteTime(parcel.completeTime);
    if (parcel.stamps.empty()) return finish();

    if (!parcel.chapters.empty())
        for (const char* sound : {"completeChapter", "coinUp"})
            quor::loadMusic(sound, "stamp/audio/");
    if (parcel.complete) quor::loadMusic("completeAll", "stamp/audio/");
    // A first-open parcel comes inside a collection reply, whose own counts are stored by
    // readStampCounts; parcels from other sources are added here.
    if (way != StampSource::FirstOpen)
        for (const NewStamp& stamp : parcel.stamps)
            addStamp(stamp.id);
    updatePageAndAllCount();
    if (parcel.complete) {
        // The server counts the season again only in its next collection reply; the machine opens now.
        if (seasonCount_.has(parcel.season)) seasonCount_[parcel.season] = kStampsPerSeason;
        checkStampTheme();
    }

    // The server has paid the prizes with this answer: a raise of the balance before their awards leaves them to them.
    if (awardPaysHere(way)) {
        // The callbacks below copy the parcel, so the holds must be in it before they are made.
        for (ChapterPrize& chapter : parcel.chapters)
            chapter.held.emplace().hold(chapter.prize);
        if (parcel.complete) parcel.completeHeld.emplace().hold(parcel.completeCoins);
    }
    // The chain is built from its end, because each step needs the next one as its callback.
    const Callback<> seasonAward = call([this, parcel, way, done] {
        if (!parcel.complete) return done();
        showAward({.type = StampAwardData::AWD_ALLCOMPLETE,
                   .getWay = way,
                   .season = parcel.season,
                   .completeCoins = parcel.completeCoins,
                   .completeHeld = parcel.completeHeld},
                  done);
    });
    const Callback<> chapterAwards =
        call([this, chapters = parcel.chapters, way, seasonAward] { showChapterAwards(chapters, way, seasonAward); });
    const int limit = parcel.lastPurchase
                          ? static_cast<int>(quor::getValueByKeyRange(purchaseBatches(), *parcel.lastPurchase))
                          : kDefaultBatch;
    showBatches(
        {.stamp = parcel.stamps, .index = parcel.index, .way = way, .autoClose = autoClose, .gold = parcel.gold}, limit,
        chapterAwards);
}

// Splits a large parcel into screens of nearly equal size. For 12 stamps and a limit of 5, batches
// is 16 / 5 = 3 and size is 14 / 3 = 4, so the player sees 4, 4 and 4 rather than 5, 5 and 2. Each
// call shows one batch and passes the rest on.
void StampControl::showBatches(NewStampsData batch, int limit, Callback<> last) {
    const int left = batch.stamp.size();
    // Also ends the recursion: the final batch gets last as its callback.
    if (left <= limit) return onGetNewStamp(batch, last);
    const int batches = (left + limit - 1) / limit;
    const int size = (left + batches - 1) / batches;
    NewStampsData first = batch;
    first.stamp = List<NewStamp>(std::vector<NewStamp>(batch.stamp.begin(), batch.stamp.begin() + size));
    batch.stamp = List<NewStamp>(std::vector<NewStamp>(batch.stamp.begin() + size, batch.stamp.end()));
    onGetNewStamp(first, call([this, batch, limit, last] { showBatches(batch, limit, last); }));
}

// Shows the first chapter and hands the shortened list to the next call, so the awards never
// overlap. An empty list goes straight on to last.
void StampControl::showChapterAwards(List<ChapterPrize> chapters, StampSource way, Callback<> last) {
    if (chapters.empty()) return last();
    const ChapterPrize first = chapters.front();
    chapters = List<ChapterPrize>(std::vector<ChapterPrize>(chapters.begin() + 1, chapters.end()));
    const Callback<> next =
        chapters.empty() ? last : call([this, chapters, way, last] { showChapterAwards(chapters, way, last); });
    showAward({.type = StampAwardData::AWD_CHAPTERCOMPLETE, .chapter = first, .getWay = way}, next);
}

void StampControl::onGetNewStamp(const NewStampsData& data, Callback<> next) {
    // Only one parcel screen is open at a time. A second parcel is not shown, but its next step
    // still runs, so the chain does not stop.
    if (newStamp) return next();
    const auto layer = create<StampGetNew>(next);
    newStamp = layer.ref();
    layer->show(data);
}

void StampControl::onGetNewStamp(const Value& reply, bool showSeason3, int way, Callback<> onClose) {
    (void)reply;
    if (!checkReady()) return onClose();
    // Opens the screen with no stamps in it, only the source and the season flag; the base pack is
    // enough for that.
    onGetNewStamp({.way = static_cast<StampSource>(way), .showSeason3 = showSeason3}, std::move(onClose));
}

void StampControl::showAward(const StampAwardData& data, Callback<> next) {
    create<StampAward>(next)->show(data);
}

void StampControl::showNewGuide(Callback<> event) {
    const auto introduction = create<StampIntroduce>(event);
    introduction->show();
    guide = introduction.ref();
}

void StampControl::onSeasonCollectAll() {
    quor::downloadZip("store_luckySpin", "res/store_luckySpin");
    quor::downloadZip("store_luckySpin/dbact", "res/store_luckySpin_dbact");
}

// Wild stamps.

Ref<StampWild> StampControl::showWildStamp() {
    // An empty result means that the pack is not there yet; the question has then started its
    // download if the level allows.
    if (!isSubSysReady("wildStamp")) return {};
    const auto shop = create<StampWild>();
    shop->show();
    return shop.ref();
}

void StampControl::closeWildStamp() {
    // Each screen is tested on its own, as any of the three may be open without the others.
    if (stampWild) stampWild->hide();
    if (stampWildChoose) stampWildChoose->hide();
    if (stampWildConfirm) {
        stampWildConfirm->hideLoading();
        stampWildConfirm->hide();
    }
}

}
