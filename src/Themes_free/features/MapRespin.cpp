/*
 * Stages a cash respin over the map machine's scenery: the intro changes the background and the
 * counter, the collection sends held symbols to the footer, and the close restores the look of the
 * free spins or of the base game. `HoldAndSpin` drives it through the overrides, several of which
 * return a time in seconds.
 */
#include "Themes_free/features/MapRespin.h"

#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/MapMachine.h"
#include "Themes_free/features/StepMap.h"
#include "UI/Slot/Footer.h"
#include "Utils/Sound.h"
#include "engine/layout/Clip.h"

namespace casino {

MapRespin::MapRespin(ThemeModel7& owner, MapMachine& machinePlay, Rules rules, MapRespinLook respinLook)
    : HoldAndSpin(owner, machinePlay.cashValues, machinePlay.topBar.pools, machinePlay.topBar.lock, std::move(rules)),
      slot(owner), play(machinePlay), look(std::move(respinLook)) {}

double MapRespin::playIntro() {
    quor::stopBackgroundMusic();
    play.clearCoinCells();
    play.switchBackground("respin");
    play.closeMap();
    play.allowMap(false);
    onRespinLayer();
    holdBoard();
    // A resumed respin skips the start page and the music cue, and its board shows at once without
    // the counter's sparks.
    if (slot.respinResumeState) {
        showRespinLook(false);
        return 0;
    }
    slot.after(look.startPageAfter, [this] {
        const Ref<Node> page = jackpotGame->showStartNode();
        if (look.titleClip.empty()) return;
        // The title is looked up when the timer fires; a page without it gets no clip.
        slot.after(look.titleClipAfter, [this, page] {
            if (const Ref<Node> title = page->findDescendant(look.title))
                addThemeClip(slot, title->parent(), look.titleClip,
                             {.position = title->position(), .z = title->zOrder() + 1, .scale = 1});
        });
    });
    slot.after(look.musicAfter, [this] { slot.playMusic(look.music); });
    slot.after(look.lookAfter, [this] {
        jackpotGame->hideStartNode();
        showRespinLook(true);
    });
    return look.introTime;
}

void MapRespin::showRespinLook(bool fresh) {
    // Five reels get four lines, halfway between neighbours: at 1.5, 2.5, 3.5 and 4.5 on row 2.
    for (int reel : range(1, slot.col - 1))
        slot.respinLayer
            ->add<Sprite>({.position = slot.getCellPos(2, reel + 0.5), .z = look.separatorZ, .name = "line"},
                          slot.getPic(look.separator))
            ->setScale(look.separatorScale.x, look.separatorScale.y);
    play.freeSpinCounter.setVisible(false);
    play.respinCounter.setVisible(true);
    setRespinCount(3);
    play.showBar(false);
    if (fresh) sparkleCounter();
}

void MapRespin::sparkleCounter() {
    for (const std::string& sparks : look.fullCountSparks)
        addThemeParticles(slot, play.topBar.node, sparks, {.position = look.fullCountAt});
}

void MapRespin::setRespinCount(int left) {
    play.respinCounter.setCount(left);
    // Three is the full count, set as the board appears, and shows without the effects of a
    // falling count; 2, 1 and 0 get the spark and the sound if the look has them.
    if (left == 3) return;
    if (!look.countSpark.empty())
        addThemeParticles(slot, play.topBar.node, look.countSpark, {.position = look.countSparkAt});
    if (!look.countSound.empty()) slot.playMusic(look.countSound);
}

void MapRespin::showRespinResetEffect() {
    slot.playMusic(look.resetSound);
    sparkleCounter();
}

double MapRespin::beginCollect() {
    slot.stopMusic(look.music);
    return look.collectAfter;
}

double MapRespin::fly(const HeldSymbol& symbol) {
    slot.playMusic(look.flySound);
    if (symbol.hasCell()) collectClip(symbol);
    const Vec2 under = winPoint();
    addThemeClip(slot, slot.ctl->footer, look.footerClip,
                 {.position = {under.x, look.footerClipY.value_or(under.y)}, .z = 100});
    // The coin is copied into the timer, because `symbol` is a reference that may not outlive this
    // call.
    slot.after(look.countAfter, [this, coin = symbol.coin] { queue.countUp(coin); });
    // By default 0.5 + 0.3 = 0.8 seconds, so the count-up at 0.5 falls inside it.
    return look.flightTime + look.nextAfter;
}

void MapRespin::close(Callback<> finish) {
    for (const HeldSymbol& symbol : held())
        endClip(symbol);
    slot.playMusic(look.endSound);
    if (look.brightensAtClose)
        for (const auto& column : slot.spinLayer->spins)
            for (const auto& cell : column->cells)
                cell->sprite->setColor(Color::white());
    play.respinCounter.setVisible(false);
    // A respin won inside free spins leaves the bar hidden and the map locked, as the series still
    // runs; the play's `hideFreeSpinNode` brings them back.
    if (slot.inFreeSpins()) {
        play.freeSpinCounter.setVisible(true);
        play.switchBackground("freespin");
    } else {
        play.showBar(true);
        play.allowMap(true);
        play.switchBackground("normal");
    }
    slot.after(look.closeWait, [finish]() mutable { finish(); });
}

}
