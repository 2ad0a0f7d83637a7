/*
 * Reads the link parameter that the shell holds and turns it into one of two requests, both under
 * the same command. A parameter with the guide suffix becomes dpGuide_ and is run by parseDpGuide
 * as a free-coins offer; any other stays in params_ until checkoutReward sends it. The replies to
 * both reach oncmd, which tells them apart by the "ex" field.
 */
#include "Controllers/Settings/DeepLinkControl.h"

#include "Controllers/Lobby/LobbyControl.h"
#include "Model/StoreItems.h"
#include "UI/Lobby/LobbyScene.h"
#include "UI/Promotion/FreecoinsDialog.h"
#include "UI/Settings/CollectGiftDialog.h"
#include "UI/Settings/NoGiftRewardDialog.h"
#include "Utils/Log.h"
#include "Utils/Packs.h"
#include "Utils/Socket.h"
#include "plugins/plugin_host.h"
#include "sdk/AndroidBridge.h"
#include "sdk/PluginManager.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr std::string_view kCollectLinkCoins = "collect_fbdl_coins";
constexpr std::string_view kGuideSuffix = "quor";
constexpr std::string_view kOfferExtension = "r";
constexpr std::string_view kIosLinkKey = "deeplink_scheme";

constexpr int kFirstAndroidShell = 20160516;
constexpr int kFirstIosShell = 20160725;

constexpr int kOfferRow = 5;
constexpr double kOfferSaleRatio = 150;
constexpr int kOfferSeconds = 59;

std::optional<std::string> readAndroidLink() {
    const auto bridge = sdk::plugins().androidBridge();
    std::optional<std::string> parameter = bridge ? bridge->getUrlParameter() : std::nullopt;
    if (!parameter) log::d("getUrlParameter failed");
    return parameter;
}

// Empties the stored key after reading, so a second call finds no link. The caller has to keep the
// value, which getDeeplinkParams does in params_.
std::optional<std::string> takeIosLink() {
    const std::string parameter = preferences().getString(kIosLinkKey);
    if (parameter.empty()) return std::nullopt;
    preferences().setString(kIosLinkKey, "");
    return parameter;
}

std::optional<std::string> readLink() {
    if (plugin::isAndroid() && config().apiVersion >= kFirstAndroidShell) return readAndroidLink();
    if (plugin::isIOS() && config().apiVersion >= kFirstIosShell) return takeIosLink();
    return std::nullopt;
}

// A true result from parseDpGuide stopped the lobby entry, so the entry is run again from its
// start. dpGuideOver_ is already set by then, so the guide does not stop this pass as well.
void resumeLobbyEntry() {
    LobbyControl& lobby = LobbyControl::getInstance();
    if (lobby.ui) lobby.onEnterLobby(lobby.ui->layer());
}

}

void DeepLinkControl::init() {
    quor::potp().registerCmd(kCollectLinkCoins, call([this](const Value& reply) { oncmd(reply); }));
}

bool DeepLinkControl::isOpen() {
    if (LayoutNode::hasLayout(CollectGiftDialog::kLayout)) return true;
    quor::downloadZip("deeplink", "res/deeplink");
    return false;
}

bool DeepLinkControl::getDeeplinkParams() {
    const std::optional<std::string> parameter = readLink();
    if (!parameter) return false;
    params_ = *parameter;
    checkDpGuide();
    return true;
}

// Cuts the suffix off: "abcquor" leaves "abc" as the waiting guide. params_ is emptied so that
// checkoutReward does not send the same link as a plain one.
void DeepLinkControl::checkDpGuide() {
    if (!params_.ends_with(kGuideSuffix)) return;
    dpGuide_ = params_.substr(0, params_.size() - kGuideSuffix.size());
    params_.clear();
}

bool DeepLinkControl::parseDpGuide(std::string_view tag) {
    if (dpGuideOver_) return false;
    if (!dpGuide_) getDeeplinkParams();
    // On "initScene" the link has been read, but its guide stays waiting for a later tag.
    if (!dpGuide_ || tag == "initScene") return false;
    dpGuideOver_ = true;
    runRewardOffer(*std::exchange(dpGuide_, std::nullopt), tag == "enterLobby");
    return true;
}

void DeepLinkControl::runRewardOffer(const std::string& parameter, bool resumesLobby) {
    // Looked up once, so the coins shown in the offer and those named in the request are the same.
    const StoreItem item = quor::getSingleItem(kOfferRow, kOfferSaleRatio);
    const FreeCoins offer{.mu_price = item.price, .mu_coins = item.coins, .mu_duration = kOfferSeconds};
    const Callback<> next = call([resumesLobby] {
        if (resumesLobby) resumeLobbyEntry();
    });
    // Stored before the request goes out, because oncmd calls it when the answer arrives. A
    // refusal goes straight on to next; a grant passes next to the dialog.
    onOfferReply_ = call([offer, next](bool granted) {
        if (!granted) return next();
        create<FreecoinsDialog>(offer, next, /*forceCollect=*/true)->show();
    });
    // Awaited: the lobby entry goes on only with the answer, and one that is lost ends in a new login that goes on.
    quor::potp().request(
        kCollectLinkCoins,
        Value::map({{"quor", "True"}, {"ex", kOfferExtension}, {"fb_dl", parameter}, {"coins", item.coins}}));
}

void DeepLinkControl::checkoutReward() {
    if (bShowDialog_ || !isOpen()) return;
    // iOS hands a link over only once, so one that the check for guides has read still counts.
    if (!getDeeplinkParams() && !plugin::isIOS()) return;
    // The exchange empties params_ as it is sent, so a link kept from an earlier read is not
    // requested twice.
    if (!dpGuide_ && !params_.empty()) sendGetRewardCmd(std::exchange(params_, {}));
}

void DeepLinkControl::sendGetRewardCmd(const std::string& parameter) {
    if (parameter != "nothing") quor::potp().send(kCollectLinkCoins, Value::map({{"fb_dl", parameter}}));
}

void DeepLinkControl::oncmd(const Value& reply) {
    if (!reply) return log::d("{} came without a payload", kCollectLinkCoins);
    const bool granted = reply["canget"] == 1;
    if (reply.has("ex")) {
        // Taking the callback out of its member means that one answer continues the flow once.
        if (reply["ex"] == kOfferExtension) onOfferReply_.take()(granted);
        return;
    }
    if (!reply.has("canget")) return;

    // Nothing in this class clears the flag again, so checkoutReward returns early from here on.
    bShowDialog_ = true;
    const Coins coins = replyCoins(reply["coins"], "coins").value_or(0);
    if (!granted || coins <= 0) return create<NoGiftRewardDialog>()->show();
    // Stored before the dialog is created, so getCoins already gives this amount.
    coins_ = coins;
    create<CollectGiftDialog>()->show();
}

}
