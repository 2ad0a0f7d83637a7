/*
 * Runs the lucky code feature: its resource pack, the player's code and loyalty points, the reward
 * for invited friends and the dialogs for them. `initData` reads the login reply and holds a new
 * reward back from the balance; `showCollectLayer` later hands it over, and `finishCollect` marks
 * it collected and continues into the lobby. Code submissions and server pushes come through the
 * two commands registered in `init`. The main dialog needs both the pack and a login reply that
 * carried a code.
 */
#include "Controllers/Social/LuckyCodeControl.h"

#include "Config.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "Edition.h"
#include "Model/Numbers.h"
#include "Model/StoreItems.h"
#include "Model/User.h"
#include "UI/Footer/PayWheelPanel.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "UI/Social/LuckyCodePanels.h"
#include "Utils/HttpRequest.h"
#include "Utils/Log.h"
#include "Utils/Packs.h"
#include "Utils/Socket.h"
#include "dataconfig/Economy.h"
#include "plugins/Splunk.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr const char* kFolder = "luckycode";
constexpr const char* kPackPath = "res/luckycode";
constexpr const char* kBannerFolder = "luckycodeBanner";
constexpr const char* kSubmit = "submit_lucky_code";
constexpr const char* kChange = "lucky_code_change";
constexpr const char* kTipCount = "showLuckyCodeTimes";
constexpr const char* kShareImageFile = "common/share.jpg";
constexpr int kShareApiVersion = 20181019;
constexpr int kBannerLevel = 4;
constexpr double kInviteBase = 110'000;
constexpr Vec2 kTipPlace = {84, -35};
constexpr Vec2 kBadgePlace = {250, 350};

}

bool LuckyCodeControl::isOpen() {
    return !quor::isReveVir();
}

// Sharing is off on iOS and in editions that forbid it; elsewhere `apiVersion` must be at least
// `kShareApiVersion`.
bool LuckyCodeControl::isShareOpen() {
    if (edition().has(EditionFlag::NoSharing) || config().platform == "ios") return false;
    return config().apiVersion >= kShareApiVersion;
}

// The versions must be equal, so a pack of any other version counts as missing and is requested
// again by `isReady`.
bool LuckyCodeControl::isDownLoadRes() {
    return quor::getResVerion(kFolder) == kPackVersion;
}

bool LuckyCodeControl::isBannerResReady() {
    return quor::getResVerion(kBannerFolder) == kBannerVersion;
}

// The level must be above 4, so level 5 is the first that qualifies.
bool LuckyCodeControl::isUseLuckyCodeSecPage() const {
    return isShowBanner() && isBannerResReady() && User::getInstance().level > kBannerLevel;
}

void LuckyCodeControl::sendSplunkMsg(int step) {
    Splunk::send(Value::map({{"luckycode", 1}, {"step", step}}));
}

void LuckyCodeControl::sendClickSplunkMsg(int code) {
    if (edition().has(EditionFlag::LuckyPointsLog)) Splunk::send(Value::map({{"lp_click", code}}));
}

Coins LuckyCodeControl::getCoinsPerInvite() {
    const User& user = User::getInstance();
    const List<double>& vipRatios = economy().STAMP_PRIZE_VIP_RATIO;
    // VIP level 0, or a level that the table does not list, counts as a factor of 1.
    const double vip = user.vip_level >= 1 && vipRatios.has(user.vip_level) ? vipRatios[user.vip_level] : 1;
    const double level = quor::getRatioByUserLevel(economy().STAMP_PRIZE_LEVEL_RATIO, user.level);
    // Half the base is 55,000. With a VIP factor of 2 and a level factor of 1.5, an invitation
    // would pay 165,000, subject to `roundCoins`.
    return roundCoins(0.5 * kInviteBase * vip * level);
}

// 1000 is still written in full; 1001 is the first value to go through the shorter
// `FONTS::format`.
std::string LuckyCodeControl::loyaltyText(int points) {
    return points > 1000 ? FONTS::format(points) : FONTS::formatFull(points);
}

// Codes of 7 and 8 characters get smaller type, 85 and 75; other lengths use 100.
int LuckyCodeControl::codeFontSize(std::string_view code) {
    if (code.size() == 7) return 85;
    return code.size() == 8 ? 75 : 100;
}

void LuckyCodeControl::init() {
    // A reply with an error stops here and never reaches the dialog's validity display.
    quor::potp().registerCmd(kSubmit, call([this](const Value& reply) {
                                 if (!reply.has("error")) checkSubmit(reply);
                             }));
    // A push without a text code leaves the entered code as it was.
    quor::potp().registerCmd(kChange, call([this](const Value& push) {
                                 if (const auto code = push["code"].optText()) entered_lucky_code = *code;
                             }));
}

bool LuckyCodeControl::checkReady() const {
    const bool ready = isDownLoadRes();
    if (!ready) logLine(LogLevel::Info, "luckycode is not ready");
    return ready;
}

// Unlike `checkReady`, this also starts the download when the pack is missing, so a call that
// fails now can succeed later.
bool LuckyCodeControl::isReady() {
    const bool ready = checkReady();
    if (!ready && isOpen()) downloadLuckycodeRes();
    return ready;
}

void LuckyCodeControl::downloadLuckycodeRes() {
    if (isOpen()) quor::downloadZip(kFolder, kPackPath);
}

// Must run after the login's balance is in `User`, because a reward is subtracted from that
// balance. An error reply changes nothing.
void LuckyCodeControl::initData(const Value& reply) {
    if (!isOpen() || reply.has("error")) return;
    // A reward that waited through a relogin is in this login's balance already: collecting it would count it twice.
    if (!reply.has("lucky_code_num") && !isCollected) friendsCount.reset();
    if (!reply.has("lucky_code")) {
        // Without a code in the reply, `showMain` stays shut until a later login brings one.
        isInit = false;
        return;
    }
    luckycode = reply["lucky_code"].asText();
    social_points = reply["social_points"].asInt();
    // An absent field keeps the code already known, which may have come from a push.
    if (const auto entered = reply["entered_lucky_code"].optText()) entered_lucky_code = *entered;
    // The server has paid the reward already; the coins wait for the collect, unless it was made in this run.
    if (reply.has("lucky_code_num") && !isCollected) {
        // A reward that is no amount is neither held back nor paid.
        friendsCount = replyInt(reply["lucky_code_num"], 0, Value::kLargestInt, "lucky_code_num").value_or(0);
        getSocialPoints = replyInt(reply["lucky_code_points"], 0, Value::kLargestInt, "lucky_code_points").value_or(0);
        // They are in the login's balance, so a reward above it is no amount the balance holds.
        User& user = User::getInstance();
        // Capping keeps the subtraction below from going negative: a reward of 500 with a balance
        // of 300 holds back 300 and leaves 0.
        getCoins = std::min(replyCoins(reply["lucky_code_coins"], "lucky_code_coins").value_or(0), user.coins);
        user.coins -= getCoins;
        // Replaced by a fresh holder first, so that an amount held since an earlier login is not
        // added to this one.
        heldReward_ = {};
        heldReward_.hold(getCoins);
    }
    isInit = true;
}

void LuckyCodeControl::sendLuckyCode() {
    quor::potp().send(kSubmit, Value::map({{"code", inputLuckycode}}));
}

// The answer is dropped if the player has closed the main dialog before it comes.
void LuckyCodeControl::checkSubmit(const Value& reply) {
    if (const auto main = LuckyCodeMain::open()) main->showValidity(reply["status"]);
}

// No value means no change. The points are stored even when there is no header to redraw.
void LuckyCodeControl::updateLoyaltyPoint(std::optional<int> points) {
    if (!points) return;
    social_points = *points;
    if (const auto header = quor::getHeader()) header->refreshLuckyPoints();
}

// The sum is made in 64 bits so that it cannot overflow before it is clamped. With 10 points, a
// change of -25 ends at 0.
void LuckyCodeControl::addLoyaltyPoint(std::optional<int> delta) {
    if (delta)
        updateLoyaltyPoint(
            static_cast<int>(std::clamp<std::int64_t>(std::int64_t{social_points} + *delta, 0, Value::kLargestInt)));
}

// The player's own code travels as the link's label, so `luckycode` must have been set by
// `initData` before this is used.
std::string LuckyCodeControl::inviteLink() const {
    return fmt::format("{}?label={}", config().settings["InviteTrackingLink"], luckycode);
}

std::string LuckyCodeControl::shareText() const {
    return fmt::format("Hi! Want to play amazing free slots & help me get free coins? Click this link on your mobile "
                       "{} to download & start spinning!",
                       inviteLink());
}

void LuckyCodeControl::showMain() {
    // `isReady` is asked first, so a tap fetches a missing pack even if another condition would
    // keep the dialog shut.
    if (!isReady() || isShowMain || !isInit) return;
    create<LuckyCodeMain>()->show();
}

void LuckyCodeControl::showLinkLayer() {
    // The share image is requested before the layer opens; the layer does not wait here for it to
    // arrive.
    HttpRequest::getInstance().downloadFile(kShareImageFile);
    create<LuckyCodeLink>()->show();
}

void LuckyCodeControl::showCodeLayer() {
    if (!luckycode.empty()) create<LuckyCodeCode>()->show();
}

void LuckyCodeControl::showInformationLayer() {
    create<LuckyCodeInformation>()->show();
}

// The collect dialog needs the pack's art. Without it the held coins are credited directly, so a
// missing download costs the player neither the reward nor the way into the lobby.
void LuckyCodeControl::showCollectLayer(Ref<Node> layer) {
    if (!isDownLoadRes()) {
        User::getInstance().addCoins(takeReward());
        return finishCollect(layer);
    }
    // The callback holds its own reference to `layer`, which keeps it alive until the dialog
    // finishes.
    create<LuckyCodeCollect>(call([this, layer] { finishCollect(layer); }))->show();
}

void LuckyCodeControl::finishCollect(Ref<Node> layer) {
    // Set before the lobby is entered. From then on, `initData` ignores a reward in later login
    // replies of this run.
    isCollected = true;
    LobbyControl::getInstance().onEnterLobby(layer);
}

void LuckyCodeControl::showTips(Ref<Node> parent, bool blue, bool delayed) {
    if (!parent) return;
    // The count is kept in preferences, so the limit holds across restarts. A call without a
    // parent returns earlier and uses up none of it.
    const int shown = preferences().getInt(kTipCount);
    if (shown > kMostTips) return;
    preferences().setInt(kTipCount, shown + 1);
    const auto tip = parent->add<Sprite>({.position = kTipPlace, .scale = 0.5, .z = 100},
                                         blue ? "luckycode/res/tips_lan.png" : "luckycode/res/tips_zi.png");
    tip->setOpacity(0);
    // The tip starts out transparent and fades in over a second, after two seconds of waiting if
    // `delayed`.
    tip->run(act::sequence(act::delay(delayed ? 2 : 0), act::fadeIn(1)));
    runOnTouchElsewhere(*tip, act::sequence(act::fadeOut(1), act::removeSelf()));
}

void LuckyCodeControl::onEnterLobby() {
    // Entering the lobby also serves to start a missing download; the tip then waits for a later
    // entry.
    if (!isReady()) return;
    if (const auto header = quor::getHeader(); header && header->usingNewHeader())
        showTips(header, quor::isBlueUI(), false);
}

void LuckyCodeControl::onBuyFinishShow(Node& root) {
    User& user = User::getInstance();
    // Without the pack the gained points are kept, so the badge can show them after a later
    // purchase.
    if (!isReady() || !user.social_points_delta) return;
    const auto badge = root.add<Layout>({.position = kBadgePlace, .z = 1}, "luckycode/Node.csb");
    badge->descendant<Label>("BitmapFontLabel_1")->setText(std::to_string(user.social_points_delta));
    // Cleared once shown, so that the next purchase does not show the same points again.
    user.social_points_delta = 0;
}

}
