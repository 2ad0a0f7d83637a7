// The stamp album: stamps dealt by spins, level-ups and purchases, full chapters and seasons paid once when they are
// dealt, the exchange of spare stamps and the history.

#include "server/Levels.h"
#include "server/Sale.h"
#include "server/slots/Spin.h"

#include <array>
#include <string>

namespace standin {
namespace {

constexpr int kSeasons = 3;
constexpr int kChapters = 12;
constexpr int kSlots = 12;
// Stamp ids run from 1 to 432 without gaps: 144 to a season, 12 to a chapter. The functions below
// take an id apart by this layout, and albums in the state are keyed by it, so changing a size
// changes the meaning of saved ids.
constexpr int kPerSeason = kChapters * kSlots;
constexpr int kOpenLevel = 3;
/// Every this many paid spins give a parcel; counting keeps the draws of the spins themselves as they were.
constexpr int kSpinsPerParcel = 12;
constexpr int kMostSpinStamps = 3;
constexpr Coins kChapterBase = 110'000;
constexpr double kSeasonFactor = 1460;
constexpr std::int64_t kExchangeLock = 3600;
constexpr int kSpinWay = 1;
constexpr int kPurchaseWay = 2;
constexpr int kLevelUpWay = 3;
constexpr int kFirstOpenWay = 5;
constexpr int kWildWay = 6;
constexpr int kFirstParcel = 3;
// Entry 0 is a filler, so that a season's number is its index. The end second itself still belongs
// to the season.
constexpr std::array<std::int64_t, kSeasons + 1> kSeasonEnds{0, 1530619200, 1539338401, 1546945200};
constexpr std::array<int, kSlots> kSlotWeights{30, 30, 20, 20, 10, 10, 5, 5, 2, 2, 1, 1};
constexpr std::array<double, kChapters> kChapterFactors{1, 1, 3, 3, 3, 5, 5, 10, 10, 10, 30, 30};
/// Points of a spare stamp by its slot, as the client's bar counts them; gold slots count nothing.
constexpr std::array<int, kSlots> kSparePoints{130, 130, 255, 255, 750, 750, 2000, 2000, 3000, 0, 0, 0};
constexpr std::array<double, 3> kGoldTimes{5, 10, 15};
constexpr std::array<int, 8> kReelPrizes{50, 100, 150, 200, 250, 300, 600, 900};
constexpr std::array<int, 6> kWildCosts{18, 32, 95, 320, 799, 1999};

/// The season that the clock lies in; the last one is shown once all have ended.
int currentSeason(std::int64_t now) {
    for (int season = 1; season <= kSeasons; ++season)
        if (now <= kSeasonEnds[static_cast<std::size_t>(season)]) return season;
    return kSeasons;
}

/// Once the last season has ended, the album is only looked at: nothing deals stamps.
bool seasonRuns(std::int64_t now) {
    return now <= kSeasonEnds[kSeasons];
}

int seasonOf(int id) {
    // Rounds up, since ids start at 1: 144 gives 287 / 144 = 1 and 145 gives 288 / 144 = 2. An id
    // of 0 or less gives a season below 1, which the exchange relies on to refuse it.
    return (id + kPerSeason - 1) / kPerSeason;
}

int chapterOf(int id) {
    // For id 157, 156 % 144 = 12 and 12 / 12 + 1 = 2, so it is in the second chapter of season 2.
    return (id - 1) % kPerSeason / kSlots + 1;
}

int slotOf(int id) {
    return (id - 1) % kSlots + 1;
}

int globalChapter(int id) {
    // Numbers the chapters through all seasons, 1 to 36: chapter 2 of season 2 is 12 + 2 = 14.
    return (seasonOf(id) - 1) * kChapters + chapterOf(id);
}

int stampsFor(int cents) {
    if (cents >= 9999) return 12;
    if (cents >= 4999) return 9;
    if (cents >= 1999) return 6;
    return 5;
}

Value owned(Request& request) {
    return request.state("stamps").table("owned");
}

int copies(Request& request, int id) {
    // A stamp that was never dealt has no entry and counts as 0.
    return owned(request)[std::to_string(id)].asInt();
}

int seasonCount(Request& request, int season) {
    int count = 0;
    for (int id = kPerSeason * (season - 1) + 1; id <= kPerSeason * season; ++id)
        count += copies(request, id) > 0 ? 1 : 0;
    return count;
}

bool chapterFull(Request& request, int season, int chapter) {
    for (int slot = 1; slot <= kSlots; ++slot)
        if (copies(request, kPerSeason * (season - 1) + kSlots * (chapter - 1) + slot) == 0) return false;
    return true;
}

Coins scaled(const Account& account, double factor) {
    // The ratio is applied before rounding, so each prize is rounded once. A chapter of factor 30
    // is worth 3,300,000 times the account's ratio.
    return platform::roundToInt64(factor * kChapterBase * coinRatio(account));
}

int drawStamp(Request& request, int season) {
    int total = 0;
    for (int weight : kSlotWeights)
        total += weight;
    // The weights add up to 136, and the draw walks down them until it fits. A draw of 65 leaves
    // 35 after slot 1 and 5 after slot 2, which fits the 20 of slot 3. Slot 12 comes once in 136
    // draws on average.
    int draw = request.random().between(1, total);
    int slot = 1;
    for (; slot < kSlots && draw > kSlotWeights[static_cast<std::size_t>(slot - 1)]; ++slot)
        draw -= kSlotWeights[static_cast<std::size_t>(slot - 1)];
    // Every chapter is equally likely; the slot alone makes a stamp rare. Each stamp takes two
    // random numbers, slot first, so swapping the draws changes what a given random sequence
    // deals.
    const int chapter = request.random().between(1, kChapters);
    return kPerSeason * (season - 1) + kSlots * (chapter - 1) + slot;
}

/// Adds the stamps to the album, pays what they complete, and gives the award block of the parcel.
Value deal(Request& request, const List<int>& ids, int way) {
    Value state = request.state("stamps");
    // The album is a handle on the saved state, so what is set through it is seen by the checks
    // below, which read the state anew.
    Value album = owned(request);
    Value block = Value::map();
    Value stamps = Value::list();
    Value chapters = Value::list();
    Coins chapterCoins = 0;
    std::optional<int> completed;
    for (int id : ids) {
        const int season = seasonOf(id);
        // Both checks are made before the stamp is added and again after it. A chapter or season
        // thus pays at the stamp that fills it, and a further copy in a full one pays nothing.
        // Doing this stamp by stamp also keeps two equal stamps in one parcel from counting twice.
        const bool wasFull = chapterFull(request, season, chapterOf(id));
        const bool seasonWasFull = seasonCount(request, season) == kPerSeason;
        album.set(std::to_string(id), copies(request, id) + 1);
        state.table("history").push(Value::list({id, way, request.now()}));
        state.set("new", state["new"].asInt() + 1);
        stamps.push(id);
        if (!wasFull && chapterFull(request, season, chapterOf(id))) {
            chapters.push(globalChapter(id));
            chapterCoins += scaled(request.account(), kChapterFactors[static_cast<std::size_t>(chapterOf(id) - 1)]);
        }
        if (!seasonWasFull && seasonCount(request, season) == kPerSeason) completed = season;
    }
    state.set("parcels", state["parcels"].asInt() + 1);
    block.set("win_slotstamp", stamps).set("win_st_num", state["parcels"]);
    if (!chapters.empty()) block.set("st_full_group", chapters).set("st_full_coins", chapterCoins);
    Coins paid = chapterCoins;
    // The last stamp of a season also fills its chapter, so both are paid. If that is chapter 12,
    // this makes 3,300,000 + 160,600,000, each times the ratio.
    if (completed) {
        const Coins prize = scaled(request.account(), kSeasonFactor);
        paid += prize;
        state.table("complete").set(std::to_string(*completed), request.now());
        block.set("st_complete", 1).set("st_complete_coins", prize).set("season", *completed);
        block.set("st_complete_time", request.now());
    }
    request.account().addCoins(paid);
    return block;
}

void mergeInto(Value& target, const Value& block) {
    for (const auto& [key, value] : block.entries())
        target.set(key, value);
}

List<int> draws(Request& request, int count) {
    List<int> ids;
    for (int n = 1; n <= count; ++n)
        ids.push(drawStamp(request, currentSeason(request.now())));
    return ids;
}

void dealOnSpin(Spin& spin) {
    Request& request = spin.request;
    if (request.account().level() < kOpenLevel || !seasonRuns(request.now())) return;
    int way = kSpinWay;
    int count = 0;
    // Levels 10, 15, 20 and so on bring two stamps. Several such levels in one spin still make one
    // parcel of two, since the count is set and not added to.
    for (const Value& levelUp : spin.result["levelup"])
        if (const int level = levelUp["level"].asInt(); level >= 10 && level % 5 == 0) {
            way = kLevelUpWay;
            count = 2;
        }
    // Free spins do not move the counter, nor does a spin that has already earned a level-up
    // parcel.
    if (!spin.isFree && count == 0) {
        Value state = request.state("stamps");
        const int paid = state["paid_spins"].asInt() + 1;
        state.set("paid_spins", paid);
        // The size of the parcel goes round with the counter: spin 12 gives 1 % 3 + 1 = 2 stamps,
        // spin 24 gives 3 and spin 36 gives 1.
        if (paid % kSpinsPerParcel == 0) count = paid / kSpinsPerParcel % kMostSpinStamps + 1;
    }
    if (count == 0) return;
    mergeInto(spin.result, deal(request, draws(request, count), way));
}

void dealOnSale(Sale& sale) {
    if (sale.request.account().level() < kOpenLevel || sale.tag.empty() || !seasonRuns(sale.request.now())) return;
    Value block = deal(sale.request, draws(sale.request, stampsFor(sale.cents)), kPurchaseWay);
    // As the store writes it: the price rounded up to whole dollars.
    block.set("last_purchase", (sale.cents + 1) / 100.0);
    mergeInto(sale.reply, block);
}

Value counts(Request& request, int season) {
    Value map = Value::map();
    for (int id = kPerSeason * (season - 1) + 1; id <= kPerSeason * season; ++id)
        if (const int n = copies(request, id); n > 0) map.set(std::to_string(id), n);
    return map;
}

/// The album of one season; the first opening brings a parcel of its own.
void describe(Request& request) {
    Value state = request.state("stamps");
    // A request without a season is shown season 3, and a number out of range is moved to the
    // nearest season. This picks what is shown, while the first parcel is drawn from the season
    // that runs now.
    const int season = std::clamp(request.payload["season"].asInt(kSeasons), 1, kSeasons);
    Value reply = Value::map({{"season", season}, {"st_new_num", state["new"].asInt()}, {"utype", 0}});
    if (request.payload["open_stamp"].asInt() == 1 && !state["opened"] && seasonRuns(request.now())) {
        // The mark is kept with the account, so a later opening brings no parcel.
        state.set("opened", 1);
        mergeInto(reply, deal(request, draws(request, kFirstParcel), kFirstOpenWay));
    }
    // Counted after the parcel is dealt, so that its stamps are already in the album shown.
    reply.set("st_info", counts(request, season));
    for (int s = 1; s <= kSeasons; ++s)
        reply.set("stamp_" + std::to_string(s), seasonCount(request, s));
    if (const std::int64_t left = state["exchange_until"][std::to_string(season)].asInt64() - request.now(); left > 0)
        reply.set("exchange_time", left);
    if (const Value time = state["complete"][std::to_string(season)]) reply.set("st_complete_time", time);
    request.reply(reply);
}

void history(Request& request) {
    Value state = request.state("stamps");
    if (request.payload["clear_new"].asInt() == 1) state.set("new", 0);
    // The reply gets its own copy of the list, apart from the one that later parcels are pushed
    // to.
    request.reply(Value::map({{"st_history", state["history"].clone()}}));
}

/// Takes the spares it is offered, and pays a share of the reel's prizes once.
void exchange(Request& request) {
    Value state = request.state("stamps");
    const int season = std::clamp(request.payload["season"].asInt(kSeasons), 1, kSeasons);
    const Value refused = Value::map({{"status", 0}});
    if (state["exchange_until"][std::to_string(season)].asInt64() > request.now()) return request.reply(refused);
    int points = 0;
    double multiple = 1;
    for (const Value& pair : request.payload["stamps"]) {
        const int id = pair[1].asInt();
        const int given = pair[2].asInt();
        // The first loop just checks and adds up, so a refusal leaves the album untouched. Each
        // pair is an id and a number, and that number must stay below the copies held: with three
        // copies, at most two can go.
        if (seasonOf(id) != season || given < 1 || given >= copies(request, id)) return request.reply(refused);
        const int slot = slotOf(id);
        points += given * kSparePoints[static_cast<std::size_t>(slot - 1)];
        // The slots without points are 10, 11 and 12, and they raise the payout 5, 10 or 15 times
        // instead. The zeros in the points table must stay at those slots, or this index leaves
        // the table. The best slot counts; the factors are not multiplied together.
        if (kSparePoints[static_cast<std::size_t>(slot - 1)] == 0)
            multiple = std::max(multiple, kGoldTimes[static_cast<std::size_t>(slot - 10)]);
    }
    // Every 1,000 points buy a tile: three spares of slot 5 make 2,250 points and so two tiles.
    // Gold stamps alone make no points and are refused.
    const int tiles = points * 8 / 8000;
    if (tiles < 1) return request.reply(refused);
    for (const Value& pair : request.payload["stamps"])
        owned(request).set(std::to_string(pair[1].asInt()), copies(request, pair[1].asInt()) - pair[2].asInt());
    Value prizes = Value::list();
    Coins sum = 0;
    // Two prizes more than were bought are drawn and sent, but not added to the sum. With two
    // tiles the client gets four numbers, and the first two are paid.
    for (int tile = 1; tile <= std::min(tiles, 8) + 2; ++tile) {
        const int prize = kReelPrizes[static_cast<std::size_t>(request.random().between(1, 8) - 1)];
        prizes.push(prize);
        if (tile <= std::min(tiles, 8)) sum += prize;
    }
    const Coins base = platform::roundToInt64(1000 * coinRatio(request.account()));
    const Coins coins = platform::roundToInt64(sum * multiple) * base;
    request.account().addCoins(coins);
    state.table("exchange_until").set(std::to_string(season), request.now() + kExchangeLock);
    request.reply(Value::map({{"status", 1},
                              {"exchange_nums", prizes},
                              {"exchange_act", std::min(tiles, 8)},
                              {"exchange_mult", multiple},
                              {"exchange_base", base},
                              {"exchange_coins", coins}}));
}

/// Turns loyalty points into the stamp the player picked.
void useWildStamp(Request& request) {
    const int id = request.payload["stamp_id"].asInt();
    if (id < 1 || id > kPerSeason * kSeasons) return request.reply(Value::map({{"status", 0}}));
    const int slot = slotOf(id);
    const int stars = slot >= 10 ? slot - 7 : (slot + 1) / 2;
    // Slots 5 to 9 are types 3 to 5 and the gold slots 10 to 12 are types 6 to 8. Slot 9 is type 5
    // and costs 95 points; slot 10 has 3 stars, is type 6 and costs 320. Slots 1 to 4 fall below
    // type 3 and cannot be picked.
    const int type = slot >= 10 ? stars + 3 : stars;
    if (type < 3) return request.reply(Value::map({{"status", 0}}));
    Value lucky = request.state("lucky_code");
    const int points = lucky["social_points"].asInt();
    const int cost = kWildCosts[static_cast<std::size_t>(type - 3)];
    if (points < cost) return request.reply(Value::map({{"status", 0}, {"social_points", points}}));
    lucky.set("social_points", points - cost);
    Value reply = deal(request, {id}, kWildWay);
    reply.set("status", 1).set("social_points", points - cost);
    request.reply(reply);
}

/// A veteran has every season's album full, so that the machines which full seasons unlock are open to it.
void setUp(Request& request) {
    if (!request.account().isVeteran()) return;
    Value album = owned(request);
    // Written straight into the album and not dealt, so it pays no prizes and leaves no history.
    // With one copy of each there is nothing to spare for an exchange yet.
    for (int id = 1; id <= kPerSeason * kSeasons; ++id)
        album.set(std::to_string(id), 1);
}

void signUp(Handlers& on) {
    on.newAccount(setUp);
    on.command("slotstamp_info", describe);
    on.command("slotstamp_history", history);
    on.command("slotstamp_exchange", exchange);
    on.command("use_wild_stamp", useWildStamp);
    on.spin(dealOnSpin);
    on.sale(dealOnSale);
    on.reply("login", [](Request& request, Value& reply) {
        const Value state = request.state("stamps");
        reply.set("sp_ats", state["double_from"].asInt64()).set("sp_bts", state["double_until"].asInt64());
    });
}

const Feature stamps{"stamps", signUp};

}
}
