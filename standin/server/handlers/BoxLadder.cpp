// The box ladder of event 28: paid spins in its machines fill a progress figure, and the spin that fills it carries a
// pick game that climbs seven prize steps. The game's prize is decided and paid with that spin, once; its quest
// stars are kept with the account.

#include "server/Levels.h"
#include "server/StoreEvents.h"
#include "server/slots/Spin.h"

#include <algorithm>
#include <cmath>

namespace standin {
namespace {

constexpr std::int64_t kSeconds = 5 * 86400;
constexpr int kActThemes[] = {40020, 40028, 30032};
constexpr int kRunning = 3;
/// The panel's major and grand figures, in total bets.
constexpr int kJackpots[] = {50, 200};
constexpr std::int64_t kFull = 1'000'000;
constexpr std::int64_t kPerSpin = 50'000;
constexpr int kSteps = 7;
constexpr int kBoxes = 10;
/// The step prizes in total bets, and the quest stars that come with them.
constexpr double kPrizes[kSteps] = {2, 4, 6, 10, 15, 25, 50};
constexpr int kStars[kSteps] = {0, 0, 1, 2, 3, 5, 10};
/// How likely each number of climbs is, from none to six.
constexpr int kClimbWeights[] = {10, 20, 22, 18, 14, 10, 6};

bool isSwitchedOn(const Request& request) {
    const std::vector<int>& on = request.server.options().events;
    return std::ranges::find(on, kBoxLadderEvent) != on.end();
}

/// The event's own table; its clock starts at the first look.
Value ladderOf(Request& request) {
    Value ladder = request.state("box_ladder");
    if (!ladder.has("start")) ladder.set("start", request.now()).set("progress", 0).set("quest_stars", 0);
    return ladder;
}

std::int64_t leftOf(Request& request, const Value& ladder) {
    return ladder["start"].asInt64() + kSeconds - request.now();
}

bool isActTheme(int machineId) {
    return std::ranges::find(std::begin(kActThemes), std::begin(kActThemes) + kRunning, machineId) !=
           std::begin(kActThemes) + kRunning;
}

void addRecord(Request& request, Value& reply) {
    if (!isSwitchedOn(request)) return;
    const Value ladder = ladderOf(request);
    const std::int64_t left = leftOf(request, ladder);
    if (left <= 0) return;
    Value list = reply["event_list"].isList() ? reply["event_list"] : Value::list();
    list.push(Value::map({{"event", kBoxLadderEvent},
                          {"left_time", left},
                          {"num", kRunning},
                          {"coins", Value::list({kJackpots[0], kJackpots[1]})},
                          {"progress", ladder["progress"].asInt64()}}));
    reply.set("event_list", list);
}

int drawClimbs(platform::Random& random) {
    int total = 0;
    for (const int weight : kClimbWeights)
        total += weight;
    int roll = random.between(1, total);
    for (int climbs = 0; climbs < int(std::size(kClimbWeights)); ++climbs) {
        roll -= kClimbWeights[climbs];
        if (roll <= 0) return climbs;
    }
    return kSteps - 1;
}

/// The picks' outcomes, what the other boxes show, and the step that the picks reach.
Value newGame(Spin& spin, int& reached) {
    platform::Random& random = spin.random();
    // The boxes' faces first: the first draw of a spin's generator varies little from spin to spin.
    Value faces = Value::list();
    for (int box = 0; box < kBoxes; ++box)
        faces.push(random.chance(0.5) ? 1 : 0);
    const int climbs = drawClimbs(random);
    Value items = Value::list();
    for (int climb = 0; climb < climbs; ++climb)
        items.push(1);
    if (climbs < kSteps - 1) items.push(0);
    Value leftItems = Value::list();
    for (int box = items.size() + 1; box <= kBoxes; ++box)
        leftItems.push(faces[box]);
    Value prices = Value::list();
    Value stars = Value::list();
    for (int step = 0; step < kSteps; ++step) {
        prices.push(std::llround(kPrizes[step] * double(spin.totalBet())));
        stars.push(kStars[step]);
    }
    reached = climbs + 1;
    return Value::map({{"items", items}, {"left_items", leftItems}, {"price_list", prices}, {"stars_list", stars}});
}

void addEntry(Spin& spin, const Value& entry) {
    Value records = spin.result["event_list"].isList() ? spin.result["event_list"] : Value::list();
    spin.result.set("event_list", records.push(entry));
}

/// Paid spins in the event's machines move the figure on; the spin that fills it brings the game and its prize.
void countProgress(Spin& spin) {
    Request& request = spin.request;
    if (!isSwitchedOn(request) || spin.isFree || !isActTheme(spin.machine.id)) return;
    Value ladder = ladderOf(request);
    if (leftOf(request, ladder) <= 0) return;
    const std::int64_t progress = ladder["progress"].asInt64() + kPerSpin;
    if (progress < kFull) {
        ladder.set("progress", progress);
        return addEntry(spin, Value::map({{"event", kBoxLadderEvent}, {"progress", progress}}));
    }
    int reached = 1;
    const Value game = newGame(spin, reached);
    spin.account().addCoins(game["price_list"][reached].asInt64());
    ladder.set("progress", 0).set("quest_stars", ladder["quest_stars"].asInt64() + game["stars_list"][reached].asInt());
    addEntry(spin, Value::map({{"event", kBoxLadderEvent}, {"progress", kFull}, {"bonus", game}}));
    // The player plays the game before the next result.
    spin.endsBatch = true;
}

void signUp(Handlers& on) {
    on.reply("login", addRecord);
    on.spin(countProgress);
}

const Feature boxLadder{"box_ladder", signUp};

}
}
