#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Login/PackLists.h"

namespace casino {

/// The purchase screens that show the art of the current sale.
enum class SaleSlot { store, promotion, topoff, firstPuchase, freeCoins, lobbyPromotion };

std::string_view slotName(SaleSlot slot);

/// Where a sale's art wants its coin figure.
struct SaleFontLayout {
    int fontSize;
    Vec2 position;
    double scale;
};

/// Downloads the art of the sale that the login reply names, and tells which art each screen got.
class SaleArt : public Singleton<SaleArt> {
public:
    /// The sale in force; empty for a brand-new player and for a sale that the server spelt out slot by slot.
    std::string g_saleNameStr;
    /// On the publisher's editions, the sale name that the server sent.
    std::string NUVI_INTRONAME;

    /// The art whose pack has arrived for a slot; nothing when the screen is to use its default art.
    std::optional<std::string> g_SaleName(SaleSlot slot) const;
    /// The folder of that art, such as "theme_store/".
    std::optional<std::string> folder(SaleSlot slot) const;
    static std::optional<SaleFontLayout> getTheTempFntData(std::string_view saleName);

    /// Queues a pack to be fetched with the sale art at every login.
    void addDownLoadItem(PackRow row);

    /// `sale` is a name, or a map from slot to art name. `addPercent` is given shares of `budget` that add up to it.
    void downloadSale(const Value& sale, double budget, Callback<void(double)> addPercent);

private:
    class Run;

    Value settleSale(Value sale);

    List<PackRow> download_as_sale_;
    Owned<Run> run_;
};

}
