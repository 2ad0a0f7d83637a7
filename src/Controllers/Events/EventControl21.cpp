/*
 * Draws a gift percentage and keeps it for later askers until the next shuffle, and queues the
 * gift's dialog as a login pop-up.
 */
#include "Controllers/Events/EventControl21.h"

#include "Controllers/Events/ActivityCenterControl.h"
#include "Controllers/Lobby/LobbyControl.h"
#include "UI/Events/ChristmasGiftScreens.h"

namespace casino {

void EventControl21::handleLogin(const Value& record) {
    ActivityCenterControl::getInstance().downloadResForAct("christmasStorePuchaseGift");
    LobbyControl::getInstance().insertLoginPopDialog(
        call([this](Callback<> next) {
            // Asked when the pop-up's turn comes, not at login; a refusal passes the turn on.
            if (!ActivityCenterControl::getInstance().isShowChristmasStorePuchaseGift()) return next();
            showChristmasPuchaseGiftDialog(std::move(next));
        }),
        record["order"].asInt(kDefaultOrder));
}

void EventControl21::showChristmasPuchaseGiftDialog(Callback<> next) {
    if (!ActivityCenterControl::getInstance().mayPopUpActivityDialog()) return next();
    create<ChristmasGiftDialog>(std::move(next))->show();
}

// Of the draws 1 to 100, fifty give 300, fifteen give 500 and thirty-five give 200: 50 gives 300,
// 51 gives 500 and 66 gives 200.
int EventControl21::ratioOf(int draw) {
    if (draw <= 50) return 300;
    if (draw <= 65) return 500;
    return 200;
}

int EventControl21::getRandomRatio() {
    return ratio ? *ratio : shuffleRatio();
}

int EventControl21::shuffleRatio() {
    ratio = ratioOf(rng().between(1, 100));
    originCoins.reset();
    return *ratio;
}

const RegisterEvent<EventControl21> registered{EventControl21::kId};

}
