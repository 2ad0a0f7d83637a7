/*
 * Keeps the latest mission state from the server in data_ and feeds the icon, the dialog and the
 * prizes from it. updateMission is the one method that writes data_; it takes the reply to the
 * reset command and the status inside an accepted collect reply. collect merely sends the request,
 * and onCollectReply then presents the prize against the old state before the new one is stored.
 * The art pack is fetched on demand: isReady starts the download and answers false until the
 * marker has the expected version.
 */
#include "Controllers/Progress/DailyMissionControl.h"

#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Edition.h"
#include "Model/Numbers.h"
#include "Model/User.h"
#include "UI/Progress/DailyMissionDialog.h"
#include "UI/Progress/DailyMissionIcon.h"
#include "UI/Progress/DailyMissionPrize.h"
#include "Utils/NumberText.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "Utils/ServerTime.h"
#include "Utils/Socket.h"
#include "Utils/Text.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace casino {
namespace {

constexpr const char* kCollect = "collect_mission_reward";
constexpr const char* kReset = "reset_mission";
constexpr const char* kPack = "dailymission";
constexpr const char* kPackMarker = "dailymission/zzz";
constexpr const char* kPackVersion = "20181114";
constexpr const char* kDoublePrizeStart = "2018-11-29 04:00:00";
constexpr const char* kDoublePrizeEnd = "2018-12-06 05:00:00";
/// Wins in one spin are counted by times, not by their sum.
constexpr int kSingleSpinWins = 9;

// Marks are filled in by getDescStr: "(n" is the count, "(x" the coins and "(s" the plural ending.
// Type 8 with 500 coins and 1 spin reads "WIN 500 COINS IN 1 SPIN".
const std::map<int, std::string_view> kTemplates{
    {0, "error task"},
    {1, "spin (n time(s"},
    {2, "get (n big win(s"},
    {3, "collect lobby bonus (n time(s"},
    {4, "get 5 of kind (n time(s"},
    {5, "bet (x coins"},
    {6, "win (x coins"},
    {7, "level up (n time(s"},
    {8, "win (x coins in (n spin(s"},
    {9, "win (x coins in a single spin (n time(s"},
    {10, "collect (n Lucky Stamp(s"},
    {11, "collect (n Lucky Stamps star(s"},
    {12, "bet (x coins"},
    {13, "win (x coins"},
};

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains the mark cannot
    // be replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string packPath() {
    return edition().FooterType == 1 ? "res/dailymission_ds" : "res/dailymission";
}

/// A count of the mission, 0 when absent; nothing when out of range.
std::optional<int> countOf(const Value& field, std::string_view what) {
    return field.isAbsent() ? 0 : replyInt(field, 0, Value::kLargestInt, what);
}

std::optional<Coins> amountOf(const Value& field, std::string_view what) {
    return field.isAbsent() ? 0 : replyCoins(field, what);
}

/// The mission, or nothing when one of its numbers is out of range: its cards and icon turn them into places,
/// differences and percents.
std::optional<DailyMissionControl::Mission> readMission(const Value& block) {
    const auto step = countOf(block["step"], "mission step");
    const auto targetN = countOf(block["target_n"], "mission target_n");
    const auto targetX = amountOf(block["target_x"], "mission target_x");
    const auto progressN = countOf(block["progress_n"], "mission progress_n");
    const auto progressX = amountOf(block["progress_x"], "mission progress_x");
    // One bad number refuses the whole mission, so callers never see a mix of good and missing
    // fields.
    if (!step || *step > DailyMissionControl::kMissionsPerDay || !targetN || !targetX || !progressN || !progressX)
        return std::nullopt;
    // The server counts steps from 0, while index counts from 1: step 2 is the third mission.
    return DailyMissionControl::Mission{.index = *step + 1,
                                        .type = block["mission_id"].asInt(),
                                        .targetN = *targetN,
                                        .targetX = *targetX,
                                        .progressN = *progressN,
                                        .progressX = *progressX,
                                        .status =
                                            static_cast<DailyMissionControl::MissionStatus>(block["state"].asInt())};
}

}

void DailyMissionControl::init() {
    quor::potp().registerCmd(kCollect, call([this](const Value& reply) { onCollectReply(reply); }));
    // The reset reply is itself the mission status, whereas a collect reply carries it under
    // "mission_status".
    quor::potp().registerCmd(kReset, call([this](const Value& status) { updateMission(status); }));
}

bool DailyMissionControl::isReachLevelLimit() {
    return User::getInstance().level >= kOpenLevel;
}

bool DailyMissionControl::isReady() {
    if (isOpen() && quor::getResVerion(kPackMarker) == kPackVersion) return true;
    // Asking is enough to start the download, but downloadDMRes does nothing below the opening
    // level.
    getInstance().downloadDMRes();
    return false;
}

bool DailyMissionControl::canCollectChest(int points, int weekState) {
    // The state picks the threshold: 600 points are enough in state 0, but not in state 1, which
    // needs 1000.
    return (weekState == kFirstChestOpen && points >= kFirstChestPoints) ||
           (weekState == kSecondChestOpen && points >= kSecondChestPoints);
}

void DailyMissionControl::downloadDMRes() {
    if (!isReachLevelLimit()) return;
    // Outside the lobby the pack is fetched without progress, since the hooks belong to the lobby
    // footer.
    if (!quor::isInLobby()) return quor::downloadZip(kPack, packPath());

    // The hooks are looked up when they fire, since the footer may have gone or come meanwhile.
    if (funcProgress.show) funcProgress.show();
    quor::downloadZip(kPack, packPath(), call([this] {
                          if (funcProgress.remove) funcProgress.remove();
                      }),
                      call([this](int percent) {
                          if (funcProgress.update) funcProgress.update(percent);
                      }));
}

void DailyMissionControl::updateMission(const Value& status) {
    if (!status["left_ts"]) {
        // Just the flag changes here. The last mission stays in data_, so isMissionReady has to be
        // asked before that mission is relied on.
        data_.noMission = true;
        return;
    }
    // A damaged mission is passed over: the cards stay as the last sound one left them.
    const auto read = readMission(status);
    if (!read) return;
    const Mission& mission = *read;
    // This must be read before data_ is replaced below, as it compares the mission held so far
    // with the new one.
    const bool wasPlaying = data_.mission && data_.mission->status == MissionStatus::InProgress;
    // The icon is told of a restart when a counted mission was in progress, still is, and now
    // stands at 0, such as 0 of 5. Missions without a count are left out.
    const bool restart = wasPlaying && mission.status == MissionStatus::InProgress && mission.type != kSingleSpinWins &&
                         mission.targetN > 0 && mission.progressN == 0;

    // The whole record is replaced, so nothing of the former mission survives. The time left is
    // turned into an end in server time, which getDayMissionLeftTime can count down without
    // further messages.
    data_ = {.noMission = false,
             .dailyMissionEndTime = quor::getServerTimeStamp() + status["left_ts"].asInt64(),
             .missionPoints = status["score"].asInt(),
             .state = status["wk_state"].asInt(),
             .mission = mission};
    if (icon_) icon_->updateData(mission, restart);
    if (dialog_) dialog_->updateData();
}

std::int64_t DailyMissionControl::getDayMissionLeftTime() const {
    if (!data_.dailyMissionEndTime) return 0;
    return *data_.dailyMissionEndTime - quor::getServerTimeStamp();
}

std::int64_t DailyMissionControl::getWeekMissionLeftTime() {
    // The weeks are counted from kWeekStart: 100 seconds into one, 604700 are left, and exactly at
    // its start the full 604800. floorMod keeps the remainder from going negative for a time
    // before kWeekStart.
    return kWeekSeconds - floorMod(quor::getServerTimeStamp() - kWeekStart, kWeekSeconds);
}

bool DailyMissionControl::isDoublePrizeActOpen() {
    return quor::subServerTime(kDoublePrizeEnd) > 0 && quor::subServerTime(kDoublePrizeStart) <= 0;
}

std::string DailyMissionControl::getDescStr(const Mission& mission) {
    const auto found = kTemplates.find(mission.type);
    // A type without a template still gets a text, such as "MISSION 14".
    std::string text = found == kTemplates.end() ? fmt::format("mission {}", mission.type) : std::string(found->second);
    const Coins amount = mission.targetX;
    // Amounts below 1000 are written out plainly; larger ones go through threeDigitStr.
    if (amount > 0) replaceAll(text, "(x", amount < 1000 ? std::to_string(amount) : quor::threeDigitStr(amount));
    if (mission.targetN > 0) replaceAll(text, "(n", std::to_string(mission.targetN));
    replaceAll(text, "(s", mission.targetN > 1 ? "s" : "");
    // std::toupper is undefined for negative values, so each character is taken as unsigned char
    // first.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void DailyMissionControl::collect(Reward reward, int step) {
    quor::potp().send(kCollect, Value::map({{"type", static_cast<int>(reward)}, {"step", step}}));
}

void DailyMissionControl::connectDialog(Ref<DailyMissionDialog> dialog) {
    dialog_ = std::move(dialog);
}

void DailyMissionControl::connectIcon(Ref<DailyMissionIcon> icon) {
    icon_ = std::move(icon);
    // An icon that connects after the mission arrived is brought up to date at once, without a
    // restart.
    if (icon_ && data_.mission) icon_->updateData(*data_.mission, false);
}

void DailyMissionControl::onCollectReply(const Value& reply) {
    // The loading sign goes before the status is checked, so that a refused request does not leave
    // the dialog waiting.
    if (dialog_) dialog_->hideLoading();
    if (reply["status"].asInt() != 1) return;
    // The prize must be presented before the update: presentPrize compares the old data_.state
    // with the one in the reply, and after updateMission the two would be equal.
    presentPrize(reply);
    updateMission(reply["mission_status"]);
}

void DailyMissionControl::presentPrize(const Value& reply) {
    const Value status = reply["mission_status"];
    // The callback holds its own status, because it runs after this method has returned.
    const Callback<> after = call([this, status] { afterPrize(status); });
    StampControl& stamps = StampControl::getInstance();
    // A slot stamp in season 3 is handed over whole. This path and the next one return before the
    // coins and points below are added.
    if (stamps.getCurSeason() == 3 && reply["win_slotstamp"])
        return stamps.onSlotStampData(reply, StampSource::Mission);
    // The stamp prize is recognised by the change to state 3 in this very reply; a state that was
    // 3 already goes on to the ordinary prize.
    if (data_.state != kStampPrizeGranted && status["wk_state"].asInt() == kStampPrizeGranted)
        return stamps.onGetNewStamp(reply, true, 1, after);

    create<DailyMissionPrize>(after)->show(reply);
    // A prize that is no amount pays nothing, as its page shows nothing.
    if (const Coins coins = replyCoins(reply["re_coins"], "mission re_coins").value_or(0))
        User::getInstance().addCoins(coins, ShowCoins::CountUp);
    if (const int points = replyInt(reply["re_points"], 0, Value::kLargestInt, "mission re_points").value_or(0))
        LuckyCodeControl::getInstance().addLoyaltyPoint(points);
}

void DailyMissionControl::afterPrize(const Value& status) {
    // With a chest left to collect the dialog stays open. For example, 500 points in state 0 keep
    // it up; otherwise it closes, but just inside a machine.
    if (canCollectChest(status["score"].asInt(), status["wk_state"].asInt())) return;
    if (quor::isInTheme() && dialog_) dialog_->hide();
}

}
