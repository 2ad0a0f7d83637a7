/*
 * Keeps the list of carousel pages and builds a page when its position is asked for. An event's
 * name sets a switch in `data`; the activity's check joins that switch with its art pack;
 * `setActIds` asks the checks and rebuilds `actIds`; `showUIByIndex` reads the list by position.
 * The checks do more than answer, since one that finds its pack missing requests the download.
 * Positions count from 1 and can shift with a rebuild, so one kept from before may name another
 * page. The same object also counts pop-ups and times the experience boosts.
 */
#include "Controllers/Events/ActivityCenterControl.h"

#include "Controllers/Login/SaleArt.h"
#include "Controllers/Quests/BlastController.h"
#include "Controllers/Quests/EventControl27.h"
#include "Controllers/Quests/EventControl29.h"
#include "Edition.h"
#include "Model/Numbers.h"
#include "Model/User.h"
#include "UI/Events/ActivityPages.h"
#include "UI/Events/ChristmasGiftScreens.h"
#include "UI/Events/ChristmasScreens.h"
#include "UI/Events/HalloweenScreens.h"
#include "UI/Events/ThanksgivingScreens.h"
#include "UI/Promotion/FirstChargeUI.h"
#include "Utils/Packs.h"
#include "Utils/Stage.h"
#include "engine/layout/Layout.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

// Stands in for the pop-up count while `ACTIVITY_DIALOG_SWITCH` is off. `mayPopUpActivityDialog`
// wants a count no greater than `ACTIVITY_DIALOG_NUM`, so any smaller limit then refuses the
// pop-up.
constexpr int kNoLimit = 10000;
constexpr int kMaxThemePromotions = 10;
constexpr double kBoughtBoostSeconds = 86400;

// `key` is the preference that records the finished download. A gate given a new `key` counts as
// absent until its own download succeeds, whatever is on disk.
struct PackGate {
    const char* key;
    const char* pack;
    const char* path;
};

constexpr PackGate kActivityCenter{"res_activityCenter", "activityCenter", "res/activityCenter"};
constexpr PackGate kFirstPurchase{"res_FirstPurchaseForSale", "FirstPurchaseForSale", "res/FirstPurchaseForSale"};
constexpr PackGate kHalloween{"res_BlackFriday", "HalloweenVoraz", "res/HalloweenVoraz"};
constexpr PackGate kThanksgiving{"res_2hrpower", "2hrpower", "res/2hrpower"};
constexpr PackGate kChristmasBonus{"res_christmasSpecialBonus_event15_20170828", "christmasSpecialBonus",
                                   "res/christmasSpecialBonus"};
constexpr PackGate kChristmas3Exp{"res_christmasSpecialExp_event22_nuvi", "christmasSpecial3Exp",
                                  "res/christmasSpecial3Exp"};
constexpr PackGate kChristmasX3{"res_christmasSaleX3_event16_20170828", "christmasx3Coins", "res/christmasx3Coins"};
constexpr PackGate kChristmasTasks{"res_christmasMaxDailyTask_event17", "christmasMaxDailyTask",
                                   "res/christmasMaxDailyTask"};
constexpr PackGate kChristmasPromotion{"res_christmasSalePromotion_event18", "christmasSalePromotion",
                                       "res/christmasSalePromotion"};
constexpr PackGate kChristmasOpenToAll{"res_christmasOpentoall_event19_1125X", "christmasOpentoall",
                                       "res/christmasOpentoall"};
constexpr PackGate kChristmasGift{"res_christmasStorePuchaseGift_event21_20171122_XX", "christmasStorePuchaseGift",
                                  "res/christmasStorePuchaseGift"};
constexpr PackGate kChristmasBuy{"res_christmasSpecialBuy_event23_nuvi", "christmasSpecialBuy",
                                 "res/christmasSpecialBuy"};
constexpr PackGate kGiftAct{"res_christmasSecretsanta_v3", "christmasSecretsanta", "res/christmasSecretsanta"};

/// True once the pack's download has succeeded; the first check without it starts the download.
bool isPackPresent(const PackGate& gate) {
    if (preferences().getInt(gate.key) == 1) return true;
    const std::string key = gate.key;
    quor::downloadZip(gate.pack, gate.path, ActivityCenterControl::getInstance().call([key] {
        preferences().setInt(key, 1);
        // The event banners stand beside the centre, so a lobby built without it lacks them too.
        BlastController::getInstance().showLobbyPages();
        EventControl27::getInstance().showLobbyPages();
    }));
    // The pack counts as present only once the callback has set the key, so callers must ask again
    // later rather than keep this answer.
    return false;
}

// `on` is worked out by the caller before the call, so a check runs, and may start its download,
// even where `pages` is empty and nothing can be added.
void append(List<std::string>& ids, bool on, std::initializer_list<const char*> pages) {
    if (!on) return;
    for (const char* page : pages)
        ids.push(page);
}

}

// This cannot move to the constructor: `isPackPresent` calls `getInstance`, which finds this
// object only after the registry has stored it, and the registry runs `init` after storing.
void ActivityCenterControl::init() {
    downloadResForAct("sale");
}

bool ActivityCenterControl::isOpenLevel() const {
    return User::getInstance().level >= ActivityOpenLevel;
}

// Below the open level the call does nothing, so the switch stays off unless the event is
// announced again later. Otherwise the switch is set before its check is asked, because a check
// with its switch off never looks at the pack. The checks' answers are ignored here; they are
// called for the download.
void ActivityCenterControl::downloadResForAct(std::string_view name, std::optional<double> flag) {
    if (!isOpenLevel()) return;
    if (name == "sale") {
        isShowFirstPurge();
    } else if (name == "halloween") {
        data.halloweenData = true;
        isShowHalloween();
    } else if (name == "thanksgivingSpecialBonus") {
        data.thanksgivingSpecialBonusData = true;
    } else if (name == "thanksgivingSpecialExp") {
        // A missing flag or 0 gives false and 86400 gives true. Announcing the activity again
        // replaces the record, including a boost set since.
        data.thanksgivingSpecialExpData = ThanksgivingExp{.trible = flag.value_or(0) != 0};
        isShowThanksgivingSpecialExp();
    } else if (name == "thanksgivingSale") {
        data.thanksgivingSaleData = true;
        isShowThanksgivingSale();
    } else if (name == "christmasSpecialBonus") {
        data.christmasSpecialBonusData = true;
        isShowChristmasSpecialBonus();
    } else if (name == "christmasSpecialExp" || name == "christmasSpecial3Exp") {
        // The flag is kept as it is: no flag means no boost, while a number, even 0, counts as one
        // in `isChristmasSpecialExpTrible`.
        data.christmasSpecialExpData = ChristmasExp{.trible = flag};
        isShowChristmasSpecial3Exp();
    } else if (name == "christmasSaleX3") {
        data.christmasSaleX3Data = true;
        isShowChristamsSaleX3();
    } else if (name == "christmasMaxDailyTask") {
        data.christmasMaxDailyTaskData = true;
        isShowChristmasMaxDailyTask();
    } else if (name == "christmasSalePromotion") {
        data.christmasSalePromotionData = true;
        isShowChristmasSalePromotion();
    } else if (name == "christmasOpentoall") {
        data.christmasOpentoallData = true;
        isShowChristmasOpentoall();
    } else if (name == "christmasDailybonus") {
        data.christmasDailybonusData = true;
    } else if (name == "christmasStorePuchaseGift") {
        data.christmasStorePuchaseGiftData = true;
        isShowChristmasStorePuchaseGift();
    } else if (name == "christmasSpecialBuy") {
        data.christmasSpecialBuyData = true;
        isShowChristmasSpecialBuy();
    }
    // Runs for unknown names too. It returns before `setActIds` when the centre's own pack is
    // missing, so in that case the checks in the branches above are what starts an activity's
    // download.
    isShowActCenter();
}

// Checks

bool ActivityCenterControl::isShowFirstPurge() const {
    if (!User::getInstance().getFirstPurgeType()) return false;
    // A layout already on disk is enough even though the key is still 0. Any other key value skips
    // the file test, so the download is requested only when both the key and the file are missing.
    if (preferences().getInt(kFirstPurchase.key) == 0 && !files().exists("FirstPurchaseForSale/SaleLayer.csb"))
        return isPackPresent(kFirstPurchase);
    return true;
}

// The switch comes first in this check and the similar ones below: `&&` stops there when it is
// off, so an activity that no event has announced downloads nothing.
bool ActivityCenterControl::isShowHalloween() const {
    return data.halloweenData && isPackPresent(kHalloween);
}

bool ActivityCenterControl::isShowThanksgivingSpecialExp() const {
    return data.thanksgivingSpecialExpData && isPackPresent(kThanksgiving);
}

bool ActivityCenterControl::isShowThanksgivingSale() const {
    return data.thanksgivingSaleData && isPackPresent(kThanksgiving);
}

bool ActivityCenterControl::isShowChristmasSpecialBonus() const {
    return data.christmasSpecialBonusData && isPackPresent(kChristmasBonus);
}

bool ActivityCenterControl::isShowChristmasSpecial3Exp() const {
    return data.christmasSpecialExpData && isPackPresent(kChristmas3Exp);
}

bool ActivityCenterControl::isShowChristamsSaleX3() const {
    return data.christmasSaleX3Data && isPackPresent(kChristmasX3);
}

bool ActivityCenterControl::isShowChristmasMaxDailyTask() const {
    return data.christmasMaxDailyTaskData && isPackPresent(kChristmasTasks);
}

bool ActivityCenterControl::isShowChristmasSalePromotion() const {
    return data.christmasSalePromotionData && isPackPresent(kChristmasPromotion);
}

bool ActivityCenterControl::isShowChristmasOpentoall() const {
    return data.christmasOpentoallData && isPackPresent(kChristmasOpenToAll);
}

// Has no pack of its own: it looks for a file on disk and starts no download. `setActIds` does not
// ask it, so this activity adds no page.
bool ActivityCenterControl::isShowChristmasDailybonus() const {
    return data.christmasDailybonusData && files().exists("dailybonus/version_5.png");
}

bool ActivityCenterControl::isShowChristmasStorePuchaseGift() const {
    return data.christmasStorePuchaseGiftData && isPackPresent(kChristmasGift);
}

bool ActivityCenterControl::isShowChristmasSpecialBuy() const {
    return data.christmasSpecialBuyData && isPackPresent(kChristmasBuy);
}

bool ActivityCenterControl::isShowGiftActDialog() const {
    return edition().GIFTACT_SWITCH && isPackPresent(kGiftAct);
}

// The page list

bool ActivityCenterControl::isShowActCenter() {
    // A false from here or from the pack test below leaves `actIds` as the last rebuild made it,
    // so `hasAct` and `getActCount` can still report pages.
    if (quor::isReveVir() || !isOpenLevel()) return false;
    // The quest's picture on disk stands in for the centre's pack while `EventControl29` is open;
    // the pack is then not even requested.
    const bool questArt = EventControl29::getInstance().isOpen() && files().exists("activityCenter/quan.png");
    if (!questArt && !isPackPresent(kActivityCenter)) return false;
    setActIds();
    return hasAct();
}

void ActivityCenterControl::setActIds() {
    actIds.clear();
    if (!isOpenLevel()) return;
    // Every check is asked, so that each can start its download.
    append(actIds, isShowFirstPurge(), {"sale"});
    append(actIds, isShowHalloween(), {"halloween1", "halloween2", "halloween3"});
    append(actIds, isShowThanksgivingSpecialBonus(), {});
    append(actIds, isShowThanksgivingSpecialExp(),
           {"thanksgivingSpecialExp1", "thanksgivingSpecialExp2", "thanksgivingSpecialExp3"});
    append(actIds, isShowThanksgivingSale(), {"thanksgivingSale"});
    append(actIds, isShowChristmasSpecialBonus(), {"christmasSpecialBonus1", "christmasSpecialBonus2"});
    append(actIds, isShowChristmasSpecialExp(), {});
    append(actIds, isShowChristmasSpecial3Exp(),
           {"christmasSpecial3Exp1", "christmasSpecial3Exp2", "christmasSpecial3Exp3"});
    append(actIds, isShowChristamsSaleX3(), {"christmasSaleX3_1"});
    append(actIds, isShowChristmasMaxDailyTask(), {"christmasMaxDailyTask"});
    append(actIds, isShowChristmasSalePromotion(), {"christmasSalePromotion"});
    append(actIds, isShowChristmasSpecialBuy(), {"christmasSpecialBuy"});
    append(actIds, isShowChristmasOpentoall(), {});
    append(actIds, isShowChristmasStorePuchaseGift(), {"christmasGift1", "christmasGift2", "christmasGift3"});
    append(actIds, isShowGiftActDialog(), {"GiftAct"});

    if (isShowThemePromotion()) {
        // For this sale the list is finished here: no theme or quest page is inserted, and "sale"
        // stays beside the others.
        if (SaleArt::getInstance().g_saleNameStr == "quor1") return;
        // Each theme page lands at its own number: with extra layouts 2 and 3 on disk, theme pages
        // take positions 1 to 3 and the rest start at 4. The loop stops at the first missing
        // number, so a layout 4 without a 3 is not found.
        actIds.insert(1, "themePromotion");
        if (isShowMulThemePromotion())
            for (int page = 2; page <= kMaxThemePromotions && isShowThemePromotion(page); ++page)
                actIds.insert(page, "themePromotion");
    }
    if (edition().ACTIVITY_SALE_SWITCH) return;
    // The first-purchase page goes as soon as there is another page, and stays when the list would
    // otherwise be empty. This runs before the quest pages are inserted, so they alone do not
    // remove it.
    if (actIds.size() > 1) actIds.removeIf([](const std::string& id) { return id == "sale"; });
    if (EventControl29::getInstance().isOpen()) {
        actIds.insert(1, "freshQuest");
        actIds.insert(2, "NQBonusPromotion");
    }
    // The number of pages ahead of the first theme page. With both quest pages in front, that page
    // is at 3 and the index is 2; subtracting the index from a theme page's position gives its
    // page number. Without a theme page it is 0.
    const std::optional<int> first = actIds.indexOf("themePromotion");
    themePromotionStartIndex = first ? *first - 1 : 0;
}

// The result is empty for a position outside the list and for "GiftAct", so callers must test it.
Owned<ActBasePage> ActivityCenterControl::showUIByIndex(int position) {
    if (position < 1 || position > actIds.size()) return {};
    const std::string& id = actIds[position];
    // Cuts off the stem and reads the rest: "christmasSpecial3Exp2" without its 20-character stem
    // leaves "2", so page 2. `std::stoi` throws when no digits follow, so each id matched by
    // `starts_with` has to end in a number.
    const auto numbered = [&id](std::string_view stem) { return std::stoi(id.substr(stem.size())); };
    if (id == "sale") return showFirstPurgeUI();
    if (id.starts_with("halloween")) return showHalloweenUI(numbered("halloween"));
    if (id.starts_with("thanksgivingSpecialExp"))
        return showThanksgivingSpecialExpUI(numbered("thanksgivingSpecialExp"));
    if (id == "thanksgivingSale") return showThanksgivingSaleUI();
    if (id == "themePromotion") return showThemePromotionAct(position);
    if (id == "freshQuest") return EventControl29::getInstance().showActivity(position);
    if (id == "NQBonusPromotion") return EventControl29::getInstance().showBonusPromotion(position);
    if (id.starts_with("christmasSpecialBonus")) return showChristmasSpecialBonusUI(numbered("christmasSpecialBonus"));
    if (id.starts_with("christmasSpecial3Exp")) return showChristmasSpecial3ExpUI(numbered("christmasSpecial3Exp"));
    if (id == "christmasSaleX3_1") return showChristmasSaleX3UI();
    if (id == "christmasMaxDailyTask") return showChristmasMaxDailyTask();
    if (id == "christmasOpentoall") return create<ChristmasOpenToAllActUI>();
    if (id == "christmasSalePromotion") return showChristmasSalePromotion();
    if (id == "christmasSpecialBuy") return showChristmasSpecialBuy();
    if (id.starts_with("christmasGift")) return showChristmasGiftUI(numbered("christmasGift"));
    // The gift act is switched off and has no page of its own.
    return {};
}

Owned<ActBasePage> ActivityCenterControl::showFirstPurgeUI() const {
    const std::optional<FirstPurchaseType> type = User::getInstance().getFirstPurgeType();
    return type ? create<FirstChargeUI>(*type) : nullptr;
}

Owned<ActBasePage> ActivityCenterControl::showHalloweenUI(int page) const {
    return create<HalloweenActUI>(page);
}

Owned<ActBasePage> ActivityCenterControl::showThanksgivingSpecialExpUI(int page) const {
    return create<ThanksgivingSpecialExpActUI>(page);
}

Owned<ActBasePage> ActivityCenterControl::showThanksgivingSaleUI() const {
    return create<ThanksgivingSaleActUI>();
}

Owned<ActBasePage> ActivityCenterControl::showChristmasSpecialBonusUI(int page) const {
    return create<ChristmasSpecialBonusActUI>(page);
}

Owned<ActBasePage> ActivityCenterControl::showChristmasSpecial3ExpUI(int page) const {
    return create<ChristmasSpecial3ExpActUI>(page);
}

Owned<ActBasePage> ActivityCenterControl::showChristmasSaleX3UI() const {
    return create<ChristmasSaleX3ActUI>();
}

Owned<ActBasePage> ActivityCenterControl::showChristmasMaxDailyTask() const {
    return create<MaxDailyTaskActUI>();
}

Owned<ActBasePage> ActivityCenterControl::showChristmasSalePromotion() const {
    return create<ChristamsPromotionActUI>();
}

Owned<ActBasePage> ActivityCenterControl::showChristmasGiftUI(int page) const {
    return create<ChristmasGiftActUI>(page);
}

Owned<ActBasePage> ActivityCenterControl::showChristmasSpecialBuy() const {
    return create<ChristamsSpecialBuyActUI>();
}

Owned<ActBasePage> ActivityCenterControl::showThemePromotionAct(int position) const {
    if (SaleArt::getInstance().g_saleNameStr == "quor1") return create<QuorSaleActUI>(position);
    Owned<ThemePromotionActUI> page = create<ThemePromotionActUI>(position);
    page->openStampNode();
    return page;
}

// Theme promotion

bool ActivityCenterControl::isShowThemePromotion(std::optional<int> page) {
    if (edition().AUSTRILIA_SWITCH) return false;
    const std::optional<std::string> sale = SaleArt::getInstance().g_SaleName(SaleSlot::lobbyPromotion);
    if (!sale) return false;
    const std::string folder = *sale + "_lobbyPromotion/";
    // For a sale named "x", page 2 looks for "x_lobbyPromotion/activityCenter2.csb". This branch
    // leaves the recorded paths alone, so they keep pointing at the base layout. A page of 0 is
    // treated as the base case.
    if (page && *page > 0) return files().exists(fmt::format("{}activityCenter{}.csb", folder, *page));
    const std::string layout = folder + "activityCenter.csb";
    if (!files().exists(layout)) return false;
    lobbyPromotionFilePath = layout;
    resFilePath = folder;
    return true;
}

// Reads the path recorded by `isShowThemePromotion`, so that has to succeed first. The layout is
// built just to look for the marker node and is dropped on return.
bool ActivityCenterControl::isShowMulThemePromotion() const {
    if (lobbyPromotionFilePath.empty()) return false;
    const Owned<Layout> layout = create<Layout>(lobbyPromotionFilePath);
    return static_cast<bool>(layout->findDescendant("openMulBanner"));
}

// Pop-ups and boosts

int ActivityCenterControl::controlActivityDialogCount() {
    ++actDialogCounter;
    return edition().ACTIVITY_DIALOG_SWITCH ? actDialogCounter : kNoLimit;
}

bool ActivityCenterControl::mayPopUpActivityDialog() {
    // With the switch on and a limit of 2, the counts 1 and 2 pass and 3 is refused. Every call
    // counts, refused ones too, so ask once for each pop-up.
    return controlActivityDialogCount() <= edition().ACTIVITY_DIALOG_NUM;
}

void ActivityCenterControl::setThanksgivingSpecialExpTrible() {
    // The check guards the dereference, being true only when the optional holds a value. While the
    // pack is missing, the flag is not set.
    if (isShowThanksgivingSpecialExp()) data.thanksgivingSpecialExpData->trible = true;
}

bool ActivityCenterControl::isThanksgivingSpecialExpTrible() const {
    return isShowThanksgivingSpecialExp() && data.thanksgivingSpecialExpData->trible;
}

void ActivityCenterControl::setChristmasSpecialExpTrible() {
    if (!isShowChristmasSpecial3Exp()) return;
    data.christmasSpecialExpData->trible = kBoughtBoostSeconds;
    setLogin2ExpRemainTime(kBoughtBoostSeconds);
}

bool ActivityCenterControl::isChristmasSpecialExpTrible() const {
    if (!isShowChristmasSpecial3Exp()) return false;
    // Both halves ask whether a number was recorded, not how much of it is left;
    // `get2ExpRemainTime` is the one that counts down.
    return data.christmasSpecialExpData->trible.has_value() || get2ExpRemainTime_Server().has_value();
}

void ActivityCenterControl::setLogin2ExpRemainTime(double seconds) {
    if (!zidazedov2ExpTime) zidazedov2ExpTime = seconds;
    if (!loginTime) loginTime = preciseTime();
}

std::optional<int> ActivityCenterControl::get2ExpRemainTime() const {
    if (!zidazedov2ExpTime || !loginTime) return std::nullopt;
    // A period of 86400 seconds with 3600 elapsed leaves 82800. At exactly 86400 elapsed the
    // answer is nothing rather than 0.
    const double elapsed = preciseTime() - *loginTime;
    if (elapsed >= *zidazedov2ExpTime) return std::nullopt;
    return wholeSeconds(*zidazedov2ExpTime - elapsed);
}

Ref<Node> ActivityCenterControl::showExpTip(ExpActivity activity, Node& parent, int z, int nextLevel,
                                            double expNeeded) {
    if (activity != ExpActivity::Thanksgiving)
        return parent.addChild(create<ChristmasSpecial3ExpTip>(nextLevel, expNeeded), z);
    return parent.addChild(create<ThanksgivingSpecialExpTip>(nextLevel, expNeeded), z);
}

}
