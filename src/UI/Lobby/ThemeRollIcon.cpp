/*
 * Stands in a tile's place with a pulsing button that opens the roulette. The button is disabled
 * while the roulette is open and comes back only if that is cancelled; a finished game goes to the
 * catalogue.
 */
#include "UI/Lobby/ThemeRollIcon.h"

#include "Controllers/Lobby/LobbyThemeControl.h"
#include "UI/Lobby/ThemeRollGame.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr std::string_view kLayout = "opentoyou/icon/startIcon";

}

ThemeRollIcon::ThemeRollIcon(LobbyThemeControl& catalogue, IconGame game)
    : LayoutNode(kLayout), ctl_(catalogue), data_(std::move(game)) {}

bool ThemeRollIcon::canShow() {
    return hasLayout(kLayout);
}

void ThemeRollIcon::loadControls() {
    node->place({.anchor = anchors::bottomLeft});
    node->setScaleY(1 / quor::padScaleY().value_or(1));
    root = control("bg");
    pulse_ = {control("bg/btn"), control("btn/btn2")};
    start_ = control<Control>("bg/start");
    start_->onTouch(call([this](TouchPhase phase) {
        // Moves are skipped because the last branch below takes whatever is neither a beginning
        // nor a cancellation as a completed tap.
        if (phase == TouchPhase::Moved) return;
        root->setScale(phase == TouchPhase::Began ? 0.97 : 1);
        if (phase == TouchPhase::Began) {
            quor::playClickSound();
            pulse_.stop();
        } else if (phase == TouchPhase::Cancelled) {
            pulse_.start();
        } else {
            yes();
        }
    }));
}

void ThemeRollIcon::show(Node& page, Vec2 slot) {
    setPosition(slot + Vec2{-10, -7});
    page.addChild(this);
    after(0.75, [this] { pulse_.start(); });
}

void ThemeRollIcon::yes() {
    start_->setTouchEnabled(false);
    const auto offerAgain = [this] {
        start_->setTouchEnabled(true);
        pulse_.start();
    };
    // Captures the catalogue and a copy of the game rather than this icon, so applying the result
    // does not depend on the icon still being there.
    const auto applyResult = [&ctl = ctl_, game = data_] { ctl.getGameResult(game); };
    create<ThemeRollGame>(data_, call(offerAgain), ctl_.call(applyResult))->show();
}

}
