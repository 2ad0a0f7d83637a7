// The daily missions: three a day from level 15, played in order, and the week's points towards two chests. The day
// and the week turn on the server's clock; each reward is paid once.

#include "server/Goals.h"
#include "server/Levels.h"
#include "server/slots/Spin.h"

namespace standin {
namespace {

constexpr int kOpenLevel = 15;
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kWeek = 604800;
// Weeks are counted from this moment: week n begins at kWeekStart + n * kWeek.
constexpr std::int64_t kWeekStart = 1539000000;
constexpr int kLinesOfATypicalBet = 50;
constexpr int kFirstChest = 500;
constexpr int kSecondChest = 1000;

enum MissionType { kSpins = 1, kBetCoins = 5, kWinCoinsInSpins = 8 };
enum Status { kPlaying = 0, kFinished = 1, kDayDone = 2 };
// Moves forward by one with each chest collected and returns to the first value when the week
// turns.
enum WeekState { kFirstChestOpen = 0, kSecondChestOpen = 1, kBothCollected = 2 };

// One mission of the day. A zero in spins or bets means that this goal is not asked for, as count
// treats a zero target as met.
struct Plan {
    MissionType type;
    int spins;
    /// In typical total bets.
    int bets;
    int points;
    /// In typical total bets.
    int coins;
    int loyalty;
};

// A full day earns 100 + 150 + 250 = 500 points, so the first chest takes one complete day and the
// second takes two.
const List<Plan> kDayPlan{
    {kSpins, 10, 0, 100, 10, 0},
    {kBetCoins, 0, 15, 150, 20, 0},
    {kWinCoinsInSpins, 10, 3, 250, 40, 5},
};

// Rounds down where plain division rounds towards zero: one second before kWeekStart gives week
// -1, not 0. The divisor must be positive.
std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

Coins typicalBet(const Account& account) {
    return defaultBet(account.level()) * kLinesOfATypicalBet;
}

/// Starts the mission at that place of the day.
void startMission(Value state, const Account& account, int step) {
    // Steps count from 0 but the list from 1. The coin target is fixed here from the level at the
    // start, so levelling up does not move it. The state is passed by value, yet its changes reach
    // the account.
    const Plan& plan = kDayPlan[step + 1];
    state.set("step", step)
        .set("mission_id", static_cast<int>(plan.type))
        .set("target_n", plan.spins)
        .set("target_x", typicalBet(account) * plan.bets)
        .set("progress_n", 0)
        .set("progress_x", 0)
        .set("state", static_cast<int>(kPlaying));
}

/// Turns the day and the week when the clock has passed them. True when a new day began.
bool turnClock(Request& request) {
    Value state = request.state("missions");
    const std::int64_t day = floorDiv(request.now(), kDay);
    const std::int64_t week = floorDiv(request.now() - kWeekStart, kWeek);
    // An account without a stored week or day differs from any number, so its first call starts
    // both. A new week clears points and chests but leaves the mission alone.
    if (state["week"].optInt64() != week) state.set("week", week).set("score", 0).set("wk_state", kFirstChestOpen);
    if (state["day"].optInt64() == day) return false;
    state.set("day", day);
    // This replaces whatever mission was there, so a finished one that was not collected before
    // the day turned is gone.
    startMission(state, request.account(), 0);
    return true;
}

Value block(Request& request) {
    const Value state = request.state("missions");
    // Seconds until the day turns: at 100,000 the day is 1, leaving 172,800 - 100,000 = 72,800. It
    // reads the stored day, so turnClock has to run first.
    Value status = Value::map({{"left_ts", (state["day"].asInt64() + 1) * kDay - request.now()}});
    for (const char* key :
         {"score", "step", "mission_id", "target_n", "target_x", "progress_n", "progress_x", "state", "wk_state"})
        status.set(key, state[key].asInt64());
    return status;
}

bool isOpen(const Request& request) {
    return request.account().level() >= kOpenLevel;
}

void count(Spin& spin) {
    Request& request = spin.request;
    if (!isOpen(request)) return;
    // The clock turns before the spin is counted, so the first spin of a new day goes towards that
    // day's first mission.
    if (turnClock(request)) request.push("reset_mission", block(request));
    Value state = request.state("missions");
    if (state["state"].asInt() == kPlaying) {
        // A spins mission adds up wins as well, but its coin target is 0, so the sum decides
        // nothing.
        const Tally sum = state["mission_id"].asInt() == kBetCoins ? Tally::Bets : Tally::Wins;
        state.set("progress_n", state["progress_n"].asInt64() + tallyOf(spin, Tally::Spins));
        state.set("progress_x", state["progress_x"].asInt64() + tallyOf(spin, sum));

        const int spins = state["target_n"].asInt();
        const Coins coins = state["target_x"].asInt64();
        const bool counted = spins == 0 || state["progress_n"].asInt() >= spins;
        const bool summed = coins == 0 || state["progress_x"].asInt64() >= coins;
        // Both goals must hold, so a win total reached early still waits for the tenth spin. If
        // the spins run out first, the win mission starts over from zero.
        if (counted && summed)
            state.set("state", static_cast<int>(kFinished));
        else if (state["mission_id"].asInt() == kWinCoinsInSpins && counted)
            state.set("progress_n", 0).set("progress_x", 0);
    }
    spin.result.set("mission_status", block(request));
}

Value refuse() {
    return Value::map({{"status", 0}});
}

Value collectMission(Request& request, int step) {
    Value state = request.state("missions");
    // Collecting moves the state on, so a repeated request is refused. A step that passes is the
    // stored one, which also keeps the index into kDayPlan in range.
    if (state["state"].asInt() != kFinished || state["step"].asInt() != step) return refuse();
    const Plan& plan = kDayPlan[step + 1];
    // Paid by the level at collection: a default bet of 100 makes a typical bet of 5,000, and the
    // first mission pays 50,000.
    const Coins coins = typicalBet(request.account()) * plan.coins;
    request.account().addCoins(coins);
    state.set("score", state["score"].asInt() + plan.points);
    if (step + 1 < kDayPlan.size())
        startMission(state, request.account(), step + 1);
    else
        state.set("state", static_cast<int>(kDayDone));
    Value reply = Value::map({{"status", 1}, {"re_score", plan.points}, {"re_coins", coins}});
    if (plan.loyalty > 0) reply.set("re_points", plan.loyalty);
    return reply;
}

Value collectChest(Request& request) {
    Value state = request.state("missions");
    const int points = state["score"].asInt();
    const int weekState = state["wk_state"].asInt();
    const bool first = weekState == kFirstChestOpen && points >= kFirstChest;
    // The chests go in order, one per request, and points are not spent: with 1,000 points the
    // first request takes the first chest and the next one the second.
    if (!first && !(weekState == kSecondChestOpen && points >= kSecondChest)) return refuse();
    const Coins coins = typicalBet(request.account()) * (first ? 50 : 100);
    request.account().addCoins(coins);
    state.set("wk_state", first ? kSecondChestOpen : kBothCollected);
    return Value::map({{"status", 1}, {"re_coins", coins}});
}

void collect(Request& request) {
    if (!isOpen(request)) return request.reply(refuse());
    // Turned before paying, so a reward from an earlier day is refused; the block in the reply is
    // built afterwards and shows the new state.
    turnClock(request);
    Value reply = request.payload["type"].asInt() == 1 ? collectChest(request)
                                                       : collectMission(request, request.payload["step"].asInt());
    request.reply(reply.set("mission_status", block(request)));
}

/// The day turns for a player who only comes and goes, too.
void addBlock(Request& request, Value& reply) {
    if (!isOpen(request)) return;
    turnClock(request);
    reply.set("mission_status", block(request));
}

void signUp(Handlers& on) {
    on.spin(count);
    on.command("collect_mission_reward", collect);
    for (const char* command : {"login", "add_exp", "enter_lobby_short"})
        on.reply(command, addBlock);
}

const Feature missions{"missions", signUp};

}
}
