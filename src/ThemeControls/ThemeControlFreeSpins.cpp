// A free-spin round, from its award to the credit of its total.

#include "Controllers/Quests/EventControl27.h"
#include "Controllers/Slot/ThemeRankControl.h"
#include "Model/Amounts.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "ThemeControls/FreeSpinCount.h"
#include "ThemeControls/ThemeControl.h"
#include "ThemeControls/ThemeEffectControl.h"
#include "UI/Dialog/FreeSpinDialog.h"
#include "UI/Dialog_effect/SuperBigwinDialog.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Screens.h"
#include "dataconfig/Economy.h"

namespace casino {
namespace {

constexpr const char* kRoundMusic = "s0";
constexpr const char* kAwardSound = "s2";
constexpr const char* kCollectSound = "s3";
constexpr double kBannerTime = 3;

std::optional<WinLevel> levelOf(Coins win, Coins totalBet) {
    const List<int>& ratios = economy().FREESPIN_WIN_RATIO;
    for (int level : range(ratios.size(), 1, -1))
        if (win > 0 && win >= timesCoins(totalBet, ratios[level])) return static_cast<WinLevel>(level);
    return std::nullopt;
}

}

void ThemeControl::free_spins(Value& result) {
    const std::optional<int> awarded = freeSpinCount(result["free_spins"]);
    if (!awarded) {
        result.erase("free_spins");
        return handleResult();
    }
    // While the key is still set, a win that was left to a celebration is held for the round.
    checkAdjustWin();
    ThemeRankControl::getInstance().onEnterFreeSpin();
    theme->loadMusic(kRoundMusic);
    spinning = false;

    freespin += *awarded;
    double delay = theme->freeSpinsDealy;
    for (CellPos pos : Cells(specials.s.cells()))
        delay = animateItem("s", pos).value_or(delay);

    FreeSpinData data{.kind = FreeSpinKind::More, .more = *awarded};
    if (!freewin) {
        freewin = std::exchange(scatter_spin_winCoins, {}).value_or(0);
        data = {.kind = FreeSpinKind::Start, .freespin = *awarded};
    }
    result.erase("free_spins");
    outAuto();
    quor::keepScreenAwake(true);
    on_over_this_spin();
    later(delay, call([this, data] { announceFreeSpins(data); }));
}

void ThemeControl::announceFreeSpins(FreeSpinData data) {
    const bool isStart = data.kind == FreeSpinKind::Start;
    isDeal_ = false;
    data.event = call([this, isStart] {
        if (std::exchange(isDeal_, true)) return;
        theme->freeStartClicked(
            call([this, isStart] { toSpin(isStart ? SpinReason::NewFreeSpin : SpinReason::AddFreeSpin); }));
    });
    if (isStart) {
        later(0.2, call([this] { changeFreeBack(true); }));
        data.isDouble = theme->isFreeSpinDouble();
        data.multiple = theme->getFreespinMultiple();
    }

    const DialogAnswer answer = isStart ? theme->getFreeSpinStartDialog(data) : theme->getFreeSpinMoreDialog(data);
    if (answer.kind == DialogAnswer::IgnoreDialog) return later(answer.delay, data.event);
    if (answer.kind == DialogAnswer::Break || (answer.kind == DialogAnswer::Shown && !isStart)) return;

    ThemeEffectControl& router = ThemeEffectControl::getInstance();
    if (isStart) {
        if (answer.kind == DialogAnswer::Default && !router.pubPlayFreespinStart(*this, data))
            create<FreeSpinDialog>()->show(data);
    } else if (!router.pubPlayFreespinMore(*this, data)) {
        const Owned<FreeSpinDialog> banner = create<FreeSpinDialog>();
        banner->show(data);
        return later(kBannerTime, call([shown = banner.ref(), event = data.event] {
                         if (shown) shown->hide();
                         event();
                     }));
    }
    theme->playMusic(kAwardSound);
}

void ThemeControl::enterFreeSpin() {
    theme->adjustFreeReels();
    theme->showFreeSpinNode(freespin, !freeItem);
    if (!freeItem) {
        theme->playMusic(kRoundMusic);
        changeFreeBack(true);
        freeItem = theme->getRetsForFreespin();
        if (freeItem) {
            refreshFreeItem(*freeItem, true, true);
        } else {
            // A round resumed on entry has no result to keep: the board it was entered on comes back at its end,
            // and the next spin is not taken for the round's first.
            freeItem = spinStart_.board;
        }
    }
    theme->enterFreeSpin();
}

void ThemeControl::changeFreeBack(bool free) {
    theme->spinLayer->updateFreeBack(free);
    resetCurrentReels(free);
}

void ThemeControl::refreshFreeItem(const SymbolMatrix& matrix, bool free, bool noRedraw) {
    winRet.reset();
    clearAnimate();
    theme->cleanStatus(true);
    theme->setItemList(matrix, free);
    if (noRedraw) return;
    for (int col : matrix.indices()) {
        for (int row : matrix[col].indices()) {
            if (!theme->isInWindow({col, row})) continue;
            theme->updateCellSprite(*theme->retCell({col, row}), matrix[col][row],
                                    {.col = col, .index = row, .free = free, .matrix = &matrix});
        }
    }
}

ThemeControl::FreeSpinStanding ThemeControl::getCurFreeSpinData() const {
    return {.win = scatter_spin_winCoins.value_or(freewin.value_or(0)), .left = freespin};
}

void ThemeControl::collectFreeSpin() {
    if (!rets || rets["is_free_spin_collected"]) return;
    rets.set("is_free_spin_collected", true);
    collecting_ = true;

    const Callback<> collected = call([this] {
        if (!theme->realFinshSpin(rets)) handleDialogCallback();
    });
    pushFreeSpinEnding(collected);
    outAuto();
    ThemeRankControl::getInstance().onExitFreeSpin();
    later(rets["total_win"].asInt64() > 0 ? 1.5 : 0.5, call([this, collected] { announceCollect(collected); }));
}

void ThemeControl::dropFreeSpinEnding() {
    // Only the round's own credit and celebration go: event dialogs and claims held for the round still wait for it.
    std::erase_if(dialogCallbackStack_, [](const DialogStep& step) { return step.ownEnding; });
    collecting_ = false;
    quor::keepScreenAwake(false);
    // The levels reached in the round still wait for its end: the server paid their bonuses with the spins, and
    // they show once the machine's own ending hands on, or with the end of the round it leads to.
    pushEventIntoStack(call([this] { showLevelup(); }));
}

// The stack unwinds newest first: the celebration, the credit, and then whatever waited for the round.
void ThemeControl::pushFreeSpinEnding(const Callback<>& collected) {
    const auto credit = [this] {
        if (freewin) User::getInstance().addCoins(*std::exchange(freewin, {}));
        collecting_ = false;
        quor::keepScreenAwake(false);
        footer->enableBtns(true);
        // Play rests after the round, whose end showed the machine's base game panels again: the widgets left of the
        // reels and the house prize look again where those meet them. The event icons keep their places around a
        // tablet's side bar, which may still be sliding back.
        keepLeftWidgetsClearOfShownPanels(*theme);
        showLevelup();
    };
    dialogCallbackStack_.push_back({.run = call(credit), .ownEnding = true});

    const std::optional<WinLevel> level = levelOf(freewin.value_or(0), getCurTotalBet());
    if (!level || EventControl27::getInstance().isActTheme(theme->themeid)) return;
    ThemeEffectControl::getInstance().pubCheckLoadFreespinWin(*this, *level);
    const auto celebrate = [this, level, collected] {
        const CelebratedWin win{freewin.value_or(0), *level, getCurTotalBet()};
        if (ThemeEffectControl::getInstance().pubPlayFreespinWin(*this, win, collected)) return;
        const auto closed = [this, collected] {
            collected();
            theme->after_superWin();
        };
        create<SuperBigwinDialog>(win.coins, static_cast<SuperBigwinDialog::WinType>(*level), call(closed))->show();
    };
    dialogCallbackStack_.push_back({.run = call(celebrate), .ownEnding = true});
}

void ThemeControl::announceCollect(const Callback<>& collected) {
    later(0.3, call([this] {
              changeFreeBack(false);
              theme->hideFreeSpinNode();
              const std::optional<SymbolMatrix> kept = freeItem ? freeItem : theme->getRetsForFreespin();
              if (kept) refreshFreeItem(*kept, false);
              freeItem.reset();
          }));
    theme->stopMusic(kRoundMusic);
    theme->playMusic(kCollectSound);

    const FreeSpinData data{.kind = FreeSpinKind::Collect,
                            .coins = freewin.value_or(0),
                            .sum_count = free_spins_cache_cnt,
                            .multiple = theme->getFreespinMultiple(),
                            .event = collected};
    if (theme->getFreeSpinCollectDialog(data).kind != DialogAnswer::Default) return;
    if (!ThemeEffectControl::getInstance().pubPlayFreespinCollect(*this, data)) create<FreeSpinDialog>()->show(data);
}

void ThemeControl::onFinishBonusGameDialog() {
    if (freewin) theme->playMusic(kRoundMusic);
}

}
