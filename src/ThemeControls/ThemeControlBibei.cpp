/*
 * Drives a machine that draws its own spin button and bets from a fixed list, leaving the rest of
 * the spin to ThemeControl. A touch on that button turns auto-spin off, starts a spin or asks for
 * a fast stop, depending on the flags the result pipeline sets. The jackpot step credits its coins
 * and resumes the pipeline from the dialog's callback, so the spin stays open until then.
 */
#include "ThemeControls/ThemeControlBibei.h"

#include "Controllers/Slot/JackpotControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "UI/Dialog/Instruction.h"
#include "UI/Dialog_effect/SuperBigwinDialog.h"
#include "UI/Slot/Footer.h"
#include "Utils/Sound.h"

namespace casino {

BibeiMachine& ThemeControlBibei::machine() const {
    auto* own = dynamic_cast<BibeiMachine*>(&*theme);
    if (!own) fail("this controller needs a machine with buttons of its own");
    return *own;
}

void ThemeControlBibei::touchSpinBtn(TouchPhase phase) {
    if (phase == TouchPhase::Began) {
        if (autoSpin) enableAuto(false);
        Instruction::dismiss();
    }
    if (phase != TouchPhase::Ended) return;
    cancelHold();
    // Began has already switched auto-spin off, so if it is on at release it was started during
    // this same touch, and the release must not also count as a tap.
    if (autoSpin) return;
    if (!spinning) return toSpin();
    footer->enableBtns(false);
    if (isProcessing) return;
    setCacheRet();
    if (rets) fastStop();
}

void ThemeControlBibei::onExit() {
    machine().outLobby();
    ThemeControl::onExit();
}

void ThemeControlBibei::updateUnlockBets(const List<Bet>&) {
    unlockBets.clear();
    for (double amount : {2000, 5000, 20'000, 100'000, 500'000, 1'000'000})
        unlockBets.push(Bet::of(amount));
    updateDiamondExp();
}

void ThemeControlBibei::applyBetChange(std::optional<int> index) {
    // Places count from 1, and no index means one place up: from the sixth bet that gives 7, which
    // is held at 6. The list must not be empty, as std::clamp needs its upper bound to be at least
    // 1.
    bet = std::clamp(index.value_or(bet + 1), 1, unlockBets.size());
    showBetChange();
}

WinRecord ThemeControlBibei::getWinLines() {
    if (!rets["win_lines"]) rets.set("win_lines", Value::list());
    WinRecord record = ThemeControl::getWinLines();
    for (WinLine& line : record.lines)
        line.reverse = false;
    return record;
}

void ThemeControlBibei::winJackpot(Value& result) {
    const auto amount = replyCoins(result.take("jackpot_win"), "the jackpot's win");
    if (!amount) return handleResult();
    const Coins win = *amount;
    enableAuto(false);
    quor::playMusic("jackpot0");
    JackpotControl::getInstance().resetCoins(theme->themeid, result["jackpot_init_pool"].optInt64());

    const auto dialog = create<SuperBigwinDialog>(win, SuperBigwinDialog::WinType::Jackpot, call([this, win] {
                                                      User::getInstance().addCoins(win);
                                                      handleResult();
                                                  }));
    dialog->show(machine().getBigWinParent());
    dialog->setY(dialog->y() - 74);
    dialog->setScaleY(1.05);
    if (const Ref<Node> mask = dialog->findDescendant("mask")) mask->setScaleY(2);
    theme->cleanJackpotStatus();
}

}
