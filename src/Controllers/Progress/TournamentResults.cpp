#include "Controllers/Progress/TournamentResults.h"

#include "UI/Progress/TourLayoutDialog.h"
#include "UI/Screen.h"

namespace casino {

void TournamentResults::show(const Result& result) {
    if (!LayoutNode::hasLayout("tournaments/dialog/tourDialog")) return result.event();
    create<TourLayoutDialog>()->show({.txt = result.txt, .coins = result.coins, .event = result.event});
}

}
