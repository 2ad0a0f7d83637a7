// The quest of event 27: a chosen difficulty starts a chain of six steps, each played in a room of an ordinary
// machine until its goals are met. Each finished step pays its bag, and the last one the big box, here and once.

#include "server/Goals.h"
#include "server/Levels.h"
#include "server/StoreEvents.h"
#include "server/slots/Spin.h"

#include <fmt/core.h>

#include <cmath>

namespace standin {
namespace {

constexpr std::string_view kVersion = "1.23";
// Fourteen days, or 1,209,600 seconds, counted for each account from its own start and not from a
// date shared by all.
constexpr std::int64_t kSeconds = 14 * 86400;
constexpr int kOpenLevel = 5;
// The arrays and lists below are sized by this. A larger value without more entries in `kRooms`
// still compiles, but fills the added steps with room 0.
constexpr int kSteps = 6;
/// The rooms of the chain, each on a machine that both sides have.
constexpr int kRooms[kSteps] = {40029, 40034, 40036, 40054, 40075, 40029};
/// Every room that the quest may offer, and the machine that it plays.
constexpr struct {
    int room;
    int machine;
} kRoomMachines[] = {
    {99, 98},       {100, 93},      {30034, 30024}, {30035, 30009}, {30036, 30032}, {30037, 30030}, {30040, 30039},
    {30041, 30038}, {30042, 30018}, {30044, 30043}, {30046, 30045}, {30048, 30047}, {40029, 40010}, {40030, 40022},
    {40031, 40021}, {40032, 40019}, {40034, 40020}, {40035, 40024}, {40036, 40033}, {40038, 40015}, {40040, 40028},
    {40041, 40039}, {40044, 40042}, {40046, 40043}, {40047, 40045}, {40049, 40048}, {40052, 40050}, {40054, 40053},
    {40056, 40051}, {40057, 40055}, {40059, 40058}, {40061, 40060}, {40064, 40062}, {40067, 40063}, {40068, 40065},
    {40070, 40026}, {40073, 40069}, {40075, 40074}, {40078, 40006}, {40080, 40077}, {50003, 50002},
};
constexpr int kChapters = 4;
constexpr int kSpinsPerStep = 3;
constexpr int kBetsPerStep = 3;
constexpr Coins kBagCoins = 100'000;
constexpr Coins kBoxCoins = 5'000'000;
/// By difficulty 1 to 3.
constexpr int kMultiples[] = {1, 3, 10};
// Stars per step number, so a later bag holds more: difficulty 2 gives 100 for step 1 and 600 for
// step 6. Difficulty 1 earns none, neither here nor from the box.
constexpr std::int64_t kBagStars[] = {0, 100, 500};
constexpr std::int64_t kBoxStars[] = {0, 2400, 16000};
constexpr int kRankedPlayers = 40;
constexpr std::int64_t kTopStars = 180'000;
constexpr std::int64_t kFirstPlayerId = 900'000;

bool isSwitchedOn(const Request& request) {
    const std::vector<int>& on = request.server.options().events;
    return std::ranges::find(on, kQuestEvent) != on.end();
}

/// The account's quest; its clock starts at the first look.
Value questOf(Request& request) {
    // `quest` is a handle on the account's stored state: callers change it with `set` and write
    // nothing back.
    Value quest = request.state("quest");
    if (!quest.has("start")) quest.set("start", request.now()).set("difficulty", 0).set("step", 1);
    return quest;
}

// Goes negative once the time is over, which `isOpen` reads as closed and `rank` clamps to zero.
// Calling it on an untouched account starts the clock, through `questOf`.
std::int64_t leftOf(Request& request) {
    return questOf(request)["start"].asInt64() + kSeconds - request.now();
}

bool isOpen(Request& request) {
    // The order matters: `leftOf` starts the clock, so it comes last, and a player below level 5
    // loses no quest time to this check.
    return isSwitchedOn(request) && request.account().level() >= kOpenLevel && leftOf(request) > 0;
}

int multipleOf(int difficulty) {
    return kMultiples[std::clamp(difficulty, 1, 3) - 1];
}

// Every step asks for 3 spins; steps 2, 4 and 6 also ask for bets of 3 times the default bet at
// the player's level.
Value goalsOf(Request& request, int step) {
    Value goals = Value::list({questGoal(SpinTimes, kSpinsPerStep)});
    if (step % 2 == 0) goals.push(questGoal(BetTotal, kBetsPerStep * defaultBet(request.account().level())));
    return goals;
}

// Built once, when a difficulty is chosen, and kept in the quest, so a level gained during the run
// leaves its bet goals as they were.
Value newGoals(Request& request) {
    Value steps = Value::list();
    for (int step = 1; step <= kSteps; ++step)
        steps.push(goalsOf(request, step));
    return steps;
}

// Seven amounts: entries 1 to 6 are the steps' bags, and entry `kSteps + 1` is the big box. With a
// coin ratio of 1, difficulty 2 gives bags of 300,000 up to 1,800,000 and a box of 15,000,000.
// Nothing is stored, so a step pays by the ratio at the moment it is finished, even if an earlier
// record showed another amount.
Value rewardsOf(Request& request, int difficulty) {
    const double ratio = coinRatio(request.account()) * multipleOf(difficulty);
    Value coins = Value::list();
    for (int step = 1; step <= kSteps; ++step)
        coins.push(std::llround(kBagCoins * step * ratio));
    return coins.push(std::llround(kBoxCoins * ratio));
}

// Laid out like `rewardsOf`, with the box last, so that `countStep` can read both with the same
// index.
Value starsOf(int difficulty) {
    const int row = std::clamp(difficulty, 1, 3) - 1;
    Value stars = Value::list();
    for (int step = 1; step <= kSteps; ++step)
        stars.push(kBagStars[row] * step);
    return stars.push(kBoxStars[row]);
}

Value offers(Request& request) {
    Value coins = Value::list();
    Value extras = Value::list();
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        Value rewards = rewardsOf(request, difficulty);
        // The coins of a whole run, bags and box together: 2,100,000 + 5,000,000 = 7,100,000 at
        // difficulty 1 and a ratio of 1.
        Coins total = 0;
        for (const Value& each : rewards)
            total += each.asInt64();
        coins.push(total);
        extras.push(kBoxStars[difficulty - 1]);
    }
    return Value::map({{"1", coins}, {"2", extras}});
}

/// An account whose quest state says "big" plays it in four chapters, each a chain of its own.
bool isBig(Request& request) {
    return bool(questOf(request)["big"]);
}

int roomOf(Request& request, int step) {
    // An account may be given a chain of its own rooms.
    const Value rooms = questOf(request)["rooms"];
    // Lists count from 1, so `step` is the index as it stands, while the array below needs `step -
    // 1`. A list of any other length is passed over for the common chain.
    if (rooms.isList() && rooms.size() == kSteps) return rooms[step].asInt();
    // A big quest has no chapter before the first choice, and the record already asks for rooms
    // then. Without the lower bound of 1, the shift would be -1 and step 1 would read before the
    // array.
    const int chapter = std::max(1, questOf(request)["chapter"].asInt());
    const int shift = isBig(request) ? chapter - 1 : 0;
    // Each chapter starts one room further and wraps around: chapter 2 begins in 40034 and ends,
    // at step 6, in 40029.
    return kRooms[(step - 1 + shift) % kSteps];
}

// Returns the stored list itself, created with zeros at first use. `countStep` writes a chapter's
// result straight into it, which is why `recordOf` sends a clone.
Value chapterStatus(Request& request) {
    Value quest = questOf(request);
    if (!quest["chapters"].isList()) quest.set("chapters", Value(List<int>::filled(kChapters, 0)));
    return quest["chapters"];
}

Value chapterOffers(Request& request) {
    Value byChapter = Value::map();
    for (int chapter = 1; chapter <= kChapters; ++chapter)
        byChapter.set(std::to_string(chapter), offers(request));
    return byChapter;
}

Value recordOf(Request& request) {
    const Value quest = questOf(request);
    const int difficulty = quest["difficulty"].asInt();
    Value themes = Value::list();
    for (int step = 1; step <= kSteps; ++step)
        themes.push(roomOf(request, step));
    Value record = Value::map({{"quest_left", leftOf(request)},
                               {"themes", themes},
                               {"user_quest_diffculty", difficulty},
                               {"user_quest_step", quest["step"].asInt()},
                               {"select_rewards", isBig(request) ? chapterOffers(request) : offers(request)},
                               {"quest_chapter", isBig(request) ? quest["chapter"].asInt() : 0},
                               {"chapter_status", isBig(request) ? chapterStatus(request).clone() : Value::list()},
                               {"user_quest_num", quest["runs"].asInt()},
                               {"end_time", serverTimeText(quest["start"].asInt64() + kSeconds)}});
    // A finished run leaves its goals in the state but sets the difficulty to 0, so they are not
    // sent until a new choice replaces them.
    if (difficulty > 0)
        record.set("user_quest_goals", quest["goals"].clone())
            .set("user_quest_rewards", rewardsOf(request, difficulty))
            .set("quest_step_stars", starsOf(difficulty));
    return record;
}

void info(Request& request) {
    if (!isOpen(request)) return request.reply();
    Value quest = questOf(request);
    const int chosen = request.payload["user_quest_diffculty"].asInt();
    const int chapter = request.payload["quest_chapter"].asInt();
    // A choice counts only while no run is under way, so a repeated request cannot restart the
    // chain or change its difficulty; it just gets the current record. A big quest must also name
    // a chapter from 1 to 4.
    if (chosen >= 1 && chosen <= 3 && quest["difficulty"].asInt() == 0 &&
        (!isBig(request) || (chapter >= 1 && chapter <= kChapters))) {
        quest.set("difficulty", chosen).set("step", 1).set("goals", newGoals(request));
        if (isBig(request)) quest.set("chapter", chapter);
    }
    request.reply(recordOf(request));
}

/// Others who play the quest: their stars grow with the quest's time, so the ranking moves.
void rank(Request& request) {
    const Value quest = questOf(request);
    // The clamp stops the others' growth when the quest ends, at 20,160 minutes: the leader goes
    // from 180,000 stars to 200,160 and no further.
    const std::int64_t gone = kSeconds - std::max<std::int64_t>(0, leftOf(request));
    const std::int64_t own = quest["stars"].asInt64();
    Value top = Value::list();
    // Stays -1, with the player not listed, when the own stars beat none of the forty.
    int place = -1;
    for (int other = 1; other <= kRankedPlayers; ++other) {
        const std::int64_t stars = kTopStars / other + gone / 60 / other;
        // A tie leaves the player behind the other one. The check on `place` keeps the player from
        // being listed again before each weaker one.
        if (place < 0 && own > stars) {
            place = other;
            top.push(Value::list({request.account().id(), own, "0", "You"}));
        }
        top.push(Value::list({kFirstPlayerId + other, stars, "0", fmt::format("Quester {}", other)}));
    }
    request.reply(Value::map({{"quest_top_users", top}, {"rank", place}, {"quest_star", own}}));
}

/// A spin in the current step's room counts towards its goals; the last goal met pays the step's bag, and the last
/// step's the big box, which ends the run.
void countStep(Spin& spin) {
    Request& request = spin.request;
    // Both quests write the one block that the client reads; the new player's has it while it lasts.
    if (!isOpen(request) || newPlayerQuestTakesSpins(request)) return;
    Value quest = questOf(request);
    const int difficulty = quest["difficulty"].asInt();
    const int step = quest["step"].asInt();
    // The session's machine is compared with the room's number, such as 40029, and not with the
    // machine 40010 that the room plays.
    if (difficulty == 0 || step < 1 || step > kSteps || request.session.machineId != roomOf(request, step)) return;

    const GoalsCount count = countGoals(quest["goals"][step], spin);
    Value block = Value::map();
    if (!count.updated.empty()) block.set("update_goal", count.updated);
    if (count.allMet) {
        // Read before the state changes below; the last step resets the stored difficulty, so the
        // local `difficulty` is what the payment and the chapter's result go by.
        const Value rewards = rewardsOf(request, difficulty);
        const Value stars = starsOf(difficulty);
        Coins paid = rewards[step].asInt64();
        std::int64_t starsWon = stars[step].asInt64();
        // Step 6 pays its own bag and the box together: 600,000 + 5,000,000 coins at difficulty 1
        // and a ratio of 1.
        if (step == kSteps) {
            paid += rewards[kSteps + 1].asInt64();
            starsWon += stars[kSteps + 1].asInt64();
            quest.set("difficulty", 0).set("runs", quest["runs"].asInt() + 1);
            if (isBig(request)) {
                Value chapters = chapterStatus(request);
                const int chapter = quest["chapter"].asInt();
                // A chapter keeps the highest difficulty finished in it, so an easier replay does
                // not lower it.
                chapters.set(chapter, std::max(chapters[chapter].asInt(), difficulty));
            }
        }
        request.account().addCoins(paid);
        // After the last step the chain stands at step 1 again, waiting for a new choice. Stars
        // add up over all runs, and `rank` compares that sum.
        quest.set("step", step == kSteps ? 1 : step + 1).set("stars", quest["stars"].asInt64() + starsWon);
        block.set("complete_step", 1);
        // The next step usually has another room, as 40034 follows 40029, so further spins here
        // would no longer count.
        spin.endsBatch = true;
    }
    // A spin that neither moved a goal nor finished the step leaves the result without the block.
    if (!block.empty()) spin.result.set("event_27", block);
}

void addRecord(Request& request, Value& reply) {
    if (!isOpen(request)) return;
    // Another login handler may have begun the list already, so the quest is added to it instead
    // of replacing it.
    Value list = reply["event_list"].isList() ? reply["event_list"] : Value::list();
    reply.set(
        "event_list",
        list.push(Value::map(
            {{"event", kQuestEvent}, {"version", kVersion}, {"big_quest", false}, {"left_time", leftOf(request)}})));
}

void signUp(Handlers& on) {
    on.command("quest_info", info);
    on.command("quest_rank", rank);
    on.reply("login", addRecord);
    on.spin(countStep);
    // Rooms are registered whether or not the event is switched on. Each room in `kRooms` has its
    // row in this table, and a room added there needs one too.
    for (const auto& row : kRoomMachines)
        on.room(row.room, row.machine);
}

const Feature quest{"quest", signUp};

}
}
