#include "server/Levels.h"
#include "server/slots/Spin.h"

#include <array>
#include <span>

namespace standin {
namespace {

constexpr int kBetLevels = 5;

/// From a player level on, the positions in the bet list at which bet levels 1 to 5 begin.
struct BetRow {
    int fromLevel;
    std::array<int, kBetLevels> thresholds;
};

constexpr BetRow kBetRows[] = {
    {1, {1, 2, 3, 4, 6}},       {80, {1, 2, 4, 5, 6}},     {320, {1, 2, 4, 5, 8}},    {480, {1, 2, 4, 5, 9}},
    {540, {1, 2, 5, 6, 10}},    {650, {1, 2, 5, 6, 11}},   {770, {1, 2, 5, 8, 12}},   {900, {1, 2, 6, 9, 13}},
    {930, {1, 2, 6, 9, 14}},    {1030, {1, 2, 6, 9, 15}},  {1250, {1, 2, 7, 10, 16}}, {1350, {1, 2, 7, 10, 17}},
    {1700, {1, 2, 7, 11, 19}},  {2100, {1, 2, 7, 11, 20}}, {2500, {1, 2, 7, 12, 21}}, {3100, {1, 2, 7, 12, 22}},
    {4000, {1, 2, 7, 12, 23}},  {4900, {1, 2, 7, 13, 24}}, {6500, {1, 2, 7, 14, 25}}, {8500, {1, 2, 7, 15, 26}},
    {10000, {1, 2, 7, 16, 27}},
};

constexpr BetRow kLaterBetRows[] = {
    {1, {1, 5, 6, 10, 11}},       {20, {1, 8, 9, 10, 11}},      {30, {1, 8, 10, 11, 12}},
    {40, {1, 9, 11, 12, 13}},     {50, {1, 10, 12, 13, 14}},    {100, {1, 11, 13, 14, 15}},
    {200, {1, 13, 15, 16, 17}},   {300, {1, 14, 16, 17, 18}},   {400, {1, 15, 17, 18, 19}},
    {500, {1, 16, 18, 19, 20}},   {600, {1, 17, 19, 20, 21}},   {700, {1, 18, 20, 21, 22}},
    {900, {1, 19, 21, 22, 23}},   {1000, {1, 21, 23, 24, 25}},  {1100, {1, 22, 24, 25, 26}},
    {1400, {1, 22, 24, 25, 27}},  {1600, {1, 23, 25, 26, 27}},  {1700, {1, 23, 25, 26, 28}},
    {2000, {1, 24, 26, 27, 28}},  {2200, {1, 24, 26, 27, 29}},  {2400, {1, 24, 26, 27, 30}},
    {2600, {1, 27, 29, 30, 31}},  {3000, {1, 28, 30, 31, 32}},  {3500, {1, 29, 31, 32, 34}},
    {4000, {1, 30, 32, 33, 35}},  {6000, {1, 31, 33, 34, 36}},  {8000, {1, 33, 35, 36, 37}},
    {10000, {1, 34, 36, 37, 38}}, {20000, {1, 35, 37, 38, 40}}, {25000, {1, 36, 38, 39, 41}},
    {30000, {1, 36, 38, 39, 42}},
};

/// The wheels' segments: a prize in times the total bet, 0 a key to the next wheel, -1 to -4 the mini to the grand.
const std::array<List<int>, 3> kWheels{
    List<int>{-1, 0, 20, -1, 0, 15, 25, 0, 20, -1, 0, 15, 25, 0, 15,
              -1, 0, 20, -1, 0, 25, 15, 0, 20, -1, 0, 15, 20, 0, 15},
    List<int>{0, -2, 25, -1, -2, 0, -1, 25, -2, -3, 0, -1, 25, -2, -1, 0, -1, 25, -3, -1},
    List<int>{-4, -2, -3, -2, -4, -2, -3, -2, -3, -4, -2, -3, -2, -3, -2},
};
/// What the grand, major, minor and mini pay, in times the total bet.
constexpr std::array<Coins, 4> kJackpotBases{1000, 300, 80, 30};
/// The twin's wheels pay 5 less a prize, and its smaller jackpots less, for players of an odd id.
constexpr int kOddPrizeLess = 5;
constexpr std::array<Coins, 4> kOddJackpotBases{1000, 200, 50, 20};
constexpr int kTwin = 40066;

/// The money-box machines: landed wilds raise the box's progress, which a bonus empties; four pools grow with the
/// bets; and free spins on the larger boards show a fourth and a fifth row above the three that pay. The bet level
/// locks the jackpots, and the wheel stops on none that is locked.
class CrazyMoney final : public MachineHook {
    static constexpr int kTiers = 4;
    /// Of the total bet, in ten-thousandths, that each spin adds to the grand, major, minor and mini pools.
    static constexpr std::array<std::int64_t, kTiers> kPoolShares{40, 30, 20, 10};
    static constexpr int kAnyLevel = 1'000'000;
    static constexpr std::array<int, 9> kExtraKeys{7, 8, 9, 10, 11, 12, 13, 14, 5};

    static int board(Play& play) { return std::max(play.variables()["board"].asInt(1), 1); }

    static Value pools(const Play& play) {
        Value list = Value::list();
        for (int tier = 1; tier <= kTiers; ++tier)
            list.push(play.state["pools"][tier].asInt64());
        return list;
    }

    void onEnter(Play& play, Value& reply) const override {
        // The client picks its bet row once, as the machine is built.
        play.state.set("row_level", play.account().level());
        reply.set("theme_jackpot_pool", pools(play)).set("cur_progress", play.state["progress"].asInt());
        if (play.freeSpinsLeft() > 0) reply.set("last_choice", board(play));
    }

    /// The crazy money machines read the later table from the second economy on; the twin keeps the first.
    static int betLevel(const Play& play) {
        const bool later = play.account().economy() > 1 && play.machine.id != kTwin;
        const std::span<const BetRow> rows = later ? std::span<const BetRow>(kLaterBetRows) : kBetRows;
        const int playerLevel = play.state["row_level"].asInt(play.account().level());
        const BetRow* row = &rows.front();
        for (const BetRow& each : rows)
            if (each.fromLevel <= playerLevel) row = &each;
        // The client's bets are the first of the server's list, so a bet's place in it is its place in the whole.
        const List<Coins> bets = unlockedBets(kAnyLevel);
        const int position = static_cast<int>(std::ranges::count_if(bets, [&](Coins bet) { return bet <= play.bet; }));
        int level = 1;
        for (int index = 1; index <= kBetLevels; ++index)
            if (row->thresholds[index - 1] <= position) level = index;
        return level;
    }

    /// Bet level L opens the mini from 2 and the grand at 5.
    static bool locked(int code, int betLevel) { return code < 0 && -code >= betLevel; }

    static bool oddTwin(const Play& play) { return play.machine.id == kTwin && play.account().id() % 2 != 0; }

    static Coins payOf(const Play& play, int code) {
        // The bases list the grand first, whose code is -4.
        if (code < 0) return (oddTwin(play) ? kOddJackpotBases : kJackpotBases)[4 + code] * play.totalBet();
        return (code - (oddTwin(play) ? kOddPrizeLess : 0)) * play.totalBet();
    }

    /// The best stop of a wheel that the bet level leaves open, if any.
    static std::optional<int> bestOpenStop(int wheel, int betLevel) {
        std::optional<int> best;
        const List<int>& codes = kWheels[wheel - 1];
        const auto rank = [](int code) { return code < 0 ? 1000 - code : code; };
        for (int segment = 1; segment <= codes.size(); ++segment) {
            const int code = codes[segment];
            if (code == 0 || locked(code, betLevel)) continue;
            if (!best || rank(code) > rank(codes[*best])) best = segment;
        }
        return best;
    }

    /// A wheel whose stop is a locked jackpot stops on its best open segment instead, or the wheel before it does,
    /// and the bonus pays that. Stops that the recipe draws later are prizes, never jackpots.
    void onScript(Spin& spin) const override {
        const Value items = spin.script["bonus"]["items"];
        const int wheels = std::min(items.size(), static_cast<int>(kWheels.size()));
        if (wheels < 1 || !items[wheels].isNumber()) return;
        const List<int>& codes = kWheels[wheels - 1];
        const int stop = items[wheels].asInt(), level = betLevel(spin);
        if (!codes.has(stop) || !locked(codes[stop], level)) return;
        int wheel = wheels;
        std::optional<int> open = bestOpenStop(wheel, level);
        while (!open && wheel > 1)
            open = bestOpenStop(--wheel, level);
        if (!open) return;
        Value stops = Value::list();
        for (int index = 1; index < wheel; ++index)
            stops.push(items[index]);
        stops.push(*open);
        const Coins pays = payOf(spin, kWheels[wheel - 1][*open]);
        Value record = spin.script["bonus"].clone();
        record.set("items", stops).set("pays", pays).set("bonus_value", pays);
        spin.script.set("bonus", record);
    }

    void onResult(Spin& spin) const override {
        growPools(spin);
        const bool bonus = static_cast<bool>(spin.result["bonus_game"]);
        const int progress = bonus ? 0 : spin.state["progress"].asInt() + spin.shown.cellsOf("w").size();
        spin.state.set("progress", progress);
        spin.result.set("cur_progress", progress);
        if (!spin.isFree) spin.variables().set("board", 1);
        if (spin.isFree) addRows(spin, board(spin));
    }

    static void growPools(Spin& spin) {
        Value grown = Value::list();
        for (int tier = 1; tier <= kTiers; ++tier)
            grown.push(spin.state["pools"][tier].asInt64() + spin.totalBet() * kPoolShares[tier - 1] / 10'000);
        spin.state.set("pools", grown);
        spin.result.set("theme_jackpot_pool", grown);
    }

    /// The rows above the paying three: plain symbols only, as they are only shown.
    static void addRows(Spin& spin, int boardIndex) {
        Value reels = spin.result["item_list"];
        for (int reel = 1; reel <= reels.size(); ++reel) {
            Value column = reels[reel];
            for (int row = 4; row <= 2 + boardIndex; ++row)
                column.push(kExtraKeys[spin.random().between(0, kExtraKeys.size() - 1)]);
        }
    }
};

const RegisterHook<CrazyMoney> registered{30043, 40066, 30045};

}
}
