/*
 * Brings the player into the lobby and runs the dialogs that greet them there. `initScene` starts
 * the scene, `loadUI` starts `beginEntry` by timer, `onEnterLobby` sets up the features and queues
 * the sales, and `finishEntry` starts the dialogs. These come one at a time: `showDialog` gives
 * each a continuation that calls `showDialog` again. `step_` numbers the pumps, so that a late
 * hand-on from an old step is recognised, and `fromScene` decides which parts a return from a
 * machine leaves out.
 */
#include "Controllers/Lobby/LobbyControl.h"

#include "Config.h"
#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Events/EventIconControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Footer/PayWheelControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Lobby/LobbyPrompts.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Login/SceneControl.h"
#include "Controllers/Promotion/PromotionControl.h"
#include "Controllers/Promotion/PromotionControl_v2.h"
#include "Controllers/Promotion/SaleControl.h"
#include "Controllers/Quests/EventControl27.h"
#include "Controllers/Settings/DeepLinkControl.h"
#include "Controllers/Settings/FCMControl.h"
#include "Controllers/Social/LuckyCodeControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/StampMeControl.h"
#include "Controllers/Vip/VIPControl.h"
#include "Edition.h"
#include "HotUpdate.h"
#include "Model/User.h"
#include "UI/Footer/FirstGenDailyBonus.h"
#include "UI/Footer/LobbyFooter.h"
#include "UI/Header/Header.h"
#include "UI/Lobby/LobbyScene.h"
#include "UI/Promotion/LobbyPromotionDialog.h"
#include "UI/Promotion/SaleDialog.h"
#include "Utils/Packs.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Sound.h"
#include "dataconfig/Economy.h"
#include "engine/audio/Audio.h"
#include "plugins/Facebook.h"
#include "plugins/Mixpanel.h"
#include "plugins/store/Payssion.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

#include <memory>

namespace casino {
namespace {

namespace priority {
constexpr int kFirstPurchase = 6;
constexpr int kQuor1Promotion = 8;
constexpr int kLoginPromotion = 10;
}

constexpr double kEntryDelay = 0.05;
constexpr double kFooterEntranceDelay = 0.1;
constexpr double kPumpDelay = 0.1;
constexpr double kSaleDelay = 0.3;
constexpr double kDailyBonusDelay = 0.5;

// The marker is a file inside the pack; its presence stands for the whole pack, so a new marker
// name fetches the pack again.
void fetchUnless(std::string_view marker, const std::string& pack) {
    if (!files().exists(fmt::format("{}/{}", pack, marker))) quor::downloadZip(pack, "res/" + pack);
}

bool usesTimedOffers() {
    return economy().PROMOTION_LOGIC_VERSION == 2;
}

bool offersLoginSales() {
    return !usesTimedOffers() && !edition().migration && !quor::isReveVir();
}

/// Shared by the copies of a step's continuation: when the last of them goes uncalled, the step has ended unseen.
class DroppedStep {
public:
    explicit DroppedStep(Callback<> handOn) : handOn_(std::move(handOn)) {}
    DroppedStep(const DroppedStep&) = delete;
    DroppedStep& operator=(const DroppedStep&) = delete;
    // This also runs with an empty callback, after `called` or for a step that does not hand on,
    // so it relies on a call of an empty `Callback` doing nothing.
    ~DroppedStep() { handOn_(); }

    void called() { handOn_ = {}; }

private:
    Callback<> handOn_;
};

}

void LobbyControl::initPotpCmd() {
    quor::potp().registerCmd(ENTER_LOBBY, call([this](const Value& reply) { onLobbyData(reply); }));
    quor::potp().registerCmd(LOBBY_GAME_CONFIRM, call([] { LobbyThemeControl::getInstance().dealRecLobbyGameData(); }));
}

void LobbyControl::sendcmd() {
    quor::potp().request(ENTER_LOBBY, Value::map());
    Mixpanel::getInstance().addLoginMixPanelLog("LOBBY_REQ");
}

void LobbyControl::onLobbyData(const Value& reply) {
    LobbyThemeControl& catalogue = LobbyThemeControl::getInstance();
    // The catalogue has to take in the reply first, because its theme lists are read from it a few
    // lines below.
    catalogue.oncmd(ENTER_LOBBY, reply);
    LobbyFooterControl::getInstance().oncmd(ENTER_LOBBY, reply);
    Mixpanel::getInstance().addLoginMixPanelLog("LOBBY_REC");
    LoginControl::getInstance().onLoginData(catalogue.displayedIds(), catalogue.commingThemeIDS);
    questMaitenance = reply["is_quest_maitenance"] == 1;
}

void LobbyControl::initScene(std::string_view leaving) {
    audio().stopMusic();
    audio().stopAllEffects();
    // A deep link that takes over here leaves `fromScene` as it was and starts no lobby, though
    // the sound has already stopped.
    if (DeepLinkControl::getInstance().parseDpGuide("initScene")) return;

    fromScene = leaving;
    VIPControl& vip = VIPControl::getInstance();
    // A machine entered from the VIP room leads back to that room instead of the lobby. The flag
    // is cleared first, so it works for one return.
    if (fromScene == SCENE_NAME::PLAY && vip.isFromeVipScene()) {
        vip.resetVipSceneFlag();
        vip.showVipUI();
    } else {
        create<LobbyScene>()->run();
    }
    // The exchange runs only for an entry from that login, so other entries do not use up the one
    // log record.
    if (fromScene == SCENE_NAME::FACEBOOK_LOGIN && std::exchange(firstEnterLobby_, false)) addFirstEnterLobbyLog();

    fetchUnless("version_2.png", "connectlost");
    fetchUnless("version2.png", "exit");
}

void LobbyControl::addFirstEnterLobbyLog() const {
    // User 42 is logged as 100000042, and a user without an id as the base alone.
    constexpr std::int64_t kPlayerIdBase = 100'000'000;
    Facebook& social = Facebook::getInstance();
    const bool connected = social.isLoggedIn();
    LoginControl::getInstance().addLog(
        "K14", Value::map({{"type", connected ? "1" : "0"},
                           {"account", connected ? social.getUserID() : "0"},
                           {"playerid", User::getInstance().user_id.value_or(0) + kPlayerIdBase}}));
}

bool LobbyControl::isBackFromPlay() const {
    return fromScene == SCENE_NAME::PLAY || fromScene == SCENE_NAME::TOUR_LOBBY;
}

void LobbyControl::loadUI(LobbyScene& scene) {
    ui = scene;
    LobbyThemeControl::getInstance().loadUI();
    TimerCallFunc::getInstance().addCallFunc(call([this] { beginEntry(); }), kEntryDelay);
}

void LobbyControl::beginEntry() {
    HeaderControl::getInstance().header->enterLobby();
    LobbyFooterControl& footer = LobbyFooterControl::getInstance();
    footer.loadUI();
    if (const Ref<LobbyFooter> view = footer.ui)
        TimerCallFunc::getInstance().addCallFunc(view->call([view] { view->showEnterAnimation(); }),
                                                 kFooterEntranceDelay);

    onEnterLobby(ui->layer());
    // At every entry, so that the machines of the levels gained in a machine are fetched as well.
    LobbyThemeControl::getInstance().queueNextUnlocks();
    if (isBackFromPlay())
        onBackFromPlay();
    else
        quor::potp().send("fb_fan_coins_available", Value::map());
}

void LobbyControl::onBackFromPlay() const {
    quor::playBackgroundMusic();
    EventControl27& quest = EventControl27::getInstance();
    if (quest.isOpen() && quest.ignorePopLayer()) return;

    User::getInstance().checkShowTournament();
    LobbyThemeControl::getInstance().reCheckDownLobbyIcon();
    if (fromScene == SCENE_NAME::PLAY) lobby_prompts::offerAdvertisement();
    fetchUnless("MainScene.csb", "finishbuydialog");
}

void LobbyControl::onEnterLobby(Ref<Node> layer) {
    User& user = User::getInstance();
    user.neverEnterLobby = false;
    user.loginPayFunc();
    // A machine of the VIP room that ended in a login leads no later machine back to the room.
    VIPControl::getInstance().resetVipSceneFlag();
    // When another flow takes the entry over, everything below is left out, including the timer
    // that starts the dialogs.
    if (!layer || handEntryOver(layer)) return;

    lobby_prompts::showFbConnect();
    if (user.tryTriggerHappyHour(user.firstLogin)) lobby_prompts::showSaleIcon();
    lobby_prompts::showFacebookLikeDialog();
    addFirstPurchaseDialog();
    addLoginPromotionDialog();

    if (const Ref<LobbyFooter> footer = LobbyFooterControl::getInstance().ui) footer->freshVipLabel();
    EventIconControl::getInstance().onEnterLobby();
    EventControl::getInstance().onEnterLobby();
    DeepLinkControl::getInstance().checkoutReward();
    showTimedSale(layer);
    PayWheelControl::getInstance().onEnterLobby();
    StampControl::getInstance().onEnterLobby();
    if (GuideControl& guide = GuideControl::getInstance(); guide.isOpen()) guide.notify(GuideMsg::EnterLobby);
    LuckyCodeControl::getInstance().onEnterLobby();
    lobby_prompts::showOneRequest();
    if (!config().PayssionAPIKey.empty()) Payssion::getInstance().queryPurchases();

    const bool isNewPlayer = lobby_prompts::welcomeNewPlayer();
    // The timer sits on the layer, not on this controller, so a lobby left within a tenth of a
    // second does not start its dialogs.
    layer->after(kPumpDelay, call([this, isNewPlayer] { finishEntry(isNewPlayer); }));
}

bool LobbyControl::handEntryOver(Ref<Node> layer) {
    if (DeepLinkControl::getInstance().parseDpGuide("enterLobby")) return true;

    if (FCMControl& push = FCMControl::getInstance(); push.isFindKey(FCM_KEYS::Day3Bonus)) {
        // The entry is run again from the top once the bonus has been dealt with, so the lines
        // before this check are run twice.
        push.dealKey(FCM_KEYS::Day3Bonus, call([this, layer] { onEnterLobby(layer); }));
        return true;
    }
    if (LuckyCodeControl& codes = LuckyCodeControl::getInstance(); codes.friendsCount && !codes.isCollected) {
        codes.showCollectLayer(layer);
        return true;
    }
    return false;
}

void LobbyControl::showTimedSale(Ref<Node> layer) const {
    if (!usesTimedOffers()) return PromotionControl::getInstance().showLobbyTimeUI(*layer);
    PromotionControl_v2& offers = PromotionControl_v2::getInstance();
    // Only a return from play skips this. A return from the tournament lobby does not, although
    // `isBackFromPlay` treats the two alike.
    if (fromScene != SCENE_NAME::PLAY) offers.commonLogic(true);
    offers.addTimerUI();
}

void LobbyControl::finishEntry(bool isNewPlayer) {
    // Read and cleared at each entry that gets here. It is set when a dialog was lost with its
    // scene, and lets the queue go on even after a return from play, where dialogs are otherwise
    // left out. A new player still gets none.
    const bool resumes = std::exchange(handOnAtEntry_, false);
    if ((!isBackFromPlay() || resumes) && !isNewPlayer) {
        isTryShowEventStart_ = false;
        showDialog();
        if (quor::isInLobby()) quor::playBackgroundMusic();
    }
    checkScriptCode();
    LoginControl::getInstance().downloadLobbyFile();
}

void LobbyControl::onExit() {
    ui.reset();
    EventControl::getInstance().onExitLobby();
    EventIconControl::getInstance().onExitLobby();
    StampMeControl::getInstance().onExitLobby();
    StampControl::getInstance().onExitLobby();
}

void LobbyControl::showDialog(bool force) {
    // Makes any hand-on from an earlier step out of date, so one step cannot lead to two pumps.
    ++step_;
    LobbyFooterControl& footer = LobbyFooterControl::getInstance();
    if (footer.extraMegaBonusData) footer.showMegaBonus(footer.extraMegaBonusData->multiple);
    // A player without experience gets no dialogs, and the queue stays as it is for a later pump.
    if (User::getInstance().exp == 0) return quor::playBackgroundMusic();
    if (footer.dailyBonusData) return showDailyBonus();

    if (!isTryShowEventStart_) {
        // If no event dialog opens, the unused continuation is dropped and schedules a hand-on.
        // Say this pump is step 5: the continuation is step 6, and the increment below makes it 7,
        // so the hand-on finds 6 out of date and the queue is not pumped twice.
        if (EventControl::getInstance().tryShowEventStart(nextStep())) {
            isTryShowEventStart_ = true;
            return;
        }
        // No event dialog took the continuation.
        ++step_;
    }
    const PopUpQueue::Taken taken = popCallList_.take(force);
    // An entry with a negative priority that vanishes without calling back stops the chain. An
    // empty queue ends it as well, as nothing is left to call `showDialog`.
    if (taken.popUp) taken.popUp(nextStep(taken.priority >= 0));
}

Callback<> LobbyControl::nextStep(bool handsOnWhenDropped) {
    // Made in both cases, so `step_` moves on even for a step that will not hand on.
    Callback<> ifDropped = handOnWhenDropped();
    const auto dropped = std::make_shared<DroppedStep>(handsOnWhenDropped ? std::move(ifDropped) : Callback<>());
    return call([this, dropped] {
        // Disarmed before the next pump; otherwise the end of the last copy would schedule another
        // one.
        dropped->called();
        showDialog();
    });
}

Callback<> LobbyControl::handOnWhenDropped() {
    return call([this, step = ++step_] { handOnDropped(step); });
}

void LobbyControl::handOnDropped(int step) {
    // Not from within the destruction of the step's dialog; and a pump since then has gone on already.
    quor::laterCall(0, call([this, step] {
                        // If step 6 was dropped but `step_` is 7 by now, a later pump has taken
                        // over and this one gives way.
                        if (step != step_) return;
                        // `onExit` empties `ui`, so a dialog that went down with the lobby leaves
                        // a note for `finishEntry` at the next entry instead of opening one
                        // without a scene.
                        if (ui)
                            showDialog();
                        else
                            handOnAtEntry_ = true;
                    }));
}

void LobbyControl::showDailyBonus() {
    using enum DailyBonusDialog::Look;
    LobbyFooterControl& footer = LobbyFooterControl::getInstance();
    // Needs the data to be present, which `showDialog` has checked. Taking it out keeps the next
    // pump from showing the same bonus again.
    const auto bonus = *std::exchange(footer.dailyBonusData, std::nullopt);
    const bool hasWheel = files().exists("dailybonus/version_2.png");
    if (!hasWheel && files().exists("daliyBonus_2/process.csb")) {
        create<DailyBonusProcess>(bonus)->addToScene();
    } else if (!hasWheel) {
        // With neither pack at hand both are fetched for another time, and the classic dialog
        // serves for now. The wheel is used only if its pack was there before.
        quor::downloadZip("daliyBonus_2", "res/daliyBonus_2");
        quor::downloadZip("dailybonus", "res/dailybonus");
    }

    Owned<DailyBonusDialog> dialog = DailyBonusDialog::make(hasWheel ? Wheel : Classic, footer, bonus);
    LobbyPromotionDialog::cleanLoginShowCnt();
    preferences().setBool("has_never_daily_bonus", false);
    // The dialog pumps the queue itself once it closes; a scene that goes first takes the timer with it.
    TimerCallFunc::getInstance().addCallFunc(
        call([held = std::move(dialog), dropped = std::make_shared<DroppedStep>(handOnWhenDropped())] {
            // From here on the dialog does the pumping, so the hand-on must be off before it
            // shows. Up to this point, losing the timer hands on.
            dropped->called();
            held->show();
        }),
        kDailyBonusDelay);
}

// When the player has no sale, `getSaleDialog` pumps the queue itself. These two entries then must not hand on as well.

void LobbyControl::addFirstPurchaseDialog() {
    if (!offersLoginSales()) return;
    const auto show = [this](Callback<> next) {
        if (auto dialog = SaleControl::getInstance().getSaleDialog({})) showSale(std::move(dialog), next);
    };
    insertLoginPopDialog(call(show), priority::kFirstPurchase);
}

void LobbyControl::addLoginPromotionDialog() {
    if (!offersLoginSales()) return;
    const auto show = [this](Callback<> next) {
        PromotionControl& promotions = PromotionControl::getInstance();
        if (promotions.getLoginPromotionStatus()) return next();
        Owned<SaleDialog> dialog = SaleControl::getInstance().getSaleDialog({.tryPromotion = true});
        const bool offered = static_cast<bool>(dialog);
        if (offered) showSale(std::move(dialog), next);
        // Set whether or not a dialog came up, so the promotion is tried once and later entries in
        // the queue go straight to `next`.
        promotions.setLoginPromotionStatus(true);
        // While the holiday sales hold the other offers back, `getSaleDialog` gives up without handing on.
        if (!offered && edition().AUSTRILIA_SWITCH) next();
    };
    insertLoginPopDialog(call(show), priority::kLoginPromotion);
}

void LobbyControl::addQuor1PromotionDialog() {
    const auto show = [this](Callback<> next) {
        if (auto dialog = LobbyPromotionDialog::tryShow(LobbyPromotionDialog::Kind::quor1))
            return showSale(std::move(dialog), next);
        // Nothing else pumps the queue when this dialog is not offered, so it has to be done here.
        next();
    };
    insertLoginPopDialog(call(show), priority::kQuor1Promotion);
}

void LobbyControl::showSale(Owned<SaleDialog> dialog, Callback<> next) {
    dialog->event = std::move(next);
    // Until it fires, the timer's callback owns the dialog, and through it the continuation. If
    // the timer is dropped, both go, and the step counts as dropped.
    TimerCallFunc::getInstance().addCallFunc(call([held = std::move(dialog)] { held->show(); }), kSaleDelay);
}

void LobbyControl::unlockTheme(int themeId) {
    LobbyThemeControl::getInstance().unlockTheme(themeId);
}

void LobbyControl::unlockThemeStar(int themeId, int stars) {
    // Stars of a VIP theme are kept by `VIPControl`, so the two kinds must not be mixed.
    if (VIPControl& vip = VIPControl::getInstance(); vip.isVipThemeId(themeId))
        vip.unlockThemeStar(themeId, stars);
    else
        LobbyThemeControl::getInstance().unlockThemeStar(themeId, stars);
}

void LobbyControl::setSpecialBaseBonus(std::optional<Coins> amount) {
    LobbyFooterControl::getInstance().setSpecialBaseBonus(amount);
}

}
