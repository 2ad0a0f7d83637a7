#include "Controllers/Quests/BlastController.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Quests/EventControl29.h"
#include "Model/Numbers.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Header/Header.h"
#include "UI/Quests/BlastDialogs.h"
#include "UI/Quests/BlastPurchase.h"
#include "UI/Screen.h"
#include "UI/Slot/Footer.h"
#include "UI/common/Carousel.h"
#include "Utils/Log.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "Utils/ServerTime.h"
#include "Utils/Socket.h"
#include "Utils/Timers.h"
#include "plugins/Splunk.h"

#include <cmath>

namespace casino {
namespace {

constexpr std::string_view kInfo = "blast_info";
constexpr std::string_view kPick = "blast_pick";
constexpr std::string_view kCollect = "blast_collect";
constexpr std::string_view kWinDialog = "blast_win";
constexpr int kCarouselPages = 4;
constexpr int kDealOffer = 3;
/// The shell of this build reports no device type; 3 would move the lobby page.
constexpr int kDeviceType = 0;
constexpr int kWideDevice = 3;

constexpr int kLargestCount = Value::kLargestInt;

/// A board of cells, or nothing when a cell's prize is no amount: a damaged list keeps the board that was.
std::optional<List<BlastController::Cell>> cellsOf(const Value& list) {
    if (list.size() > BlastController::kCells) return std::nullopt;
    List<BlastController::Cell> cells;
    for (const Value& pair : list) {
        const auto coins = replyCoins(pair[2], "blast cell prize");
        if (!coins && !pair[2].isAbsent()) return std::nullopt;
        cells.push({pair[1].asInt(), coins.value_or(0)});
    }
    return cells;
}

/// The picked marks, one a cell; more than the board has is a damaged list.
std::optional<List<int>> marksOf(const Value& list) {
    if (list.size() > BlastController::kCells) return std::nullopt;
    return list.asInts();
}

template <typename T>
void keep(T& field, std::optional<T> read) {
    if (read) field = *read;
}

/// No price in the store comes near this many dollars.
constexpr double kDearestDollars = 100'000;

/// The offer's price and value shape the product that is bought, so one that is no amount is passed over.
std::optional<double> amountOf(const Value& offer, std::string_view field) {
    if (!offer.has(field)) return std::nullopt;
    const double amount = offer[field].asDouble();
    if (std::isfinite(amount) && amount > 0 && amount <= kDearestDollars) return amount;
    log::i("bad reply: blast {} is {}", field, amount);
    return std::nullopt;
}

}

void BlastController::init() {
    quor::potp().registerCmds({kInfo, kPick, kCollect},
                              call([this](std::string_view command, const Value& reply) { oncmd(command, reply); }));
}

void BlastController::oncmd(std::string_view command, const Value& reply) {
    if (command == kPick) {
        if (blastUI) blastUI->showPickResult(reply);
        setBlastData(reply["blast"]);
        if (reply.has("price")) keep(price, amountOf(reply, "price"));
    } else if (command == kCollect) {
        if (const auto found = dialogs.find(kWinDialog); found != dialogs.end() && found->second)
            if (const Ref<BlastWinDialog> dialog = found->second.as<BlastWinDialog>()) dialog->showWinNode(reply);
        setBlastData(reply["blast"]);
        setBlastPayData(reply["blast_pay"]);
    } else if (command == kInfo) {
        if (reply.has("version")) version = reply["version"].asText();
        setBlastData(reply["blast"]);
        setBlastPayData(reply["blast_pay"]);
    }
}

void BlastController::readRecord(const Value& record) {
    // A field that is damaged keeps what the record before it said.
    if (const auto left = replyInt(record["left_time"], -kLargestCount, kLargestCount, "blast left_time"))
        endTime = *left + quor::getServerTime();
    keep(prize, replyCoins(record["prize"], "blast prize"));
    keep(nextPrize, replyCoins(record["next_prize"], "blast next_prize"));
    keep(extraPick, replyInt(record["extra_pick"], 0, kLargestCount, "blast extra_pick"));
    keep(currentExp, replyInt(record["current_points"], 0, kLargestCount, "blast current_points"));
    keep(currentStep, replyInt(record["current_step"], 0, kSteps, "blast current_step"));
    keep(targetStep, replyInt(record["target_step"], 0, kSteps, "blast target_step"));
    if (record.has("item_list")) keep(itemList, cellsOf(record["item_list"]));
    if (record.has("pos_list")) keep(posList, marksOf(record["pos_list"]));
    keep(pickIndex, replyInt(record["blast_pick_index"], 0, kCells, "blast blast_pick_index"));
    if (record.has("price")) keep(price, amountOf(record, "price"));
}

void BlastController::setBlastData(const Value& record, bool animate, Callback<> done) {
    if (!record) {
        if (done) done();
        return;
    }
    readRecord(record);
    if (!isResReady() && isBlastAvailable())
        downloadBlastRes();
    else
        showLobbyPages();
    if (done) {
        if (currentExp >= kFullPoints && isBlastAvailable() && isResReady() && showThemeNode) {
            dialogCallback = std::move(done);
        } else {
            dialogCallback = {};
            done();
        }
    }
    updateThemeNode(animate);
}

void BlastController::setBlastPayData(const Value& offer) {
    if (!offer) return;
    if (const auto price = amountOf(offer, "price")) payPrice = *price;
    if (const auto value = amountOf(offer, "value")) payValue = *value;
    keep(payExtraPicks, replyInt(offer["extra_pick"], 0, kLargestCount, "blast offer extra_pick"));
}

void BlastController::setBlastExtraPick(const Value& count) {
    if (!count) return;
    keep(extraPick, replyInt(count, 0, kLargestCount, "blast extra_pick"));
    updateThemeNode(false);
}

bool BlastController::isBlastAvailable() const {
    return getBlastLeftTime() > 0 && User::getInstance().level >= kOpenLevel && version == Blast_Version;
}

bool BlastController::isResReady() const {
    return quor::getResVerion(fmt::format("{}/zzz", kFolder)) == kResVersion;
}

void BlastController::downloadBlastRes() {
    quor::downloadZip(kFolder, kPack, call([this] { showLobbyPages(); }));
}

// The lobby offers its pages when it is built, which may be before the login's record, the board's art or the activity
// centre beside which they stand have come. Without a lobby on show this does nothing.
void BlastController::showLobbyPages() {
    if (lobbyPage_ || !isUseSecActPage() || !ActivityCenterControl::getInstance().isShowActCenter()) return;
    LobbyThemeControl::getInstance().reloadLobbyPages();
}

std::int64_t BlastController::getBlastLeftTime() const {
    return endTime - quor::getServerTime();
}

int BlastController::getExpRatio() const {
    return std::min(currentExp, kFullPoints);
}

void BlastController::openBlast(bool automatic, int source) {
    // A second board over the first would take the first one's answers and leave its loading mask up for ever; the
    // board that is open runs the waiting spin's callback when it closes.
    if (blastUI) return;
    // A spin that waits for a board which cannot open would wait for ever.
    if (!isBlastAvailable() || !isResReady()) return runDialogCallback();
    if (!automatic) Splunk::send(Value::map({{"blast", 1}, {"s", source}}));
    create<BlastPickDialog>()->show();
}

void BlastController::sendBlastPick(bool extraPick, int cell) {
    quor::potp().request(kPick, Value::map({{"extra_pick", extraPick ? 1 : 0}, {"picked_index", cell}}));
}

void BlastController::collectBlast(Choice choice) {
    quor::potp().request(kCollect, Value::map({{"choice", static_cast<int>(choice)}}));
}

void BlastController::runDialogCallback() {
    if (Callback<> waiting = std::exchange(dialogCallback, {})) waiting();
}

Owned<BlastThemeNode> BlastController::addBlastThemeNode(bool /*portrait*/, int theme) {
    themeId = theme;
    if (!isBlastAvailable() || !isResReady() || EventControl29::getInstance().isActTheme(theme)) {
        showThemeNode = false;
        return {};
    }
    showThemeNode = true;
    quor::loadMusic("background", kSounds);
    return create<BlastThemeNode>(theme);
}

void BlastController::updateThemeNode(bool animate) {
    const Ref<Header> header = quor::getHeader();
    if (!header || !header->themeCtl) return;
    const Ref<Footer> footer = header->themeCtl->getFooter();
    if (!footer) return;
    footer->showBlastCount();
    footer->showBlastExp(animate);
}

void BlastController::showBraveDialog(double delay) {
    if (!showBrave) return;
    TimerCallFunc::getInstance().addCallFunc(call([this] {
                                                 showBrave = false;
                                                 create<BlastBraveDialog>()->show();
                                             }),
                                             delay);
}

void BlastController::showDealDialog(double /*delay*/) {
    if (!std::exchange(showDeal, false)) return;
    showPurchaseDialog();
}

void BlastController::showPurchaseDialog() {
    create<BlastPurchase>(kDealOffer)->show();
}

void BlastController::closeDialogAfterTimeout(LayoutNode& dialog) {
    // A child of its own, since the dialog may want its own update.
    const Ref<Node> watch = dialog.add<Node>();
    watch->setUpdate(call([this, &dialog](double) {
        if (getBlastLeftTime() <= 0) dialog.hide();
    }));
}

bool BlastController::isUseSecActPage() const {
    return isBlastAvailable() && isResReady();
}

bool BlastController::isUserThirdActPage() const {
    if (EventControl29::getInstance().isUseSecActPage()) return false;
    return isUseSecActPage();
}

void BlastController::initLobbySecPage(Node& page, int /*area*/) {
    lobbyPage_ =
        quorUI::initLobbySecPage(page, List<bool>::filled(kCarouselPages, true),
                                 call([](int index) -> Owned<CarouselPage> { return create<BlastBanner>(index); }));
}

void BlastController::initLobbyThirdPage(Node& page, int /*area*/) {
    const Vec2 at = kDeviceType == kWideDevice ? Vec2{180, -180} : Vec2{160, -100};
    const Ref<BlastLobbyBanner> banner = page.addChild(create<BlastLobbyBanner>());
    banner->setPosition(at);
    if (const std::optional<double> padScale = quor::padScaleY()) {
        // The lobby's page is stretched upwards on tablets: the banner keeps its shape and takes the size of the
        // carousel beside it, widened as that is, with the gap and the foot that a phone shows between them.
        constexpr double kTabletStretch = 1.168;
        constexpr Vec2 kTabletShift{40, -18};
        banner->setScale(kTabletStretch, kTabletStretch / *padScale);
        banner->setPosition(at + kTabletShift - Vec2{0, quor::winFixY()});
    }
}

}
