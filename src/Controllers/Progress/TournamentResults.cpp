#include "Controllers/Progress/TournamentResults.h"

#include "UI/Progress/TourLayoutDialog.h"
#include "UI/Screen.h"

#include <algorithm>

namespace casino {

void TournamentResults::show(const Result& result) {
    if (!LayoutNode::hasLayout("tournaments/dialog/tourDialog")) return result.event();
    create<TourLayoutDialog>()->show({.txt = result.txt, .coins = result.coins, .event = result.event});
}

void TournamentResults::queue(List<Value>& waiting, const Value& result) {
    const Value id = result["tournament_id"];
    if (std::ranges::any_of(waiting, [&id](const Value& other) { return other["tournament_id"] == id; })) return;
    waiting.push(result);
}

}
