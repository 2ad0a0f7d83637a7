#include "Controllers/Events/EventControl26.h"

#include "Controllers/Lobby/LobbyControl.h"
#include "Edition.h"
#include "Model/User.h"
#include "UI/Promotion/LobbyPromotionDialog.h"
#include "UI/Screen.h"
#include "Utils/Packs.h"

namespace casino {
namespace {

constexpr std::string_view kFolder = "quor1_lobbyPromotion";
constexpr std::string_view kServerPath = "sale/quor1_lobbyPromotion";

}

void EventControl26::handleLogin(const Value& record) {
    if (User::getInstance().exp == 0) return;
    downloadError = false;
    if (quor::isReveVir()) return;
    if (!edition().migration)
        quor::downloadZip(kFolder, kServerPath, {}, {}, call([this](PackError) { downloadError = true; }));
    if (const std::optional<int> number = record["num"].optInt()) background_ = number;
    LobbyControl::getInstance().insertLoginPopDialog(call([this](Callback<> next) { popUp(std::move(next)); }),
                                                     record["order"].asInt(kDefaultOrder));
}

void EventControl26::popUp(Callback<> next) {
    Owned<LobbyPromotionDialog> dialog = LobbyPromotionDialog::tryShow(LobbyPromotionDialog::Kind::quor1);
    if (!dialog || downloadError) return next();
    dialog->event = next;
    if (background_) dialog->changeBg(*background_);
    waiting_ = std::move(dialog);
    // A scene that changes in the meantime would drop a timer of its own, and the queue with it: the wait outlives
    // the scene, and a dialog whose scene has gone is let go in favour of the next pop-up.
    const Ref<Node> scene = quor::scene();
    TimerCallFunc::getInstance().addCallFunc(call([this, scene, next] {
                                                 Owned<LobbyPromotionDialog> shown = std::move(waiting_);
                                                 if (!shown) return;
                                                 if (!scene || scene != quor::scene()) return next();
                                                 shown->show();
                                             }),
                                             kShowDelay, "static");
}

const RegisterEvent<EventControl26> registered{26};

}
