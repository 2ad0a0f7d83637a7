#include "server/slots/Spin.h"

#include <algorithm>

namespace standin {
namespace {

constexpr int kCardMachine = 40079;
constexpr int kCards = 73, kCardsAPack = 3, kAlbumVersion = 1;
constexpr std::int64_t kFirstBalance = 150;
/// The packs of the first album version, in points.
const List<std::int64_t> kPackPrices{20, 60, 120};
constexpr double kCouponChance = 0.35;
/// The album's sets in card order, by their number of cards.
const List<int> kSetSizes{2, 2, 4, 2, 4, 4, 2, 2, 2, 2, 2, 2, 4, 4, 2, 2, 2, 3, 3, 2, 4, 4, 2, 3, 2, 3, 1, 1, 1};
constexpr std::int64_t kDuplicateCoins = 50'000, kSetCoinsACard = 250'000;
constexpr int kMostCoupons = 3, kMostCount = 4;

Value albumsOf(Request& request) {
    Value albums = request.state("albums");
    if (!albums["balance"]) albums.set("balance", kFirstBalance);
    if (!albums["owned"]) albums.set("owned", Value::map());
    return albums;
}

/// The owned counts as the client reads them: {id, num} of each card that the player has.
Value albumsInfo(const Value& albums) {
    Value info = Value::list();
    for (int id = 1; id <= kCards; ++id)
        if (const int num = albums["owned"][std::to_string(id)].asInt(); num > 0)
            info.push(Value::map({{"id", id}, {"num", num}}));
    return info;
}

bool isScatter(const Value& key) {
    return key == "s1" || key == "s2" || key == "s3";
}

/// The card machine: coupons that spins drop raise a balance of points, which buys card packs; the s2 scatters of
/// an award are held as wilds for the rest of the round and come back as "v", or as "s3" under a scatter.
class VududUrer final : public MachineHook {
    void onEnter(Play& play, Value& reply) const override {
        const Value albums = albumsOf(play.request);
        reply.set("albums_balance", albums["balance"].asInt64())
            .set("albums_info", albumsInfo(albums))
            .set("albums_version", kAlbumVersion);
        if (play.freeSpinsLeft() > 0) reply.set("albums_hold_wild", held(play).clone()).set("albums_free_type", 0);
    }

    void onBoard(Spin& spin) const override {
        if (!spin.isFree) return;
        for (const Value& pair : held(spin)) {
            const Cell cell{pair[1].asInt(), pair[2].asInt()};
            spin.shown[cell] = isScatter(spin.shown[cell]) ? Value("s3") : Value("v");
            spin.paid[cell] = "w";
        }
    }

    void onResult(Spin& spin) const override {
        Value state = spin.state.table("held");
        const bool awards = static_cast<bool>(spin.result["free_spins"]);
        if (awards) {
            Value list = spin.isFree ? held(spin).clone() : Value::list();
            for (const Cell& cell : spin.shown.cellsOf("s2"))
                if (!contains(list, cell)) list.push(cell.toValue());
            spin.state.set("held", list);
        }
        if (awards || spin.isFree) spin.result.set("albums_hold_wild", held(spin).clone());
        dropCoupons(spin);
    }

    static void dropCoupons(Spin& spin) {
        Value albums = albumsOf(spin.request);
        Value map = Value::list();
        for (int reel = 1; reel <= spin.shown.reels(); ++reel)
            map.push(List<int>::filled(spin.shown.rows(), 0));
        std::int64_t dropped = 0;
        if (spin.random().chance(kCouponChance)) {
            const int coupons = spin.random().between(1, kMostCoupons);
            for (int index = 0; index < coupons; ++index) {
                const int reel = spin.random().between(1, spin.shown.reels());
                const int row = spin.random().between(1, spin.shown.rows());
                if (map[reel][row].asInt() > 0) continue;
                const int count = spin.random().between(1, kMostCount);
                map[reel].set(row, count);
                dropped += count;
            }
        }
        albums.set("balance", albums["balance"].asInt64() + dropped);
        spin.result.set("albums_collect_map", map).set("albums_balance", albums["balance"].asInt64());
    }

    static bool contains(const Value& list, const Cell& cell) {
        for (const Value& pair : list)
            if (pair[1].asInt() == cell.reel && pair[2].asInt() == cell.row) return true;
        return false;
    }

    static Value held(Play& play) {
        const Value list = play.state["held"];
        return list ? list : Value::list();
    }
};

const RegisterHook<VududUrer> registered{kCardMachine};

void packInfo(Request& request) {
    Value list = Value::list();
    for (std::int64_t price : kPackPrices)
        list.push(Value::map({{"pack_price", price}}));
    request.reply(Value::map({{"albums_pack_list", list}, {"albums_gold_left", 1}}));
}

/// Duplicates bring coins, and so does each set that the pack completes; both are paid here, with the pack.
void payRewards(Request& request, Value albums, const Value& gained, Value& record) {
    int duplicates = 0;
    for (const Value& card : gained)
        if (card["ty"].asInt() == 0) ++duplicates;
    Value completed = albums.table("completed_sets");
    Value sets = Value::list();
    int first = 1;
    for (int set = 1; set <= kSetSizes.size(); first += kSetSizes[set], ++set) {
        bool full = true, touched = false;
        for (int id = first; id < first + kSetSizes[set]; ++id) {
            full = full && albums["owned"][std::to_string(id)].asInt() > 0;
            for (const Value& card : gained)
                touched = touched || card["id"].asInt() == id;
        }
        if (!full || !touched || completed[std::to_string(set)]) continue;
        completed.set(std::to_string(set), true);
        const std::int64_t coins = kSetCoinsACard * kSetSizes[set];
        sets.push(Value::map({{"set_id", set},
                              {"albums_set_dup_num", 0},
                              {"albums_set_dup_coins", 0},
                              {"set_coins", coins},
                              {"albums_set_total_coins", coins}}));
        request.account().addCoins(coins);
    }
    if (!sets.empty()) record.set("albums_set_reward", sets);
    if (duplicates > 0) {
        const std::int64_t coins = kDuplicateCoins * duplicates;
        record.set("albums_break_card_reward", Value::map({{"break_card_num", duplicates}, {"coins", coins}}));
        request.account().addCoins(coins);
    }
}

/// Three cards into the album, and the record that tells the client of them and of what they paid.
Value openPack(Request& request, Value albums, int packId) {
    Value gained = Value::list();
    Value owned = albums["owned"];
    for (int card = 0; card < kCardsAPack; ++card) {
        // Better packs reach further into the album.
        const int id = request.random().between(1, std::min(kCards, 40 + 15 * packId));
        const std::string key = std::to_string(id);
        const int before = owned[key].asInt();
        owned.set(key, before + 1);
        gained.push(Value::map({{"id", id}, {"ty", before == 0 ? 1 : 0}}));
    }
    Value record = Value::map({{"pack_id", packId},
                               {"albums_balance", albums["balance"].asInt64()},
                               {"albums_gain_cards", gained},
                               {"albums_info", albumsInfo(albums)}});
    payRewards(request, albums, gained, record);
    return record;
}

/// A pack costs its price; the answer is the whole record of what the purchase changed, so a lost answer loses
/// nothing that the next entry does not show.
void buyAlbums(Request& request) {
    const int packId = request.payload["pack_id"].asInt();
    Value albums = albumsOf(request);
    if (packId < 1 || packId > kPackPrices.size() || albums["balance"].asInt64() < kPackPrices[packId]) {
        request.reply(Value::map({{"error", "not enough points"}}));
        return;
    }
    albums.set("balance", albums["balance"].asInt64() - kPackPrices[packId]);
    request.reply(openPack(request, albums, packId));
}

void signUp(Handlers& on) {
    on.command("albums_pack_info", packInfo);
    on.command("buy_albums", buyAlbums);
}

const Feature albums{"albums", signUp};

}
}
