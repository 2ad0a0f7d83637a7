// The steps that hand a part of the result to another feature.

#include "Controllers/Bonus/BonusFrame.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Progress/LevelUpControl.h"
#include "Controllers/Quests/BlastController.h"
#include "Controllers/Quests/EventControl28.h"
#include "Controllers/Stamps/StampControl.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/Footer.h"
#include "Utils/Sound.h"

namespace casino {

// Hands parts of a spin's result to level-ups, missions, the bonus game, stamps and events. A step
// takes or erases its own key and then goes on through handleResult, either at once or from a
// callback when the feature has finished. showLevelup differs: it ends the spin, after showing the
// records that saveLevelup put aside in levelup_.
void ThemeControl::saveLevelup(Value& result) {
    const Value records = result.take("levelup");
    DailyMissionControl& missions = DailyMissionControl::getInstance();
    // Mission data may sit beside the list as well as in single records, so both places are read.
    if (records["mission_status"]) missions.updateMission(records["mission_status"]);
    for (Value record : records)
        if (record["mission_status"]) missions.updateMission(record.take("mission_status"));

    LevelUpControl& levelUps = LevelUpControl::getInstance();
    // Header tips show right away and don't hold up the spin; dialogs wait in levelup_ for
    // showLevelup.
    if (levelUps.isUseHeaderTips()) {
        levelUps.showLevelUp(records, {});
        if (levelUps.canShowNewestDialog()) quor::loadMusic("pop_small", "lvup_v4/music/");
    } else {
        for (const Value& record : records)
            levelup_.push(record);
    }
    handleResult();
}

void ThemeControl::showLevelup() {
    const auto endSpin = [this] {
        on_over_this_spin();
        handleDialogCallback();
    };
    LevelUpControl& levelUps = LevelUpControl::getInstance();
    if (levelup_.empty() || levelUps.isUseHeaderTips()) return endSpin();

    // Read before auto spin is switched off, so that it can be resumed, which happens after
    // endSpin. Emptying levelup_ in the same step keeps the records from being shown again.
    const bool wasAuto = autoSpin;
    enableAuto(false);
    levelUps.setAutoSpinState(wasAuto);
    levelUps.showLevelUp(std::exchange(levelup_, Value::list()), call([this, endSpin, wasAuto] {
                             endSpin();
                             if (wasAuto) enableAuto(true);
                         }));
}

void ThemeControl::bonus_game(Value& result) {
    const Value record = result["bonus_game"];
    // Each cell's animation replaces the delay, so the last one counts: 1.5 seconds starts the
    // game after 1.7. With no duration at all it is 2.2.
    std::optional<double> delay = theme->getBonusDefineDelay();
    for (CellPos pos : Cells(specials.b.cells()))
        delay = animateItem("b", pos);
    result.set("no_payline_animate", true).erase("bonus_game");
    outAuto();

    const BonusDone done = call([this](Coins win) {
        addBonusWin(win);
        handleResult();
    });
    later(delay.value_or(2) + 0.2, call([this, record, done] { startBonusGame(*this, record, done); }));
}

// Outside free spins the bonus game has credited its win itself.
void ThemeControl::addBonusWin(Coins win) {
    if (!freewin) return;
    // The footer gets the total from before this win, so the win is added only afterwards.
    footer->setWinCoins(win, *freewin, getCurTotalBet());
    *freewin += win;
}

void ThemeControl::refreshExp(Value& result) {
    User& user = User::getInstance();
    const double local = user.exp;
    // A result without experience falls back on the local value and changes nothing. With 1200
    // here and 1150 from the server, -50 is added and the difference reported.
    const double server = result.take("experience").asDouble(local);
    if (server != local) {
        user.addExp(server - local, ExpFlight{});
        reportBug("spin", 2, roundToInt64(server), roundToInt64(local));
    }
    handleResult();
}

void ThemeControl::showGetNewStamp(Value& result) {
    // The album gets a copy with the award in it; here the key goes first, since the album may hand on at once.
    const Value award = result.clone();
    result.erase("win_slotstamp");
    StampControl& album = StampControl::getInstance();
    if (!album.isOpen()) return handleResult();

    // One record at level 10, 15, 20 and so on marks the stamp as a level-up's; levels 5 and 12
    // don't.
    StampSource source = StampSource::Spin;
    for (const Value& record : result["levelup"])
        if (const int level = record["level"].asInt(); level >= 10 && level % 5 == 0) source = StampSource::LevelUp;
    album.onSlotStampData(award, source, autoSpin, handOn());
}

void ThemeControl::handleBlast(Value& result) {
    const Value record = result.take("blast");
    BlastController& blast = BlastController::getInstance();
    // The spin waits for the feature only if it can be shown now. Otherwise the data is still
    // passed on, and the spin continues at once.
    if (blast.isBlastAvailable() && blast.isResReady() && blast.isShowThemeNode())
        return blast.setBlastData(record, true, handOn());
    blast.setBlastData(record, false);
    handleResult();
}

void ThemeControl::event_game(Value& result) {
    // The key is taken even when the event is closed, so the record is then dropped.
    const Value record = result.take("event_game");
    if (EventControl28::isOpen())
        EventControl28::getInstance().showGame(record, handOn());
    else
        handleResult();
}

}
