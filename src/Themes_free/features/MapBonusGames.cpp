/*
 * Ties the classic slots and the ladder to the map machine that hosts them. Their hooks look the
 * machine up from the theme at each call and pass on the game's progress, from entry to
 * collection. Without a machine those parts are skipped, while the games' own steps still run.
 */
#include "Themes_free/features/MapBonusGames.h"

#include "Model/Theme/Theme.h"
#include "Themes_free/features/MapMachine.h"
#include "Utils/Screens.h"

namespace casino {

namespace {

LadderPickLook withMachineHooks(const BonusGameContext& context, LadderPickLook look) {
    Theme* theme = context.theme.get();
    // The bet badge covers the footer while the game is up; the bar starts empty after it.
    look.onEnter = theme->call([theme] {
        if (MapMachine* play = mapMachineOf(theme)) play->coverBet();
    });
    look.onCollect = theme->call([theme] {
        if (MapMachine* play = mapMachineOf(theme)) play->ladderCollected();
    });
    return look;
}

}

MapClassicSlots::MapClassicSlots(const BonusGameContext& context, ClassicSlotLook look)
    : ClassicSlotGame(context, std::move(look)) {}

void MapClassicSlots::enterBonusGame() {
    if (MapMachine* play = mapMachineOf(theme.get())) play->stopMusicForBonus();
    ClassicSlotGame::enterBonusGame();
}

Ref<FooterClassic> MapClassicSlots::footer() const {
    MapMachine* play = mapMachineOf(theme.get());
    // The reference is empty when the theme has no map machine.
    return play ? play->classic.footer : Ref<FooterClassic>{};
}

void MapClassicSlots::onReelsIn() {
    if (MapMachine* play = mapMachineOf(theme.get())) play->startClassic();
}

void MapClassicSlots::onCollectShown() {
    if (MapMachine* play = mapMachineOf(theme.get())) play->setTopBarZOrder(play->settings().topBarZ);
}

void MapClassicSlots::onCollected() {
    if (MapMachine* play = mapMachineOf(theme.get())) play->endClassic();
    // Outside the test above, so lobby touches are enabled even without a machine.
    quor::setThemeLobbyTouchEnable(true);
}

MapLadder::MapLadder(const BonusGameContext& context, LadderPickLook look)
    : LadderPick(context, withMachineHooks(context, std::move(look))) {}

}
