#include "server/slots/Spin.h"
#include "server/slots/Words.h"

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

/// A page's free spins: 0 on the normal reels, 1 to 4 on a special layout after the card bonus. Pages 6 and 8 are
/// not open in this album version.
const List<int> kPageTypes{1, 2, 3, 4, 0, 0, 1, 0};
const List<bool> kOpenPages{true, true, true, true, true, false, true, false};
constexpr int kPages = 8, kCardsAPage = 10;
struct Layout {
    int reels = 6, rows = 4;
    /// The card bonus's board.
    int positions = 0;
};
const List<Layout> kLayouts{{6, 4, 6}, {5, 3, 8}, {5, 4, 9}, {5, 5, 10}};
constexpr int kPageFreeSpins = 6, kHeldOnPage = 2;
constexpr double kWildChance = 0.06;

int pageOf(int card) {
    return (card - 1) / kCardsAPage + 1;
}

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

Value openPack(Request& request, Value albums, int packId, int page = 0);
Value pageReward(Play& play, int page);

bool isScatter(const Value& key) {
    return key == "s1" || key == "s2" || key == "s3";
}

/// The card machine: coupons that spins drop raise a balance of points, which buys card packs; the s2 scatters of
/// an award are held as wilds for the rest of the round and come back as "v", or as "s3" under a scatter. A completed
/// album page gives free spins, on the normal reels or, after the card bonus, on a layout of its own.
class VududUrer final : public MachineHook {
    void onEnter(Play& play, Value& reply) const override {
        const Value albums = albumsOf(play.request);
        reply.set("albums_balance", albums["balance"].asInt64())
            .set("albums_info", albumsInfo(albums))
            .set("albums_version", kAlbumVersion);
        if (play.freeSpinsLeft() > 0)
            reply.set("albums_hold_wild", held(play).clone()).set("albums_free_type", specialOf(play));
    }

    void onBoard(Spin& spin) const override {
        if (!spin.isFree || specialOf(spin) != 0) return;
        for (const Value& pair : held(spin)) {
            const Cell cell{pair[1].asInt(), pair[2].asInt()};
            spin.shown[cell] = isScatter(spin.shown[cell]) ? Value("s3") : Value("v");
            spin.paid[cell] = "w";
        }
    }

    void onResult(Spin& spin) const override {
        if (spin.isFree && specialOf(spin) != 0) playLayout(spin, specialOf(spin));
        const bool awards = static_cast<bool>(spin.result["free_spins"]);
        if (awards) {
            Value list = spin.isFree ? held(spin).clone() : Value::list();
            for (const Cell& cell : spin.shown.cellsOf("s2"))
                if (!contains(list, cell)) list.push(cell.toValue());
            spin.state.set("held", list);
        }
        if (awards || spin.isFree) spin.result.set("albums_hold_wild", held(spin).clone());
        dropCoupons(spin);
        if (spin.isFree && !awards && spin.freeSpinsLeft() == 0) endSeries(spin);
    }

    /// The last spin of a series that an episode marked brings a page reward or a free card pack.
    static void endSeries(Spin& spin) {
        Value variables = spin.variables();
        const int page = variables["page"].asInt(), pack = variables["pack"].asInt();
        const int packPage = variables["pack_page"].asInt();
        variables.set("page", 0).set("pack", 0).set("pack_page", 0);
        if (page > 0) spin.result.set("albums_page_reward", pageReward(spin, page));
        if (pack > 0)
            spin.result.set("albums_freespin_pack", openPack(spin.request, albumsOf(spin.request), pack, packPage));
    }

    /// A spin of a special series: its own board and lines, with the page's cells held as wilds.
    static void playLayout(Spin& spin, int type) {
        const Layout& layout = kLayouts[type];
        Machine rules = spin.machine;
        rules.reels = layout.reels;
        rules.rows = layout.rows;
        rules.lines = linesOf(spin.machine, type, layout);
        Board shown(layout.reels, layout.rows), paid(layout.reels, layout.rows);
        for (const Cell cell : shown.cells())
            shown[cell] = spin.random().chance(kWildChance) ? Value("w") : Value(spin.random().between(0, 8));
        paid = shown;
        for (const Value& pair : held(spin)) {
            const Cell cell{pair[1].asInt(), pair[2].asInt()};
            shown[cell] = "v";
            paid[cell] = "w";
        }
        spin.shown = shown;
        spin.paid = paid;
        spin.wins = findWins(rules, paid, Stake{.betPerLine = spin.bet});
        spin.win = sumOf(spin.wins);
        spin.result.set("item_list", shown.toValue());
        writeWins(spin.wins, spin.result);
    }

    static List<List<int>> linesOf(const Machine& machine, int type, const Layout& layout) {
        List<List<int>> lines;
        for (const std::string& word : split(machine.play["hook"]["special_lines"][std::to_string(type)].asText())) {
            List<int> line;
            for (const char digit : word)
                line.push(std::clamp(digit - '0', 0, layout.rows - 1) + 1);
            if (line.size() == layout.reels) lines.push(line);
        }
        return lines;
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

public:
    static Value held(Play& play) {
        const Value list = play.state["held"];
        return list ? list : Value::list();
    }
    static int specialOf(Play& play) { return play.state["round"]["special"].asInt(); }
};

const RegisterHook<VududUrer> registered{kCardMachine};

/// The card bonus's board: one card of extra free spins, one mark, and coins on the others.
Value bonusItems(Play& play, int positions, Coins& coins, int& spins) {
    Value items = Value::list();
    const int extraAt = play.random().between(1, positions);
    int markAt = play.random().between(1, positions - 1);
    if (markAt >= extraAt) ++markAt;
    for (int place = 1; place <= positions; ++place) {
        if (place == extraAt) {
            const int extra = play.random().between(2, 4);
            spins += extra;
            items.push(Value::map({{"item_type", 2}, {"item_value", extra}}));
        } else if (place == markAt) {
            items.push(Value::map({{"item_type", 3}, {"item_value", 0}}));
        } else {
            const Coins value = play.totalBet() * play.random().between(1, 3);
            coins += value;
            items.push(Value::map({{"item_type", 1}, {"item_value", value}}));
        }
    }
    return items;
}

/// A completed page: free spins opened at once, with the bonus's coins paid now and shown in the series' win.
Value pageReward(Play& play, int page) {
    const int type = kPageTypes[page];
    int spins = kPageFreeSpins;
    Coins coins = 0;
    Value reward = Value::map({{"page_id", page}, {"albums_free_type", type}});
    Value heldCells = Value::list();
    if (type != 0) {
        const Layout& layout = kLayouts[type];
        Value game = Value::map({{"game_type", type}, {"init_freespins", spins}, {"page_id", page}});
        game.set("items", bonusItems(play, layout.positions, coins, spins));
        reward.set("albums_bonus_game", game);
        while (heldCells.size() < kHeldOnPage) {
            const Value cell =
                Value::list({play.random().between(2, layout.reels - 1), play.random().between(1, layout.rows)});
            bool known = false;
            for (const Value& each : heldCells)
                known = known || (each[1] == cell[1] && each[2] == cell[2]);
            if (!known) heldCells.push(cell);
        }
        reward.set("albums_hold_wild", heldCells.clone());
    }
    reward.set("albums_free_spins", spins).set("bonus_value", coins);
    play.account().addCoins(coins);
    play.state.set("round", Value::map({{"left", spins}, {"opener", "album_page"}, {"special", type}}));
    play.state.set("held", heldCells);
    return reward;
}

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

/// A page whose every card is owned pays once and starts empty again, with its sets.
void completePages(Request& request, Value albums, const Value& gained, Value& record) {
    Value owned = albums["owned"];
    for (int page = 1; page <= kPages; ++page) {
        if (!kOpenPages[page]) continue;
        bool full = true, touched = false;
        for (int id = (page - 1) * kCardsAPage + 1; id <= std::min(kCards, page * kCardsAPage); ++id)
            full = full && owned[std::to_string(id)].asInt() > 0;
        // Only a card new to the album can complete its page.
        for (const Value& card : gained)
            touched = touched || (pageOf(card["id"].asInt()) == page && card["ty"].asInt() != 0);
        if (!full || !touched) continue;
        for (int id = (page - 1) * kCardsAPage + 1; id <= std::min(kCards, page * kCardsAPage); ++id)
            owned.erase(std::to_string(id));
        Value completed = albums.table("completed_sets");
        for (int set = 1, first = 1; set <= kSetSizes.size(); first += kSetSizes[set], ++set)
            if (pageOf(first) == page) completed.erase(std::to_string(set));
        Play play(request, kCardMachine);
        record.set("albums_page_reward", pageReward(play, page)).set("albums_info", albumsInfo(albums));
        return;
    }
}

/// Three cards into the album, and the record that tells the client of them and of what they paid. With a page, the
/// pack completes that page: its first three cards are the pack's, and the others are owned already.
Value openPack(Request& request, Value albums, int packId, int page) {
    Value gained = Value::list();
    Value owned = albums["owned"];
    if (page > 0) {
        const int first = (page - 1) * kCardsAPage + 1;
        for (int id = first; id <= std::min(kCards, page * kCardsAPage); ++id)
            if (id < first + kCardsAPack)
                owned.erase(std::to_string(id));
            else
                owned.set(std::to_string(id), std::max(owned[std::to_string(id)].asInt(), 1));
    }
    for (int card = 0; card < kCardsAPack; ++card) {
        // Better packs reach further into the album.
        const int id = page > 0 ? (page - 1) * kCardsAPage + 1 + card
                                : request.random().between(1, std::min(kCards, 40 + 15 * packId));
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
    completePages(request, albums, gained, record);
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
