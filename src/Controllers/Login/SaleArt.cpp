/*
 * Fetches the art of the current sale during loading, one pack for each slot, together with extra
 * packs queued beforehand through addDownLoadItem(). downloadSale() settles which sale applies,
 * turns it into a map from slot to art name, and hands the work to a Run that splits its part of
 * the loading bar evenly. Each entry counts once, whether its pack arrives, fails, is refused or
 * takes too long, so a Run that is kept pays out its whole budget. The Run also remembers which
 * art arrived, and g_SaleName() and folder() answer from that, so a new downloadSale() makes them
 * start again from nothing.
 */
#include "Controllers/Login/SaleArt.h"

#include "Edition.h"
#include "Model/User.h"
#include "Utils/Log.h"
#include "Utils/Packs.h"
#include "Utils/Timers.h"
#include "dataconfig/Economy.h"
#include "plugins/Splunk.h"
#include "shell/Files.h"

#include <map>
#include <set>

namespace casino {
namespace {

/// The art of each slot; null for a slot that gets no pack.
struct SaleRow {
    std::string_view name;
    const char *firstPuchase, *freeCoins, *lobbyPromotion, *promotion, *store, *topoff;

    Value toValue() const {
        // A null slot must become an absent value, since a text cannot be made from a null
        // pointer.
        const auto art = [](const char* text) { return text ? Value(text) : Value(); };
        return Value::map({{"firstPuchase", art(firstPuchase)},
                           {"freeCoins", art(freeCoins)},
                           {"lobbyPromotion", art(lobbyPromotion)},
                           {"promotion", art(promotion)},
                           {"store", art(store)},
                           {"topoff", art(topoff)}});
    }
};

// The columns follow the member order of SaleRow, so a new slot must be added at the same place in
// both. The art need not bear the sale's own name: the sale "week" uses "week" for promotion but
// "monday" for store, which asks for "monday_store".
constexpr SaleRow defaultSaleStr[] = {
    {"common", "common", "common", "theme", "common", "common", "theme"},
    {"theme", "common", "common", "theme", "theme", "theme", "theme"},
    {"theme2", "theme", "theme", "theme", "theme", "theme", "theme"},
    {"theme3", "theme", "common", "theme", "theme", "theme", "theme"},
    {"quor1", "theme", "common", "quor1", "theme", "theme", "theme"},
    {"grandFestival", "common", "common", "grandFestival", "grandFestival", "grandFestival", "grandFestival"},
    {"smallFestival", "common", "common", "smallFestival", "smallFestival", "smallFestival", "smallFestival"},
    {"monday", "common", "common", "theme", "monday", "monday", "monday"},
    {"week", "common", "common", "theme", "week", "monday", "week"},
    {"friday", "common", "common", "theme", "friday", "friday", "friday"},
    {"sunday", "common", "common", "theme", "sunday", "sunday", "sunday"},
    {"month", "common", "common", "theme", "month", "month", "month"},
    {"m8song1", "common", "theme", "theme", "m8song1", "theme", "theme"},
    {"nuvi", "nuvi", "nuvi", "theme", "theme", "theme", "theme"},
    {"nuviIntro", "nuvi", "nuvi", "theme", "theme", "theme", "theme"},
    {"double_temp_1", nullptr, nullptr, "theme", nullptr, "theme", nullptr},
};

/// The map from slot to art of a sale; absent for a name that is not known.
Value artOf(const Value& sale) {
    if (sale.isTable()) return sale;
    // The empty map means a known sale with no art left to fetch, unlike the absent value at the
    // end, which means an unknown name.
    if (sale == "common" && files().exists("store/isCommon.png")) return Value::map();
    for (const SaleRow& row : defaultSaleStr)
        if (sale == row.name) return row;
    return {};
}

List<SaleSlot> loadedSlots() {
    using enum SaleSlot;
    if (edition().IS_NEW_COINS) return {topoff, firstPuchase, lobbyPromotion};
    return {store, promotion, topoff, firstPuchase, freeCoins};
}

/// An art name comes from the server and goes into a folder name and an address.
bool isPlainName(std::string_view art) {
    // A slash or two dots would change the folder, and the other three characters have a meaning
    // of their own in an address. "monday" passes, "a/b" does not.
    return isSafeName(art) && art.find_first_of("/?#%") == art.npos && art.find("..") == art.npos;
}

}

/// The downloads of one login. Dropping it silences them, so that a late one cannot count towards the next login.
class SaleArt::Run : public Object {
public:
    // The entry count must match the number of fetch calls that follow, and must not be zero. A
    // budget of 24 over five slots and one extra pack gives each entry 4.
    Run(int entryCount, double budget, Callback<void(double)> addPercent)
        : share_(budget / entryCount), addPercent_(std::move(addPercent)) {}

    void fetchSlot(SaleSlot slot, const std::string& art) {
        // The entry is opened before any check, so that each way out of this method can count it
        // and the bar does not fall short.
        const int entry = open();
        if (art.empty()) return count(entry);
        if (!isPlainName(art)) {
            log::i("refused the sale art name for {}", slotName(slot));
            return count(entry);
        }

        // This name asks for a pack that replaces the slot's default art.
        const bool replacesDefault = art == "define";
        // Art "monday" for the store slot gives "monday_store", while "define" gives just "store".
        // The latter is not recorded as arrived, so folder() keeps returning nothing for that
        // slot.
        const std::string pack = fmt::format("{}{}", replacesDefault ? "" : art + "_", slotName(slot));
        const auto arrived = [=, this] {
            if (!replacesDefault) arrivedArt[slot] = art;
            count(entry);
        };
        quor::downloadZip(pack, serverPath(pack), call(arrived), {}, call([=, this] { count(entry); }));
    }

    // Success and failure share one callback, so an extra pack that fails does not hold up
    // loading.
    void fetchExtra(const PackRow& row) {
        const int entry = open();
        const auto ended = call([=, this] { count(entry); });
        quor::downloadZip(row.name, row.path, ended, {}, ended);
    }

    std::map<SaleSlot, std::string> arrivedArt;

private:
    void init() override {
        // Whatever is still open after the delay is counted then. The loop takes the first entry
        // afresh each time because count() erases it, which would invalidate a running iterator. A
        // pack that comes later still records its art but adds nothing to the bar.
        quor::laterCall(LOAD_MAX_DELAY, call([this] {
                            while (!uncounted_.empty())
                                count(*uncounted_.begin());
                        }));
    }

    static std::string serverPath(const std::string& pack) {
        if (edition().migration && pack == "quor1_lobbyPromotion") return edition().migration->promotionPack;
        return "sale/" + edition().GAME_SALE_PREFIX + pack;
    }

    int open() { return *uncounted_.insert(++lastEntry_).first; }
    void count(int entry) {
        // erase() returns 0 for an entry that is already gone, so a late callback cannot add the
        // same share twice.
        if (uncounted_.erase(entry)) addPercent_(share_);
    }

    double share_;
    Callback<void(double)> addPercent_;
    std::set<int> uncounted_;
    int lastEntry_ = 0;
};

std::string_view slotName(SaleSlot slot) {
    switch (slot) {
    case SaleSlot::store: return "store";
    case SaleSlot::promotion: return "promotion";
    case SaleSlot::topoff: return "topoff";
    case SaleSlot::firstPuchase: return "firstPuchase";
    case SaleSlot::freeCoins: return "freeCoins";
    case SaleSlot::lobbyPromotion: return "lobbyPromotion";
    }
    return {};
}

std::optional<std::string> SaleArt::g_SaleName(SaleSlot slot) const {
    if (!run_ || !run_->arrivedArt.contains(slot)) return std::nullopt;
    return run_->arrivedArt.at(slot);
}

// Must build the same name that fetchSlot() gave the pack, since that is the folder it unpacks
// into.
std::optional<std::string> SaleArt::folder(SaleSlot slot) const {
    const auto art = g_SaleName(slot);
    if (!art) return std::nullopt;
    return fmt::format("{}_{}/", *art, slotName(slot));
}

std::optional<SaleFontLayout> SaleArt::getTheTempFntData(std::string_view saleName) {
    if (saleName == "common") return SaleFontLayout{28, {383, 246.5}, 0.8};
    if (saleName == "monday" || saleName == "week") return SaleFontLayout{28, {376, 144.5}, 0.4};
    if (saleName == "sunday") return SaleFontLayout{28, {266, 353.5}, 0.4};
    if (saleName == "month") return SaleFontLayout{28, {364, 300.5}, 1.2};
    return std::nullopt;
}

void SaleArt::addDownLoadItem(PackRow row) {
    // A second request for one pack would take over the first one's callbacks and hold loading until the time-out.
    download_as_sale_.removeIf([&](const PackRow& queued) { return queued.path == row.path; });
    download_as_sale_.push(std::move(row));
}

// The order decides which rule wins: a migrated edition overrides the publisher's sale, and a new
// player's state overrides both. The server's own name has to be stored in NUVI_INTRONAME before
// "nuvi" replaces it.
Value SaleArt::settleSale(Value sale) {
    if (edition().GAME_COMPANY == Company::TESSALINE) {
        NUVI_INTRONAME = sale.asText();
        sale = "nuvi";
    }
    if (edition().migration) sale = "quor1";
    const User& user = User::getInstance();
    if (user.exp == 0 && user.coins == economy().NEW_USER_DEFAULT_COINS) sale = "";
    g_saleNameStr = sale.asText();
    return sale;
}

void SaleArt::downloadSale(const Value& named, double budget, Callback<void(double)> addPercent) {
    const Value sale = settleSale(named);
    const Value art = artOf(sale);
    const bool extrasAlone = sale.isText() && sale.asText().empty() && !download_as_sale_.empty();
    // Dropping the old run comes before the early return, so that its callbacks stay silent even
    // when this login has no art to fetch.
    run_.reset();
    // With nothing to request, the whole budget is paid at once; otherwise the bar would never
    // fill.
    if (!art && !extrasAlone) {
        Splunk::checkLoading(Splunk::Loading::dl_sale_res);
        return addPercent(budget);
    }

    const List<SaleSlot> slots = extrasAlone ? List<SaleSlot>() : loadedSlots();
    run_ = create<Run>(slots.size() + download_as_sale_.size(), budget, std::move(addPercent));
    for (SaleSlot slot : slots)
        run_->fetchSlot(slot, art[slotName(slot)].asText());
    // The queue is not emptied here, so a later call counts and requests the same rows again.
    for (const PackRow& row : download_as_sale_)
        run_->fetchExtra(row);
}

}
