// The blast board of event 30: paid spins fill a points bar, a full bar buys a pick on 27 hidden cells, the logo passes
// a step, and the last step's final prize is taken as coins or loyalty points. Every pick and prize is paid here, once.

#include "server/Levels.h"
#include "server/Sale.h"
#include "server/StoreEvents.h"
#include "server/slots/Spin.h"

#include <algorithm>
#include <cmath>

namespace standin {
namespace {

constexpr std::string_view kVersion = "1.02";
constexpr std::int64_t kSeconds = 7 * 86400;
constexpr int kOpenLevel = 5;
constexpr int kCells = 27;
constexpr int kSteps = 4;
constexpr int kFullBar = 100;
constexpr int kPointsPerSpin = 10;
constexpr int kCoinCells = 6;
enum Cell { Nothing = 1, CoinsCell = 2, Logo = 3 };
enum Choice { ChooseCoins = 1, ChoosePoints = 2 };
/// The final prize after 0 to 4 passed steps, and its worth in dollars.
constexpr Coins kPrizes[] = {2'000'000, 5'000'000, 12'000'000, 30'000'000, 80'000'000};
constexpr double kPrices[] = {5, 10, 20, 50, 100};
constexpr Coins kCellCoins = 200'000;
constexpr Coins kLogoCoins = 500'000;
/// Loyalty points for each dollar of the final prize.
constexpr int kPointsPerDollar = 10;
/// The offer of extra picks.
constexpr double kOfferPrice = 4.99;
constexpr double kOfferValue = 4.99;
constexpr int kOfferPicks = 10;

bool isSwitchedOn(const Request& request) {
    const std::vector<int>& on = request.server.options().events;
    return std::ranges::find(on, kBlastEvent) != on.end();
}

Value shuffledCells(Request& request) {
    List<int> kinds = List<int>::filled(kCells, Nothing);
    kinds[1] = Logo;
    for (int cell = 2; cell <= kCoinCells + 1; ++cell)
        kinds[cell] = CoinsCell;
    request.random().shuffle(kinds);
    Value cells = Value::list();
    for (const int kind : kinds)
        cells.push(Value::list({kind, kind == CoinsCell ? kCellCoins : kind == Logo ? kLogoCoins : Coins{0}}));
    return cells;
}

void newStep(Request& request, Value board) {
    board.set("cells", shuffledCells(request)).set("picked", List<int>::filled(kCells, 0)).set("repick", false);
}

void newBoard(Request& request, Value board) {
    board.set("step", 0).set("paid_final", false);
    newStep(request, board);
}

/// The account's board; its clock starts at the first look.
Value boardOf(Request& request) {
    Value board = request.state("blast");
    if (!board.has("start")) {
        board.set("start", request.now()).set("points", 0).set("extra", 0);
        newBoard(request, board);
    }
    return board;
}

std::int64_t leftOf(Request& request, const Value& board) {
    return board["start"].asInt64() + kSeconds - request.now();
}

bool isOpen(Request& request) {
    return isSwitchedOn(request) && request.account().level() >= kOpenLevel && leftOf(request, boardOf(request)) > 0;
}

Coins prizeAt(const Request& request, int step) {
    return std::llround(kPrizes[std::clamp(step, 0, kSteps)] * coinRatio(request.account()));
}

Value recordOf(Request& request) {
    const Value board = boardOf(request);
    const int step = board["step"].asInt();
    return Value::map({{"left_time", leftOf(request, board)},
                       {"prize", prizeAt(request, step)},
                       {"next_prize", prizeAt(request, step + 1)},
                       {"price", kPrices[std::clamp(step, 0, kSteps)]},
                       {"extra_pick", board["extra"].asInt()},
                       {"current_points", board["points"].asInt()},
                       {"current_step", step},
                       {"target_step", kSteps},
                       {"item_list", board["cells"].clone()},
                       {"pos_list", board["picked"].clone()},
                       {"blast_pick_index", board["last"].asInt()}});
}

Value offer() {
    return Value::map({{"price", kOfferPrice}, {"value", kOfferValue}, {"extra_pick", kOfferPicks}});
}

void info(Request& request) {
    if (!isSwitchedOn(request)) return request.reply();
    request.reply(Value::map({{"version", kVersion}, {"blast", recordOf(request)}, {"blast_pay", offer()}}));
}

/// Each paid spin fills the bar, which stops when full until a pick spends it.
void fillBar(Spin& spin) {
    Request& request = spin.request;
    if (spin.isFree || !isOpen(request)) return;
    Value board = boardOf(request);
    board.set("points", std::min(kFullBar, board["points"].asInt() + kPointsPerSpin));
    spin.result.set("blast", Value::map({{"current_points", board["points"].asInt()},
                                         {"left_time", leftOf(request, board)},
                                         {"extra_pick", board["extra"].asInt()}}));
}

/// What a pick costs: a full bar, or an extra pick straight after an empty cell.
bool spendPick(Value board, bool extra) {
    if (extra) {
        if (!board["repick"] || board["extra"].asInt() <= 0) return false;
        board.set("extra", board["extra"].asInt() - 1);
    } else {
        if (board["points"].asInt() < kFullBar) return false;
        board.set("points", 0);
    }
    board.set("repick", false);
    return true;
}

bool isFinished(const Value& board) {
    return board["step"].asInt() >= kSteps;
}

void pick(Request& request) {
    Value board = boardOf(request);
    const int cell = request.payload["picked_index"].asInt();
    const bool extra = request.payload["extra_pick"].asInt() == 1;
    Value picked = board["picked"];
    if (!isOpen(request) || isFinished(board) || cell < 1 || cell > kCells || picked[cell].asInt() != 0 ||
        !spendPick(board, extra))
        return request.reply(Value::map({{"status", 0}, {"blast", recordOf(request)}}));

    picked.set(cell, 1);
    board.set("last", cell);
    const Value content = board["cells"][cell];
    const int kind = content[1].asInt();
    const Coins coins = content[2].asInt64();
    request.account().addCoins(coins);
    if (kind == Nothing) board.set("repick", true);
    if (kind == Logo) {
        board.set("step", board["step"].asInt() + 1);
        if (!isFinished(board)) newStep(request, board);
    }
    request.reply(Value::map({{"status", 1},
                              {"type", kind},
                              {"reward_coins", coins},
                              {"blast", recordOf(request)},
                              {"price", kPrices[std::clamp(board["step"].asInt(), 0, kSteps)]}}));
}

/// The final prize is paid once, as the player chose; a new board follows.
void collect(Request& request) {
    Value board = boardOf(request);
    const int choice = request.payload["choice"].asInt();
    Value reply = Value::map({{"reward_coins", 0}, {"reward_lp", 0}});
    if (isOpen(request) && isFinished(board) && (choice == ChooseCoins || choice == ChoosePoints)) {
        const double price = kPrices[kSteps];
        reply.set("price", price);
        if (choice == ChooseCoins) {
            const Coins prize = prizeAt(request, kSteps);
            request.account().addCoins(prize);
            reply.set("reward_coins", prize);
        } else {
            reply.set("reward_lp", std::llround(price * kPointsPerDollar));
        }
        newBoard(request, board);
    }
    request.reply(reply.set("blast", recordOf(request)).set("blast_pay", offer()));
}

/// The extra picks that a store pack of at least so many cents grants, as its tag in the store says.
struct StorePicks {
    int cents;
    int picks;
};
constexpr StorePicks kStorePicks[] = {{9999, 12}, {4999, 5}, {2499, 2}, {1999, 1}};

int picksOf(const Sale& sale) {
    if (sale.tag == "BlastEP") return kOfferPicks;
    if (!sale.tag.starts_with("store") || sale.coins <= 0) return 0;
    for (const StorePicks& row : kStorePicks)
        if (sale.cents >= row.cents) return row.picks;
    return 0;
}

/// The offer's pack and the dearer store packs come with extra picks.
void sellPicks(Sale& sale) {
    Request& request = sale.request;
    const int picks = picksOf(sale);
    if (picks == 0 || !isOpen(request)) return;
    Value board = boardOf(request);
    board.set("extra", board["extra"].asInt() + picks);
    sale.reply.set("extra_pick", board["extra"].asInt()).set("blast_pay", offer());
}

void signUp(Handlers& on) {
    on.command("blast_info", info);
    on.command("blast_pick", pick);
    on.command("blast_collect", collect);
    on.spin(fillBar);
    on.sale(sellPicks);
}

const Feature blast{"blast", signUp};

}
}
