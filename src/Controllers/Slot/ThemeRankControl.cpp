/*
 * Runs a visit to a machine from the entry request to play, together with its ranking.
 * sendEnterThemeCmd starts a fresh visit_, the reply fills it, and onEnteTheme hands that reply to
 * the machine once, either after a pause on the ranking screen or about a frame later. During
 * play, spin records move the progress ball; a completed goal leaves mission data behind,
 * checkThemeRankOnSpin opens its dialog, and closing that makes the mission's ranking and the new
 * goal current. Nearly all state lives in visit_, so a new entry discards what belonged to the
 * last one.
 */
#include "Controllers/Slot/ThemeRankControl.h"

#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Login/SceneControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Edition.h"
#include "Model/Amounts.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/EventUI/EventUI0.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/ThemeRankScreens.h"
#include "UI/common/LazySprite.h"
#include "Utils/Log.h"
#include "Utils/NumberText.h"
#include "Utils/Packs.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"
#include "Utils/Text.h"
#include "dataconfig/ThemeInfo.h"
#include "engine/Engine.h"
#include "plugins/Facebook.h"
#include "shell/Files.h"

#include <algorithm>
#include <utility>

namespace casino {
namespace {

constexpr const char* kEnterTheme = "enter_theme";
constexpr const char* kTopLeaderboard = "theme_top_leaderboard";
constexpr double kDirectEntryDelay = 1.0 / 60;
constexpr Vec2 kBallPosition{712, 190};
/// Climbs further down the list are not animated.
constexpr int kLowestAnimatedRank = 50;

/// Machines that leave the ball no room on a phone.
constexpr int kPhoneHiddenThemes[] = {40079, 50002, 40071, 30045, 40065, 40072, 40062, 30043, 40058,
                                      40053, 30030, 30047, 30037, 40010, 30013, 30015, 30017, 92,
                                      30020, 30010, 9056,  30022, 59,    19,    52,    9069,  36,
                                      30026, 30027, 93,    94,    95,    96,    97,    98};

OwnRankRow blankOwnRow() {
    OwnRankRow row;
    row.name = ThemeRankControl::getSelfName();
    if (Facebook::getInstance().isLoggedIn()) row.facebook_id = Facebook::getInstance().getUserID();
    return row;
}

}

void ThemeRankControl::init() {
    quor::potp().registerCmd(kEnterTheme, call([this](const Value& reply) { onEnterReply(reply); }));
    quor::potp().registerCmd(kTopLeaderboard, call([this](const Value& reply) { onTopReply(reply); }));
}

bool ThemeRankControl::isOpen() const {
    // Asking has a side effect: for a GAME_ID up to 2 without the art, each call requests the
    // download. One file stands for the whole pack.
    if (edition().GAME_ID > 2) return false;
    if (files().exists("themeRank/flagD0403.png")) return true;
    quor::downloadZip("themeRank", "res/themeRank2");
    return false;
}

bool ThemeRankControl::isOpenInLevel() const {
    return User::getInstance().level >= getOpenLevel();
}

bool ThemeRankControl::isEnterThemeDirectly() const {
    return edition().GAME_COMPANY == Company::TESSALINE;
}

double ThemeRankControl::getDelayTime() const {
    return User::getInstance().level <= 3 ? 1 : 2.5;
}

void ThemeRankControl::sendEnterThemeCmd(int themeId, bool hasRank) {
    // The timer goes first, since it would otherwise fire into the new visit. Replacing visit_
    // also drops the registered screens and machine control, so those must be set after this call.
    removeSchduleFunc();
    visit_ = {};
    visit_.themeId = themeId;
    visit_.hasRank = hasRank;
    visit_.week.self = blankOwnRow();
    // The server answers in order, but the connection pairs an answer with the oldest request of its name that it
    // awaits: with an earlier entry's answer still to come, this entry asks once that answer is in.
    if (lastEntry_ && quor::potp().awaits(lastEntry_))
        visit_.waitsToAsk = true;
    else
        askEntry();
    VIPControl::getInstance().onEnterTheme(themeId);
}

// Asks for whichever machine is current when the turn comes. Entering A, then B, then C before A
// is answered leads to requests for A and C; B is never asked for.
void ThemeRankControl::askEntry() {
    visit_.waitsToAsk = false;
    lastEntry_ = quor::potp().request(kEnterTheme, Value::map({{"theme_id", visit_.themeId}}));
}

void ThemeRankControl::afterEntryBalance(Callback<> then) {
    if (!awaitsEntryBalance()) return then();
    afterEntryBalance_.push(std::move(then));
}

void ThemeRankControl::onEntryBalance() {
    visit_.balanceTaken = true;
    // The list is swapped out before it is walked, so a callback that queues another adds to a
    // fresh list and does not disturb the loop.
    for (Callback<>& then : std::exchange(afterEntryBalance_, {}))
        then();
}

void ThemeRankControl::setThemeCtl(ThemeControl& control) {
    visit_.themeCtl = control;
}

void ThemeRankControl::onEnterReply(const Value& reply) {
    if (visit_.waitsToAsk) {
        // The answer to an entry that was left, whose balance is from before whatever was claimed since. One that it
        // never gets ends in the connection's limit and a new login.
        if (quor::potp().answering() == lastEntry_) askEntry();
        return;
    }
    if (reply["theme_id"].optInt() != visit_.themeId) return;
    visit_.reply = reply;
    visit_.replyAnswers = quor::potp().answering();
    // Now, since what is paid before the machine starts is not in it.
    if (visit_.themeCtl && !visit_.themeCtl->bExit && !visit_.entered) visit_.themeCtl->takeEntryBalance(reply);
    setRankData(reply);
    if (visit_.rankUI) {
        logEntry();
        visit_.rankUI->updateBtnView();
        visit_.rankUI->updateView();
    }
    // A visit with a ranking pauses for getDelayTime(), 1 second up to level 3 and 2.5 above; the
    // rest start after about a frame.
    if (visit_.hasRank && isOpen() && !isEnterThemeDirectly())
        addSchduleFunc();
    else
        TimerCallFunc::getInstance().addCallFunc(call([this] { onEnteTheme(); }), kDirectEntryDelay);
}

void ThemeRankControl::logEntry() const {
    AddLogControl::getInstance().addLog(
        {{LogTarget::Mixpanel, "10ENTER_THEME"}, {LogTarget::Facebook, "Enter Slot"}},
        Value::map({{"levellimit", std::to_string(SceneControl::getInstance().needlevel)},
                    {"in_time", std::to_string(unixTime() - visit_.rankUI->createrankuitime)},
                    {"SLOT_ID", visit_.themeId}}));
}

void ThemeRankControl::addSchduleFunc() {
    if (visit_.stopped) return;
    removeSchduleFunc();
    entryTimer_ = engine().scheduler().after(getDelayTime(), call([this] {
                                                 onEnteTheme();
                                                 if (visit_.rankUI) visit_.rankUI->hide();
                                             }));
}

void ThemeRankControl::removeSchduleFunc() {
    engine().scheduler().cancel(std::exchange(entryTimer_, TimerId::None));
}

void ThemeRankControl::setStop() {
    removeSchduleFunc();
    // Holds for the rest of the visit, so a reply that comes later starts no timer; a direct call
    // of onEnteTheme still enters.
    visit_.stopped = true;
}

void ThemeRankControl::onEnteTheme() {
    // The player may have left the machine while the reply was under way.
    if (!visit_.themeCtl || visit_.themeCtl->bExit || !visit_.reply || visit_.entered) return;
    // Set before the machine gets the reply, so a call back into here during onEnterGame returns
    // at the guard above.
    visit_.entered = true;
    removeSchduleFunc();
    // Marks, for as long as onEnterGame runs, which request's reply is being handed over. The
    // destructor puts the outer value back on every way out, so nested handings unwind in turn.
    struct Handing {
        std::uint64_t& slot;
        std::uint64_t outer;
        ~Handing() { slot = outer; }
    } const handing{handing_, std::exchange(handing_, visit_.replyAnswers)};
    visit_.themeCtl->onEnterGame(visit_.reply);
}

// Turns a reply block into the player's own row and the list of players. A list rank comes from
// the position, so the first entry is 1 whatever the block says. A player without a name is shown
// by id, such as Player123.
ThemeRankControl::Ranking ThemeRankControl::transferData(const Value& block) {
    Ranking ranking{blankOwnRow(), {}};
    ranking.self.cups = block["cups"].asInt();
    ranking.self.rank = block["rank"].asInt(RankRow::kUnranked);
    ranking.self.goal = block["goal"].asInt64();
    ranking.self.bet_ext = replyBets(block["bet_ext"], "a ranking's bet").value_or(List<Bet>{});
    for (const Value& player : block["tlb_players"]) {
        ranking.rows.push({.cups = player["cups"].asInt(),
                           .rank = ranking.rows.size() + 1,
                           .name = player["facebook_name"].asText("Player" + player["user_id"].asText()),
                           .facebook_id = player["facebook_id"].asText()});
    }
    return ranking;
}

void ThemeRankControl::setRankData(const Value& reply) {
    const Value block = reply["theme_leaderboard"];
    if (!block) return;
    // Must come before percentOfGoal, which reads the goal from visit_.week.
    visit_.week = transferData(block);
    if (const auto progress = block["tlb_progress"].optInt64()) {
        visit_.progress = *progress;
        visit_.percent = percentOfGoal(*progress);
    }
}

void ThemeRankControl::onTopReply(const Value& reply) {
    if (const Value block = reply[kTopLeaderboard]) {
        Ranking top = transferData(block);
        mySelfTopData_ = std::move(top.self);
        visit_.topRows = std::move(top.rows);
    }
    if (visit_.rankUI && visit_.rankUI->isTopType()) visit_.rankUI->updateView();
}

std::optional<List<RankRow>> ThemeRankControl::getTopData() const {
    // Until the rows are in, each call sends a request and returns nothing; onTopReply then
    // redraws a screen that shows the top list.
    if (!visit_.topRows) quor::potp().send(kTopLeaderboard, Value::map({{"theme_id", visit_.themeId}}));
    return visit_.topRows;
}

List<RankRow> ThemeRankControl::getTopThreePlayersData() const {
    List<RankRow> rows = visit_.week.rows;
    rows.resize(std::min(rows.size(), 3));
    return rows;
}

// Appends only bets above the current last, so an ascending list stays ascending without repeats:
// 100, 200 joined with 200, 500 gives 100, 200, 500.
void ThemeRankControl::updateUnlockBets(List<Bet>& bets) const {
    for (Bet bet : visit_.week.self.bet_ext)
        if (bets.empty() || bet > bets.back()) bets.push(bet);
}

double ThemeRankControl::percentOfGoal(Coins progress) const {
    const Coins goal = visit_.week.self.goal;
    // A goal of 0 gives 0 instead of a division by zero. The result may pass 100, which
    // getProgress caps.
    return goal == 0 ? 0 : 100.0 * static_cast<double>(progress) / static_cast<double>(goal);
}

double ThemeRankControl::getProgress() const {
    return std::min(visit_.percent, 100.0);
}

void ThemeRankControl::updateCupsProgress(const Value& record) {
    if (!visit_.hasRank) return;
    // On completion the percentage is pinned at 100 while progress and goal for the next round are
    // set aside. With progress 1200 and goal 5000, the ball stays full until updateCupsNewGoal
    // turns it into 24.
    if (record["tlb_completed"].asInt() == 1) {
        visit_.percent = 100;
        visit_.progress = record["tlb_progress"].asInt64(visit_.progress);
        visit_.newGoal = record["goal"].asInt64(visit_.newGoal);
    } else if (const auto progress = record["tlb_progress"].optInt64()) {
        visit_.percent = percentOfGoal(*progress);
    }
    // A full ball is drawn once and then left alone until updateCupsNewGoal clears the flag.
    if (visit_.shownFull) return;
    visit_.shownFull = visit_.percent >= 100;
    if (visit_.iconUI) visit_.iconUI->updateProgress();
}

// Cups rising from 40 to 55 give a deltaCups of 15, measured against the week's row, which stays
// until the dialog closes. A record without rows keeps the earlier mission rows or, failing those,
// takes the week's.
void ThemeRankControl::setMissionRankData(const Value& record) {
    if (!visit_.hasRank || !record) return;
    Ranking mission = transferData(record);
    mission.self.deltaCups = mission.self.cups - visit_.week.self.cups;
    visit_.missionSelf = std::move(mission.self);
    if (!mission.rows.empty())
        visit_.missionRows = std::move(mission.rows);
    else if (visit_.missionRows.empty())
        visit_.missionRows = visit_.week.rows;
    visit_.missionComplete = true;
}

bool ThemeRankControl::checkThemeRankOnSpin() {
    // missionComplete stays set until the dialog closes, so without inShowMission a further check
    // would open a second one over it.
    if (visit_.inShowMission || !visit_.hasRank || !visit_.missionComplete || !isOpen()) return false;
    showMissionRankUI();
    recordAutoSpinStatus();
    return true;
}

void ThemeRankControl::showPreview(Node& layer, int z) {
    visit_.rankUI = layer.add<ThemeRankUI>({.z = z, .name = "rankPreview"});
}

void ThemeRankControl::setThemeRankUI(ThemeRankUI& screen) {
    visit_.rankUI = screen;
}

void ThemeRankControl::setRankIconUI(ThemeRankIcon& icon) {
    visit_.iconUI = icon;
}

void ThemeRankControl::showThemeMissionUI(Theme& theme) {
    if (!isOpenInLevel() || !visit_.hasRank || !isOpen()) return;
    if (visit_.week.self.goal == 0 || visit_.iconUI || theme.hideRankBall) return;
    visit_.iconUI =
        theme.add<ThemeRankIcon>({.position = kBallPosition + theme.getRankIconAdjustPos(), .z = Theme::kSideWidgetZ});
    const bool crowded = std::ranges::count(kPhoneHiddenThemes, visit_.themeId) > 0;
    // A crowded machine's ball is hidden, not left out, so goal and progress still reach it; a pad
    // shows it anyway.
    visit_.iconUI->setVisible(!crowded || quor::padScaleY());
    theme.moveIconToPadBar(visit_.iconUI, PadBarItem::RankIcon);
    // A pool box that came first keeps below the ball.
    if (const auto pool = theme.findDescendant<EventThemePanel0>("EventThemePanel0")) pool->keepClear(theme);
    // A ball that comes after the entry placed the widgets, as one whose art came late, shows only once it has found
    // its room and the others have made room around it: a frame before, it would stand over them. A side bar that takes
    // it shows it so. Before, the entry's pass places it with the others.
    const bool late = theme.sidesStand() && visit_.iconUI->parent().get() == &theme;
    const bool shown = visit_.iconUI->isVisible();
    if (late) visit_.iconUI->setVisible(false);
    // The machine's own panels are there by the next frame; the ball finds its room among them, before the event icons.
    theme.after(0, [machine = Ref<Theme>(&theme), ball = visit_.iconUI, late, shown] {
        if (!machine || !ball || !ball->parent()) return;
        if (late) ball->setVisible(shown);
        keepCupBesideReels(*machine, *ball);
        if (const auto pool = machine->findDescendant<EventThemePanel0>("EventThemePanel0")) pool->keepClear(*machine);
        // Late, those that keep off it look again around it, as at entry, the event icons last.
        if (machine->sidesStand()) keepSideWidgetsAroundMovedWidget(*machine);
    });
}

void ThemeRankControl::showMissionRankUI() {
    if (isOpen() && visit_.hasRank) showMissionRankOnTouch();
}

void ThemeRankControl::showMissionRankOnTouch() {
    create<MissionCompleteUI>()->show();
    visit_.inShowMission = true;
}

void ThemeRankControl::onCloseMissionUI() {
    visit_.inShowMission = false;
    // Only a completed goal moves the ranking on: a dialog opened by touch with none pending
    // changes nothing, and a second close finds the flag already cleared.
    if (std::exchange(visit_.missionComplete, false)) updateCupsNewGoal();
}

// Needs missionSelf, which setMissionRankData fills before it sets missionComplete. The order
// counts: the mission's row brings its own goal, newGoal then overrides it, and only after that
// can the percentage be worked out.
void ThemeRankControl::updateCupsNewGoal() {
    visit_.shownFull = false;
    visit_.week = {*std::exchange(visit_.missionSelf, {}), visit_.missionRows};
    visit_.week.self.goal = visit_.newGoal;
    visit_.percent = percentOfGoal(visit_.progress);
    if (visit_.iconUI) {
        visit_.iconUI->updateGoal(getTargetWin());
        visit_.iconUI->updateNewProgress();
    }
    continueAutoSpinStatus();
}

void ThemeRankControl::recordAutoSpinStatus() {
    if (!visit_.themeCtl) return;
    autoSpin_ = visit_.themeCtl->autoSpin;
    visit_.themeCtl->enableAuto(false);
}

void ThemeRankControl::continueAutoSpinStatus() {
    if (!visit_.themeCtl) return;
    visit_.themeCtl->autoSpin = autoSpin_;
    if (autoSpin_) visit_.themeCtl->enableAuto(true);
}

void ThemeRankControl::onEnterFreeSpin() {
    if (visit_.iconUI) visit_.iconUI->enableBtn(false);
}

void ThemeRankControl::onExitFreeSpin() {
    if (visit_.iconUI) visit_.iconUI->enableBtn(true);
}

bool ThemeRankControl::isNeedToDoLevelUpAnimation() const {
    // A smaller rank is better. Going from 12 to 8 animates; from 60 to 40 does not, because the
    // climb starts below rank 50.
    return getCurRank() != RankRow::kUnranked && getCurRank() < getPreRank() && getPreRank() <= kLowestAnimatedRank;
}

// Rebuilds the list as it stood before the climb. From rank 5 to 3, the player's new row at 3 is
// taken out, the former 4 and 5 move up, and the old row with its old cups goes in at 5. Without
// an old row in the week's list, the mission rows keep their order and are only renumbered.
List<RankRow> ThemeRankControl::getMissionOldData() const {
    List<RankRow> rows = visit_.missionRows;
    const int before = getPreRank();
    if (before != getCurRank() && visit_.week.rows.has(before)) {
        if (rows.has(getCurRank())) rows.removeAt(getCurRank());
        rows.insert(std::min(before, rows.size() + 1), visit_.week.rows[before]);
    }
    for (int rank : rows.indices())
        rows[rank].rank = rank;
    return rows;
}

std::string ThemeRankControl::getSelfName() {
    const std::string name = Facebook::getInstance().getName();
    return name.empty() ? fmt::format("Player{}", User::getInstance().user_id.value_or(0))
                        : quor::getShortName(name, 18);
}

ThemeRankControl::PlayerPicture ThemeRankControl::getPlayerPicture(std::string_view facebookId) {
    return {socialPictureUrl(facebookId), "touxiang.png"};
}

std::string ThemeRankControl::getThemeIcon() const {
    return quor::getThemeIconByID(visit_.themeId).path;
}

// Unless full is set, 1500 gives 1.5K, 2000 gives 2K and 12,345 gives 12K, cut rather than rounded
// from ten units up. Below that the decimal rounds, so 9,999 gives 10.0K. Numbers under 1000 and
// negative ones are written out.
std::string ThemeRankControl::getNumber(Coins number, bool full) {
    if (full) return FONTS::formatFull(number);
    static constexpr std::pair<Coins, char> kUnits[] = {{1'000'000'000, 'B'}, {1'000'000, 'M'}, {1000, 'K'}};
    for (const auto& [unit, suffix] : kUnits) {
        if (number < unit) continue;
        if (number / unit >= 10 || number % unit == 0) return fmt::format("{}{}", number / unit, suffix);
        return fmt::format("{:.1f}{}", static_cast<double>(number) / static_cast<double>(unit), suffix);
    }
    return std::to_string(number);
}

}
