// The result pipeline: its order, the end of a spin, and what waits for that end.

#include "Controllers/Events/EventControl.h"
#include "Controllers/Guide/GuideControl.h"
#include "Controllers/Piggy/ZuduzControl.h"
#include "Controllers/Progress/DailyMissionControl.h"
#include "Controllers/Progress/HousePrizeControl.h"
#include "Controllers/Quests/EventControl27.h"
#include "Controllers/Quests/EventControl29.h"
#include "Controllers/Slot/JackpotControl.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideWidgets.h"
#include "UI/Slot/Star.h"

namespace casino {

// Lists the steps in the order handleResult() tries them. An entry with a key alone is answered by
// the machine through findStep(), and is passed over if the machine has no such step.
std::vector<ResultStep> ThemeControl::getHandleProcess() {
    const auto own = [this](std::string_view key, void (ThemeControl::*handler)(Value&)) {
        return ResultStep{key, call([this, handler](Value& result) { (this->*handler)(result); })};
    };
    // A step that only passes its record on.
    const auto brief = [this](std::string_view key, Callback<void(const Value&)> use = {}) {
        // Taking the key out is what lets the next pass get beyond this step; left in the result,
        // it would be found again without end.
        return ResultStep{key, call([this, key, use](Value& result) {
                              use(result.take(key));
                              handleResult();
                          })};
    };
    const auto syncJackpotCoins = [this](const Value& pool) {
        JackpotControl::getInstance().syncCoins(theme->themeid, pool.asInt64(), true);
    };
    const auto handleEvent = [this](const Value& records) {
        EventControl::getInstance().handleSpinEvent(*this, records);
    };
    const auto super_stars = [this](const Value& record) {
        if (theme->star) theme->star->setMaxWin(record["total_win"].asInt64());
        User::getInstance().refreshVip(record);
    };
    const auto updateMission = [this](const Value& status) {
        DailyMissionControl::getInstance().updateMission(status);
        rets["levelup"].erase("mission_status");
    };

    // The order carries meaning. The big wins stand before 5ofakind so that they can drop it, and
    // free_spins has to stand last: an award leads to the next spin instead of handing on, so a
    // step after it would be lost.
    return {
        own("blast", &ThemeControl::handleBlast),
        own("control_add_delay", &ThemeControl::control_add_delay),
        brief("jackpot_total_coins", call(syncJackpotCoins)),
        {"theme_jackpot_coins"},
        {"theme_deal_delay"},
        {"theme_deal_show"},
        {"theme_tiger_king_extra_item_list"},
        {"theme_gorilla_wild_list"},
        {"theme_buffalo_item_list_2"},
        {"theme_knight_changer"},
        {"theme_egypt_respin"},
        {"theme_egypt_wild_multiple"},
        {"theme_vikings_win_multiple"},
        {"theme_win_multiple"},
        {"theme_farm_ship_reel"},
        {"symbol_update_to_wild"},
        {"spin_respin_list"},
        {"self_jackpot_item"},
        {"setWinCoins"},
        {"play_win_notify", call([this](Value& result) { playWinNotify(result); })},
        {"after_notify_deal_show"},
        brief("event_list", call(handleEvent)),
        {"out_of_coins", call([this] { out_of_coins(); })},
        {"theme_troy_scatter_count"},
        own("diamond_exp", &ThemeControl::diamond_exp),
        brief("super_stars", call(super_stars)),
        own("mega_win", &ThemeControl::mega_win),
        own("big_win", &ThemeControl::big_win),
        own("5ofakind", &ThemeControl::fiveofakind),
        {"theme_deal_delay_after_win"},
        own("hp_data", &ThemeControl::updateHousePrizeUI),
        {"jackpot_game"},
        {"jackpot_deal_show"},
        own("jackpot_win", &ThemeControl::winJackpot),
        brief("challenge"),
        brief("new_challenge"),
        brief("task_complete"),
        own("win_slotstamp", &ThemeControl::showGetNewStamp),
        brief("mission_status", call(updateMission)),
        own("levelup", &ThemeControl::saveLevelup),
        {"bonus_game_ready"},
        own("bonus_game", &ThemeControl::bonus_game),
        {"theme_bonus_game"},
        {"after_bonus_game"},
        own("event_game", &ThemeControl::event_game),
        own("experience", &ThemeControl::refreshExp),
        {"theme_kitty_free_spin_game"},
        {"theme_zerez_free_spin_game"},
        {"theme_haunted_night_free_spin_game"},
        {"theme_farm_free_spin_game"},
        {"theme_carnival_free_spin_game"},
        {"theme_jackpot_symbol_count"},
        {"theme_jackpot_pool"},
        {"theme_free_spin_game"},
        {"free_spins_game"},
        own("theme_leaderboard", &ThemeControl::updateThemeRankUI),
        own("free_spins", &ThemeControl::free_spins),
    };
}

Callback<> ThemeControl::handOn() {
    return call([this] { handleResult(); });
}

// Each pass starts at the top, runs the first step whose key is in the result and returns. A step
// that hands on removes its key and calls back here, at once or after its animation. With
// mega_win, 5ofakind and free_spins set, the first pass plays the mega win, which erases two keys,
// and the second opens the free spins. When no step answers, the spin ends.
void ThemeControl::handleResult() {
    if (spinning) footer->enableBtns(false, freewin.has_value(), autoSpin);
    theme->stopMusic("n3");
    isProcessing = true;

    Value result = rets; // a step may end the spin and start the next
    for (const ResultStep& step : steps_) {
        if (!result[step.key]) continue;
        if (const Theme::Step handler = step.handler ? step.handler : theme->findStep(step.key)) return handler(result);
    }

    // Cleared before finshSpin(), which may start the next spin; done afterwards, this would wipe
    // out the new spin's state.
    isProcessing = spinning = false;
    footer->enableBtns(true, freewin.has_value(), autoSpin);
    const int serial = spinSerial_;
    finshSpin();
    // A changed serial means finshSpin() already led to a new spin, whose board must not get the
    // old spin's win animation or timer.
    if (serial != spinSerial_) return;
    if (!result["no_payline_animate"]) drawAnimate();
    onReels(0.1, call([this, serial] {
                if (serial == spinSerial_) setNextSpin(pacingResult());
            }));
}

void ThemeControl::control_add_delay(Value& result) {
    theme->after(result.take("control_add_delay").asDouble(), call([this] {
                     if (!freewin) footer->checkCleanCoinsAdd();
                     handleResult();
                 }));
}

void ThemeControl::finshSpin() {
    // These come first, since the level-up dialogs may close at once and let auto-spin start the next spin.
    playPendingWinSound();
    checkAdjustWin();
    theme->finshSpin();

    // Three endings: spins left, a round with none left, or a plain spin. freewin is an optional,
    // so a round that has won 0 coins still counts as a round and gets collected.
    if (freespin > 0) {
        if ((EventControl29::getInstance().isOpen() && !evt29_over_) || !evt27_over_) on_over_this_spin();
    } else if (freewin) {
        // The buttons stay off while a last win shows for 2 s, and come back before
        // collectFreeSpin(), which ignores a second call for the same result.
        collecting_ = true;
        footer->enableBtns(false);
        onReels(rets["total_win"].asInt64() > 0 ? 2 : 0, call([this] {
                    footer->enableBtns(true);
                    collectFreeSpin();
                }));
    } else {
        showLevelup();
    }
}

void ThemeControl::setNextSpin(const Value& result) {
    constexpr double kPauseAfterLoss = 0.8;
    // An empty result counts as a loss and gets 0.8 s, which is how ThemeControlBibei paces its
    // spins, as its pacingResult() is empty.
    const bool won = !result["win_lines"].empty() || !result["win_ways"].empty();
    onReels(won ? theme->nextSpinInterval : kPauseAfterLoss, call([this, serial = spinSerial_] {
                if (serial != spinSerial_ || !(autoSpin || freespin > 0)) return;
                if (inMissionDlg)
                    spinHeldForMission_ = true;
                else
                    toSpin();
            }));
}

void ThemeControl::resumeAfterMissionDialog() {
    // Cleared first, or the spin scheduled below could be held for the dialog again.
    inMissionDlg = false;
    // Free spins left do not mean a spin is due: a machine may be between rounds or still opening one.
    if (std::exchange(spinHeldForMission_, false)) setNextSpin();
}

void ThemeControl::pushEventIntoStack(Callback<> continuation) {
    dialogCallbackStack_.push_back({std::move(continuation)});
}

void ThemeControl::handleDialogCallback() {
    if (dialogCallbackStack_.empty()) return;
    // Copied and popped before it runs, because an entry may push others or lead back here. After
    // a free-spin round the celebration is on top: closing it calls this method again, which must
    // then find the credit and not the celebration.
    const Callback<> newest = dialogCallbackStack_.back().run;
    dialogCallbackStack_.pop_back();
    newest();
}

// A step completed during free spins is held back, since its screen takes the player out of the machine.
template <class Quest>
void ThemeControl::handOverQuest(Quest& quest, Value& heldStep) {
    if (!freewin && heldStep) {
        outAuto();
        // Delivered once: later spins of the same visit must not complete the step again.
        quest.freshUI(Value::map({{"complete_step", std::exchange(heldStep, {})}}));
    }
    // Both quests read their progress from this one key.
    Value progress = rets["event_27"];
    if (!progress) return;
    // With the step taken out, the quest still updates its progress, but the check below leaves
    // auto-spin alone and the round is not interrupted.
    if (freewin && progress["complete_step"]) heldStep = progress.take("complete_step");
    quest.freshUI(progress);
    if (progress["complete_step"]) outAuto();
}

void ThemeControl::on_over_this_spin() {
    // free_spins() and finshSpin() can both come here for one spin; the flag lets only the first
    // do the work.
    if (std::exchange(doed_over_this_spin_, true)) return;
    check_lostCoins();
    // A house prize that a round's panels left room only for its smaller form looks again as play rests: they may
    // have gone with the round.
    if (HousePrizeControl::getInstance().waitsForRoom()) lookAgainAtSideWidgets(*theme);

    GuideControl& guide = GuideControl::getInstance();
    // While free spins remain, the guide hears of a spin only once task1 is over.
    if (guide.isOpen() && (guide.isOverGuide(GuideType::task1) || freespin < 1)) guide.notify(GuideMsg::OverSpin);

    if (ZuduzControl& piggyBank = ZuduzControl::getInstance(); piggyBank.open_lock && !freewin) {
        // Cleared before the layer shows, so that one unlock opens it once; during a round the
        // lock stays set and the layer waits.
        piggyBank.open_lock = false;
        piggyBank.showOpenZuduzLayer();
    }

    if (!rets) return;
    if (EventControl29::getInstance().isOpen())
        handOverQuest(EventControl29::getInstance(), evt29_over_);
    else if (EventControl27::getInstance().isOpen())
        handOverQuest(EventControl27::getInstance(), evt27_over_);
}

}
