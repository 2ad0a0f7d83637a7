#include "Controllers/Progress/TournamentControl.h"

#include "Controllers/Progress/HousePrizeControl.h"
#include "Model/Amounts.h"
#include "Model/Numbers.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "UI/Progress/TourLayoutDialog.h"
#include "UI/Progress/TourLobbyScene.h"
#include "UI/Progress/TourPanel.h"
#include "UI/Screen.h"
#include "UI/Slot/Footer.h"
#include "Utils/Socket.h"
#include "Utils/Sound.h"
#include "dataconfig/ThemeInfo.h"
#include "engine/widgets/Button.h"

namespace casino {
namespace {

constexpr const char* kEnterCmd = "enter_tournament_theme";
constexpr const char* kStatusCmd = "tournament_status";
constexpr Vec2 kPanelPlace{0, 75};
constexpr int kCountDownTag = 7301;

double nowSeconds() {
    return static_cast<double>(unixTime());
}

}

TournamentControl::TournamentControl(Value tournamentId, Theme& machine)
    : ThemeControl(machine), tournament_id(std::move(tournamentId)) {}

void TournamentControl::runLobbyScene() {
    create<TourLobbyScene>()->run();
}

void TournamentControl::init() {
    ThemeControl::init();
    tourPanel = theme->add<TourPanel>({.position = kPanelPlace, .z = 20});
    configStarItem();
    sendInitCmd();
}

std::vector<std::string_view> TournamentControl::getCmds() const {
    std::vector<std::string_view> cmds = ThemeControl::getCmds();
    cmds.emplace_back(kEnterCmd);
    cmds.emplace_back(kStatusCmd);
    return cmds;
}

void TournamentControl::sendInitCmd() {
    quor::potp().send(kEnterCmd, Value::map({{"tournament_id", tournament_id}}));
}

void TournamentControl::registerStatusCmd() {
    quor::potp().registerCmd(kStatusCmd, call([this](const Value& data) { oncmd(kStatusCmd, data); }));
}

void TournamentControl::onExit() {
    ThemeControl::onExit();
    quor::potp().unregisterCmd(kStatusCmd);
}

void TournamentControl::setFooter(Footer& bar) {
    // The older bar shows its bet and lines buttons greyed; the newer one only ignores them.
    if (!Footer::eventPanel0OffsetY()) {
        for (const auto& [button, picture] : {std::pair{bar.betBtn, "footer/footer/bet_disable.png"},
                                              std::pair{bar.lineBtn, "footer/footer/lines_disable.png"}}) {
            if (!button) continue;
            button->setNormalPicture(picture);
            button->setPressedPicture(picture);
            button->setDisabledPicture(picture);
        }
    }
    // The bet comes with the entry reply; until then the bar shows none.
    if (!unlockBets.empty()) return ThemeControl::setFooter(bar);
    footer = bar;
    bar.enableBtns(false);
}

void TournamentControl::oncmd(std::string_view cmd, const Value& data) {
    if (cmd == kEnterCmd) return onEnterTournament(data);
    if (cmd == kStatusCmd) return tournament_status(data);
    if (cmd == "batch_spin" && data["tournament_finished"]) return onEndReport();
    ThemeControl::oncmd(cmd, data);
}

void TournamentControl::setBet(Bet perLine) {
    unlockBets = {perLine};
    bet = 1;
    if (footer) footer->setBetInfo(perLine, payline);
}

void TournamentControl::onEnterTournament(const Value& reply) {
    setBet(replyBet(reply["bet"], "the tournament's bet").value_or(Bet{}));
    ThemeControl::onEnterGame(reply);
    tournament_stars = replyCoins(reply["tournament_stars"], "tournament_stars").value_or(0);
    tourPanel->setTotalTime(reply["tournament_status"]["tournament_time_left"].asDouble());
    tournament_status(reply["tournament_status"]);
    tourPanel->setSelfStars(tournament_stars);
}

void TournamentControl::tournament_status(const Value& block) {
    status = block;
    tourPanel->setData(block);
    startTime = nowSeconds();
    tournament_time_left = block["tournament_time_left"].asDouble();
    tourPanel->stopActionsByTag(kCountDownTag);
    tourPanel->run(act::forever(act::delay(1), call([this] { countDown(); })), kCountDownTag);
}

void TournamentControl::countDown() {
    const double left = tournament_time_left - (nowSeconds() - startTime.value_or(nowSeconds()));
    if (left > 0) {
        tourPanel->updateTimeLabel(left);
    } else if (spinning) {
        tourPanel->updateTimeLabel(0);
    } else {
        tourPanel->stopActionsByTag(kCountDownTag);
        endTournament();
    }
    if (!showPanel && !tourPanel->isVisible()) {
        tourPanel->switchClicked();
        showPanel = true;
    }
}

bool TournamentControl::checkFinish() {
    if (!startTime) return false;
    if (tournament_time_left - (nowSeconds() - *startTime) > 0) return false;
    endTournament();
    return true;
}

void TournamentControl::spin() {
    if (isOver || checkFinish()) return;
    ThemeControl::spin();
}

void TournamentControl::setNextSpin(const Value&) {
    if (isOver || checkFinish()) return;
    ThemeControl::setNextSpin();
}

// The server has closed the tournament: the spin under way shows chance symbols and pays nothing.
void TournamentControl::onEndReport() {
    if (spinning && !rets) setStopRet();
    endTournament();
}

void TournamentControl::setStopRet() {
    Value columns = Value::list();
    for (int reel : range(1, theme->col)) {
        Value column = Value::list();
        for (Symbol key : theme->getFrames(reel, theme->row))
            column.push(key.toValue());
        columns.push(column);
    }
    cleanCacheSpins();
    toStop(Value::map({{"theme_id", theme->themeid}, {"item_list", columns}}));
    fastStop();
}

void TournamentControl::endTournament() {
    if (std::exchange(isOver, true)) return;
    // A house prize that waits to be collected is collected first: the notice leads out of the machine.
    HousePrizeControl::getInstance().whenCollected(call([this] { showEndNotice(); }));
}

void TournamentControl::showEndNotice() {
    if (autoSpin) enableAuto(false);
    const std::string note =
        freespin > 0 ? fmt::format("\nYou still have {} free spins to use in the next tournament.", freespin) : "";
    const std::string name = quor::getThemeNameByID(theme->themeid).value_or("This");
    const Owned<TourLayoutDialog> dialog = create<TourLayoutDialog>();
    wellDone = dialog.ref();
    dialog->show({.wellDone = true,
                  .txt = name + " Tournament has ended.\nYour final rank and winnings will be updated shortly. "
                                "Please be patient!",
                  .note = note,
                  .event = call([] {
                      // Should the machine go away under a reward still shown, the server has paid it.
                      HousePrizeControl::getInstance().settleReward();
                      quor::stopBackgroundMusic();
                      quor::stopMusic();
                      runLobbyScene();
                  })});
}

}
