/*
 * Keeps the client's side of the VIP programme: tier texts, the room's machines and their
 * downloads, and the tickets and prizes of the reward wheel. Server messages come in through
 * oncmd, which hands them to private handlers that update the wheel, the bonus flags and the
 * machine records; the UI reads these through getters or hears of changes through events. The
 * lobby reply fills the machine list and then asks for the wheel's coin prize. Tickets won in a
 * machine are asked for on the return to the lobby, which needs onEnterTheme to have noted the
 * machine first.
 */
#include "Controllers/Vip/VIPControl.h"

#include "Commands.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Login/SceneControl.h"
#include "Edition.h"
#include "Event/Event.h"
#include "Model/User.h"
#include "UI/Header/Header.h"
#include "UI/Slot/PlayScene.h"
#include "UI/Vip/VipCardDialog.h"
#include "UI/Vip/VipPointsDetail.h"
#include "Utils/NumberText.h"
#include "Utils/Packs.h"
#include "Utils/Socket.h"
#include "dataconfig/Economy.h"
#include "engine/audio/Audio.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

// Quit, enter and spin are sent from here and answered under the same name; the reset and the
// tickets are only received.
constexpr const char* kQuitTheme = "quit_theme_lobby";
constexpr const char* kResetBonus = "reset_vip_bonus_data";
constexpr const char* kRewardTickets = "reward_tickets";
constexpr const char* kBonusEnter = "vip_bonus_enter";
constexpr const char* kBonusSpin = "vip_bonus_spin";

constexpr const char* kTipShown = "key_first_show_tip";
constexpr const char* kFirstEntry = "FirstEnterVip";

std::string newLevelKey(int level) {
    return fmt::format("NewVipLevel_{}", level);
}

bool usesCard() {
    return economy().NUMBERICAL_VALUE_VERSION == 2;
}

// The marker file stands for the whole pack. A false result has also started the download, so
// callers simply ask again later, and a new marker name makes an older unpacked copy count as
// absent.
bool hasPackOrFetch(std::string_view pack, std::string_view marker) {
    if (files().exists(fmt::format("{}/{}", pack, marker))) return true;
    quor::downloadZip(pack, fmt::format("res/{}", pack));
    return false;
}

template <class T>
List<std::string> rowOf(const List<T>& table, std::string_view prefix = {}, std::string_view suffix = {}) {
    List<std::string> row;
    for (int level : range(1, VIPControl::kTopRoomLevel)) {
        // Only rows without a prefix get the full number format. A 20 with "+" and "%" becomes
        // "+20%".
        const std::string number = prefix.empty() ? FONTS::formatFull(table[level]) : std::to_string(table[level]);
        row.push(fmt::format("{}{}{}", prefix, number, suffix));
    }
    return row;
}

}

void VIPControl::init() {
    nShowTip_ = preferences().getInt(kTipShown);
    quor::potp().registerCmds({kQuitTheme, kResetBonus, kRewardTickets, kBonusEnter, kBonusSpin},
                              call([this](std::string_view command, const Value& data) { oncmd(command, data); }));
}

// The order of the rows matters, since getDataByLevel picks them by position.
void VIPControl::initialize() {
    const Economy& tables = economy();
    dataDetail_ = {rowOf(tables.VIP_POINTS_THRESHOLD),       rowOf(tables.STORE_VIP_MULTIPLIER, "+", "%"),
                   rowOf(tables.VIP_POINTS_MULTIPLIER, "X"), rowOf(tables.VIP_GIFT_FREE_COIN),
                   rowOf(tables.VIP_GIFT_DAILY_COUNT),       rowOf(tables.VIP_SPECIAL_BONUS_MULTIPLIER, "+", "%")};
}

void VIPControl::oncmd(std::string_view command, const Value& data) {
    if (command == ENTER_LOBBY)
        onLobbyData(data);
    else if (command == kBonusEnter)
        wheel_.coins = replyCoins(data["vip_bonus_coins"], "vip_bonus_coins").value_or(0);
    else if (command == kBonusSpin)
        onSpinResult(data);
    else if (command == kQuitTheme)
        onThemeQuit(data);
    else if (command == kRewardTickets)
        onTicketsPushed(data);
    else if (command == kResetBonus)
        onBonusReset();
}

void VIPControl::onLobbyData(const Value& reply) {
    // A reply without the machine list changes nothing, so the tickets and flags keep their last
    // values.
    if (!reply["vip_theme_info"]) return;
    wheel_.tickets = reply["vip_bonus_tickets"].asInt();
    bBonusInFaster_ = reply["special_bonus_status"] == 1;
    first_reward_vip_ = reply["first_reward_vip"].optInt();
    setVipRoomData(reply["vip_theme_info"]);
    sendEnterVipBonusCmd();
}

// An empty result means either that the pack is still missing or that the room has replaced the
// scene; only the card gives a dialog.
Ref<LayoutNode> VIPControl::showVipUI() {
    if (!isVipRoomOpen()) return {};
    if (usesCard()) return showCard();

    SceneControl::getInstance().replaceToScene(SCENE_NAME::VIP_ROOM);
    audio().stopMusic();
    audio().stopAllEffects();
    sendEnterVipBonusCmd();
    return {};
}

Ref<LayoutNode> VIPControl::showCard() const {
    const int level = User::getInstance().vip_level;
    Owned<VipCardDialog> dialog;
    // The first entry does not mark the tier as seen. A player at tier 3 therefore gets the
    // first-entry dialog, then the upgrade dialog on the next visit, and the points detail after
    // that.
    if (preferences().getBool(kFirstEntry, true)) {
        dialog = create<FirstEntryIntoVIPDialog>();
        preferences().setBool(kFirstEntry, false);
    } else if (level != 1 && isNewLevel(level)) {
        dialog = create<VipUpgradeDialog>();
        setLevelSeen(level);
    } else {
        dialog = create<VipPointsDetail>();
    }
    dialog->show();
    return dialog.ref();
}

bool VIPControl::isBrenlow() const {
    return edition().GAME_ID == 1;
}

bool VIPControl::isVipRoomOpen() const {
    return hasPackOrFetch("viproom", isBrenlow() ? "flag0510.png" : "flag0509.png");
}

bool VIPControl::isVipRewardSystemOpen() const {
    // The pack comes last so that its download starts only where the header and the edition allow
    // the system at all.
    return bNewHeader_ && isBrenlow() && hasPackOrFetch("vipsystem", "version_5");
}

VIPControl::Standing VIPControl::getCurVipLevelAndPoints() const {
    const User& user = User::getInstance();
    return {user.vip_level, user.vip_points};
}

int VIPControl::getTargetPointsByLevel(int level) const {
    const int top = usesCard() ? kTopCardLevel : kTopRoomLevel;
    return economy().VIP_POINTS_THRESHOLD[level >= 1 && level <= top ? level : top];
}

double VIPControl::getProgressPercent() const {
    const auto [level, points] = getCurVipLevelAndPoints();
    // Measures all points against the next tier's threshold, not those gained since the last tier:
    // 300 points of 400 give 75. At the top tier the lookup falls back to that tier's own
    // threshold, and the lower bound of 1 prevents a division by zero.
    return std::min(100.0 * points / std::max(getTargetPointsByLevel(level + 1), 1), 100.0);
}

// The level is the tier to be reached, not the one held. With a threshold of 1000 and 400 points,
// the text asks for 600 more.
std::string VIPControl::getLevelUpDesc(int level) const {
    static const List<std::string_view> kNames{"Copper", "Silver", "Gold", "Platinum", "Diamond"};
    if (level > kTopRoomLevel) return "You are the most distinguished VIP";
    const int missing = economy().VIP_POINTS_THRESHOLD.clamped(level) - User::getInstance().vip_points;
    return fmt::format("{} LEVEL requires {} more VIP POINTS", kNames.clamped(level), FONTS::formatFull(missing));
}

List<std::string> VIPControl::getDataByLevel(int level) const {
    List<std::string> texts;
    // Before initialize has run there are no rows, and the result is empty.
    if (dataDetail_.empty() || !dataDetail_.front().has(level)) return texts;
    // Rows count from 1, so this leaves out the thresholds (1) and the free coins (4).
    for (int row : {2, 3, 5, 6})
        texts.push(dataDetail_[row][level]);
    return texts;
}

List<int> VIPControl::getStoreVipMutiplier() const {
    return economy().STORE_VIP_MULTIPLIER;
}

std::string VIPControl::getCurVipLevelName(int level) const {
    return economy().STORE_VIP_INDENTIFER.valueOr(level);
}

void VIPControl::onUpateVipLevelAndPoints() {
    events::dispatchEvent(EventNames::NTF_UPDATE_VIP_PONTS);
}

bool VIPControl::isNewLevel(int level) {
    // A tier without a stored entry counts as new.
    return preferences().getBool(newLevelKey(level), true);
}

void VIPControl::setLevelSeen(int level) {
    preferences().setBool(newLevelKey(level), false);
}

void VIPControl::setVipRoomData(const Value& entries) {
    // Both containers are replaced together, because the id list keeps the server's order while
    // the map sorts by id. Were an id sent twice, it would be listed twice and the later record
    // would win.
    vipThemeIds_.clear();
    vipThemeInfo_.clear();
    for (const Value& entry : entries) {
        const ThemeRecord record = ThemeRecord::from(entry);
        vipThemeIds_.push(record.theme_id);
        vipThemeInfo_[record.theme_id] = record;
    }
}

std::optional<ThemeRecord> VIPControl::getThemeInfoByThemeId(int themeId) const {
    return isVipThemeId(themeId) ? std::optional(vipThemeInfo_.at(themeId)) : std::nullopt;
}

std::optional<int> VIPControl::getOpenLevelByThemeId(int themeId) const {
    return isVipThemeId(themeId) ? std::optional(vipThemeInfo_.at(themeId).need_level) : std::nullopt;
}

void VIPControl::unlockThemeStar(int themeId, int stars) {
    if (isVipThemeId(themeId)) vipThemeInfo_.at(themeId).super_stars = stars;
}

void VIPControl::openTheme(int themeId) {
    if (LobbyThemeControl::exitResource(themeId))
        enterTheme(themeId);
    else
        downloadTheme(themeId);
}

void VIPControl::downloadTheme(int themeId) {
    // A theme already in the map is being downloaded, so a second request for it ends here.
    if (!downloading_.emplace(themeId, 0).second) return;
    events::dispatchEvent(EventNames::NTF_START_DOWNLOAD, themeId);

    const auto onDone = [this, themeId] {
        // Must come before the erase below, since progress for a theme no longer in the map is
        // dropped.
        onDownloadProgress(themeId, 100);
        // A player who has left the room meanwhile may be in the middle of a spin.
        const bool inRoom = Scene::current() && Scene::current()->sceneName == SCENE_NAME::VIP_ROOM;
        // The erase runs wherever the player is. Only the last download to finish opens its
        // machine: with two running, the first to end just leaves the map.
        if (downloading_.erase(themeId) && downloading_.empty() && inRoom) enterTheme(themeId);
    };
    const auto onFailure = [this, themeId] {
        // Removing the entry lets the player try the same machine again.
        downloading_.erase(themeId);
        events::dispatchEvent(EventNames::NTF_DOWNLOAD_ERROR, themeId);
    };
    const std::string pack = fmt::format("theme_resource/theme{}", themeId);
    // The files may be gone although the stored version is current.
    quor::forgetPackVersion(pack);
    quor::downloadZip(pack, pack, call(onDone),
                      call([this, themeId](int percent) { onDownloadProgress(themeId, percent); }), call(onFailure));
}

void VIPControl::onDownloadProgress(int themeId, int percent) {
    const auto download = downloading_.find(themeId);
    // Progress only rises. Since entries start at 0, a report of 0 is not passed on, and a second
    // 100 is dropped too.
    if (download == downloading_.end() || percent <= download->second) return;
    download->second = percent;
    events::dispatchEvent(EventNames::NTF_DOWNLOAD_PROGRESS, Value::map({{"themeId", themeId}, {"percent", percent}}));
}

void VIPControl::enterTheme(int themeId) {
    create<PlayScene>(themeId)->run();
    fromVipRoom_ = true;
}

void VIPControl::onEnterTheme(int themeId) {
    themeId_ = themeId;
}

bool VIPControl::onEnterLobby() {
    const bool isOpen = isVipRewardSystemOpen() && isVipRoomOpen();
    // Has to precede the reset, because the command carries the machine's id. With no machine
    // noted nothing is sent, yet the result is still true.
    if (isOpen) sendQuitLobbyCmd();
    themeId_.reset();
    return isOpen;
}

void VIPControl::sendQuitLobbyCmd() const {
    if (themeId_) quor::potp().send(kQuitTheme, Value::map({{"theme_id", *themeId_}}));
}

/// Gives the tickets gained.
int VIPControl::takeTicketCount(const Value& message) {
    // The message carries the new total, not the gain. Holding 3 and receiving 5 stores 5 and
    // gives 2; a missing count gives 0, and a lower total gives a negative result.
    const int count = std::max(message["voucher_count"].asInt(wheel_.tickets), 0);
    return count - std::exchange(wheel_.tickets, count);
}

void VIPControl::onThemeQuit(const Value& reply) {
    const int gained = takeTicketCount(reply);
    // Unlike the lobby reply, an answer without this field keeps the known value.
    if (const auto flag = reply["first_reward_vip"].optInt()) first_reward_vip_ = flag;
    if (gained <= 0) return;
    // Looks the header up when the timer fires, as it may be gone half a second later.
    const auto fly = [gained] {
        if (const auto& header = HeaderControl::getInstance().header) header->flyVipTicketsInLobby(gained);
    };
    TimerCallFunc::getInstance().addCallFunc(call(fly), 0.5);
    setStatusForTip(0);
}

void VIPControl::onTicketsPushed(const Value& push) {
    const int gained = takeTicketCount(push);
    const Ref<Header> header = HeaderControl::getInstance().header;
    if (gained > 0 && themeId_ && header) header->flyVipTicketsInTheme(gained);
    // Sent even without a gain, since the total may have fallen.
    events::dispatchEvent(EventNames::NTF_UPDATE_VIP_TICKETS);
}

void VIPControl::onBonusReset() {
    // The values change before the event and the footer update, so that whatever redraws then
    // reads the new ones.
    bBonusInFaster_ = false;
    wheel_.tickets = 0;
    events::dispatchEvent(EventNames::NTF_UPDATE_VIP_TICKETS);
    LobbyFooterControl::getInstance().updateBonusFasterUI();
}

void VIPControl::sendEnterVipBonusCmd() const {
    if (isVipRewardSystemOpen()) quor::potp().send(kBonusEnter, Value::map());
}

void VIPControl::sendVipBonusSpinCmd() {
    // Cleared before the request so that the previous prize cannot pass for the new one. The bonus
    // data stays until the answer, so it belongs to this spin only once the id is no longer NONE.
    vipBonusId_ = VIP_BONUS_ID::NONE;
    quor::potp().request(kBonusSpin, Value::map({{"vip_bonus_coins", wheel_.coins}}));
}

void VIPControl::onSpinResult(const Value& reply) {
    // The wheel has to stop somewhere, so an unknown prize counts as the one that gives nothing.
    const int id = reply["vip_bonus_id"].asInt();
    // A missing id must not become NONE, which means that the answer is still awaited; so 0 and 8
    // both end as RANDOM_TASK.
    const bool isKnown = id >= 1 && id <= static_cast<int>(VIP_BONUS_ID::REWARD_VIPPOINTS);
    vipBonusId_ = isKnown ? static_cast<VIP_BONUS_ID>(id) : VIP_BONUS_ID::RANDOM_TASK;
    vipBonusData_ = reply["vip_bonus_data"];
}

// Writes the field and the preference together, as init restores the field from the latter.
void VIPControl::setStatusForTip(int status) {
    nShowTip_ = status;
    preferences().setInt(kTipShown, status);
}

}
