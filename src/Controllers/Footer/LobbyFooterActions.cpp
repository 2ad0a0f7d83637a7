// What LobbyFooterControl does when the player collects a bonus or taps a button of the footer.

#include "Commands.h"
#include "Controllers/Analytics/AddLogControl.h"
#include "Controllers/Footer/LobbyFooterControl.h"
#include "Controllers/Footer/PayWheelControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Header/HeaderControl.h"
#include "Controllers/Lobby/LobbyThemeControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Login/ServerReach.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Progress/TournamentControl.h"
#include "Controllers/Social/GiftControl.h"
#include "Controllers/Social/LeaderboardControl.h"
#include "Controllers/Stamps/StampControl.h"
#include "Controllers/Store/StoreControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Dialog/Instruction.h"
#include "UI/Footer/LobbyFooter.h"
#include "UI/Footer/MegaBonusDialog.h"
#include "UI/Header/Header.h"
#include "UI/Progress/DailyMissionDialog.h"
#include "UI/Promotion/TopOffDialog.h"
#include "UI/Screen.h"
#include "UI/Store/StoreScreen.h"
#include "Utils/Socket.h"
#include "dataconfig/Economy.h"
#include "plugins/Splunk.h"

namespace casino {
namespace {

// Where the coins of a collected footer bonus start; flyBonus adds winFixX to x.
constexpr Vec2 kBonusPlace{400, 60};
constexpr int kAboveGuideZ = 99'999;

/// Shows the arrival of coins that are in the balance already. Gives the seconds of their flight.
double flyPaidCoins(Vec2 from, Coins amount, Ref<Node> parent) {
    const User& user = User::getInstance();
    const Ref<Header>& header = HeaderControl::getInstance().header;
    if (!header) return 0;
    // The balance holds the amount by now, so the count starts below it: with 1,500 coins after a
    // payment of 500, coinsBefore is 1,000. A caller has to add the coins first, or the count
    // would start too low.
    return header->flyCoins({.from = from, .coinsBefore = user.coins - amount, .amount = amount, .parent = parent});
}

void logCollected(Coins amount) {
    const std::string text = std::to_string(amount);
    LoginControl::getInstance().addLog("K0W", text);
    AddLogControl::getInstance().addLog(
        {{LogTarget::Mixpanel, "10CLICK_COLLECT"}, {LogTarget::Facebook, "Collect Hourly Bonus"}},
        Value::map({{"sp_bonus", text}, {"COINS", amount}}));
}

bool offersTopOff() {
    return economy().PROMOTION_LOGIC_VERSION != 2 && User::getInstance().exp > 0 && !edition().AUSTRILIA_SWITCH &&
           !quor::isReveVir();
}

}

void LobbyFooterControl::collectBonus() {
    // A login on its way also brings lobby data that offers the bonus again.
    // One whose answer was lost may have been paid on both sides already.
    if (!ui || !canReachServer() || isCollectUnanswered()) return;
    // With the wheel open and the mega bonus next, no coins are added here; only the wheel's info
    // is requested. Either branch keeps its request number, which oncmd clears on the collect's
    // answer or on lobby data asked for later.
    if (PayWheelControl::isOpen() && isMegaBonusNext())
        unansweredCollect_ = PayWheelControl::getInstance().requestInfo();
    else if (specialBonus)
        unansweredCollect_ = collectRegularBonus();
    ui->setBonusTouchable(false);
}

// Pays before the server answers and returns the request number by which a refusal is matched.
// Needs ui and specialBonus set, as collectBonus has checked.
std::uint64_t LobbyFooterControl::collectRegularBonus() {
    ui->collectSpecialState = true;
    // The extra last shown in the footer goes first, so the player gets the figure on the screen,
    // and the server is sent the same one. It has to be read before dropEarlyBird, which clears
    // both sources.
    const Coins extra = earlierEarlyBirdBonus_.value_or(getCurrentEarlyBirdBonus());
    const std::uint64_t request =
        quor::potp().request(COLLECT_SPECIAL_BONUS, Value::map({{"special_early_bird_bonus", extra}}));
    dropEarlyBird();

    const Coins amount = *specialBonus + extra;
    // A bonus of 1,000 with an extra of 90 adds 1,090 now, while the header's count waits for the
    // flight. The same sum is noted as paid ahead, for takeBackIfRefused to undo.
    User::getInstance().addCoins(amount, ShowCoins::Later);
    User::getInstance().notePaidAhead(amount);
    // An answer to this request that brings a wait and the same count means that the server did
    // not pay. Without a known count there is no record to compare, and nothing is taken back.
    if (specialBonusCount_) regularCollect_ = RegularCollect{.request = request, .count = *specialBonusCount_};
    logCollected(amount);
    const double hopTime = ui->stopJumpingCoins();
    // chooseFollowUp runs at the tap, as the capture is built; only the callback it returns waits
    // for the flight.
    ui->after(hopTime, call([this, amount, hopTime, request, followUp = chooseFollowUp()] {
                  // A refusal can arrive while the coins still hop. Then no coins fly, but the
                  // follow-up still runs.
                  const bool refused = refusedCollect_ == request;
                  const double flight = flyBonus(refused ? 0 : amount, hopTime, followUp);
                  // Lets a refusal that comes during the flight wait for the landing. The request
                  // is compared because the record may be gone by now or belong to a later
                  // collect.
                  if (!refused && regularCollect_ && regularCollect_->request == request)
                      regularCollect_->landsAt = preciseTime() + flight;
              }));
    return request;
}

// Also dismisses the welcome's pointer, so a second call for the same collect could choose
// differently. An empty callback means that nothing follows.
Callback<> LobbyFooterControl::chooseFollowUp() {
    // The welcome's pointer is left to the guide only where the guide's own bonus step shows; before that step has
    // begun (a first login that is not offered a connect) it would point at the spent bonus for good.
    const bool guideTakesPointer = GuideControl::getInstance().isShowing(GuideType::LobbyFooterBonus);
    if (!guideTakesPointer && Instruction::instance()) {
        Instruction::dismiss();
        Splunk::checkLoading(Splunk::Loading::click_lobby_bonus);
        // A family without a first machine has 0 here, and nothing to download for it.
        return call([] {
            LobbyThemeControl& themes = LobbyThemeControl::getInstance();
            if (themes.getThemeData(edition().FIRST_THEME)) themes.openTheme(edition().FIRST_THEME);
        });
    }
    if (offersTopOff()) return call([] { create<TopOffDialog>()->show(); });
    return {};
}

double LobbyFooterControl::flyBonus(Coins amount, double hopTime, Callback<> followUp) {
    double flight = 0;
    if (amount > 0) {
        Ref<Node> carrier;
        if (GuideControl::isOpen() && !GuideControl::getInstance().isOverGuide(GuideType::LobbyFooterBonus))
            carrier = quor::scene()->add<Node>({.z = kAboveGuideZ});
        flight = flyPaidCoins(kBonusPlace + Vec2{quor::winFixX(), 0}, amount, carrier);
    }
    const double time = hopTime + flight;
    // A point in time, not a length: handleBonus subtracts the present and puts its loadUI off by
    // the rest. With a hop of 0.5 and a flight of 1.5 seconds, that is 1.8 seconds from now, and
    // the follow-up runs after 2.3.
    refreshBonusTimeDelay_ = preciseTime() + time - 0.2;
    if (followUp) TimerCallFunc::getInstance().addCallFunc(followUp, time + 0.3);
    return flight;
}

void LobbyFooterControl::collectDailyBonus(const DailyBonus& bonus) {
    quor::potp().send(COLLECT_DAILY_BONUS, Value::map());
    // The collect is sent in any case, but only a payment in progress is tracked. Past this line
    // dailyBonusPayment_ holds a value.
    if (!isPayingDailyBonus()) return;
    dailyBonusPayment_->isCollecting = true;
    dailyBonusPayment_->session = User::getInstance().session;
    // settleDailyBonusCollect trusts only replies to requests later than this mark, and compares
    // their offer with the bonus kept below to tell whether the server took the collect.
    dailyBonusPayment_->collectAfter = User::collectMark();
    dailyBonusPayment_->bonus = bonus;
}

void LobbyFooterControl::showMegaBonus(int multiple) {
    // One dialog at a time. onExtraMegaBonus removes an open one before it calls this, since its
    // boxes hold the old multiple.
    if (megaBonusDialog_) return;
    const Owned<MegaBonusDialog> dialog = create<MegaBonusDialog>(*this, multiple);
    megaBonusDialog_ = dialog;
    dialog->show();
}

void LobbyFooterControl::showMegaBonusSubmitDialog() {
    // Emptied before paying, so a second call finds no bonus and adds nothing.
    const std::optional<ExtraMegaBonus> bonus = std::exchange(extraMegaBonusData, std::nullopt);
    if (!bonus) return;
    User::getInstance().addCoins(bonus->totalBonus, ShowCoins::Later);
    create<MegaBonusSubmitDialog>(*this, *bonus)->show();
    quor::playMusic("game7");
}

void LobbyFooterControl::collectMegaBonus(const Node& button, const ExtraMegaBonus& bonus) {
    // showMegaBonusSubmitDialog has added the total already, as flyPaidCoins requires.
    flyPaidCoins(button.worldPosition(), bonus.totalBonus, quor::scene());
    // Paid as the dialog came; the server pays as the collect reaches it.
    User::getInstance().collectPaidAhead(COLLECT_EXTRA_MEGA_BONUS, Value::map(), bonus.totalBonus);
}

void LobbyFooterControl::gift() {
    quor::playClickSound();
    GiftControl::getInstance().show();
}

void LobbyFooterControl::stamp() {
    StampControl::getInstance().show(StampControl::OpenWay::LOBBY_FOOTER);
}

void LobbyFooterControl::mission() {
    quor::playClickSound();
    DailyMissionControl& missions = DailyMissionControl::getInstance();
    // The click is heard even where the missions are not ready or the level is too low; the tap
    // then ends here.
    if (!missions.isReady() || !missions.isReachLevelLimit()) return;
    create<DailyMissionDialog>()->show();
    Splunk::send(Value::map({{"dt", 1}}));
}

void LobbyFooterControl::leaderboard() {
    quor::playClickSound();
    LeaderboardControl::getInstance().show();
    LoginControl::getInstance().addLog("K0A");
}

void LobbyFooterControl::tournament() {
    quor::playClickSound();
    // The same button opens gifts in game 4, the tournament in game 1 and the store in the others.
    if (edition().GAME_ID == 4) return GiftControl::getInstance().show();
    if (edition().GAME_ID == 1) {
        quor::stopBackgroundMusic();
        return TournamentControl::runLobbyScene();
    }
    StoreControl& store = StoreControl::getInstance();
    // Set before the dialog is requested, which may also give none.
    store.storelocation = "lobbyfooter";
    if (const auto dialog = store.getStoreDialog()) dialog->show();
}

}
