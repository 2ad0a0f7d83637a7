/*
 * Puts the collect page on the scene, fills in the count and the amount, and closes it on the
 * first finished tap. That tap starts the coin flight, whose length times the rest: the closing
 * frames start when the flight ends, and 0.3 seconds later the page is removed and `done` is
 * called.
 */
#include "Themes_free/features/JackpotWinLayer.h"

#include "Model/Theme/Theme.h"
#include "Themes_free/features/CashTable.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/common/LayoutNode.h"
#include "Utils/CoinFlight.h"
#include "Utils/Effects.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "engine/widgets/Control.h"

#include <memory>

namespace casino {

namespace {

constexpr int kInFrom = 0, kInTo = 115, kOutFrom = 120, kOutTo = 130;
constexpr double kGoneAfterFlight = 0.3;

}

void showJackpotWinLayer(Theme& theme, const JackpotWinLook& look, int count, Coins coins, Callback<> done) {
    theme.playMusic(look.sound);
    Owned<LayoutNode> made = create<LayoutNode>(theme.getPic(look.layout));
    const Ref<LayoutNode> layer = made;
    layer->node->setScale(kArtScale);
    quor::scene()->addChild(std::move(made), LayoutNode::kFrontZ);
    if (const Ref<Node> shadow = layer->findControl("shadow")) quor::exShadow(shadow->parent());
    layer->runTimeLine(kInFrom, kInTo);
    layer->setText("root/node_collect/label_count", std::to_string(count));
    layer->setText("root/node_collect/label_coins", "$" + amountText(coins, look.fullUpTo));
    const auto button = layer->control<Control>("root/node_collect/btn_collect");
    auto collected = std::make_shared<bool>(false);
    button->onTouch(layer->call([layer, button, coins, collected, done = std::move(done)](TouchPhase phase) mutable {
        // Only an Ended touch reaches the exchange, so a press or a drag uses nothing up, and a
        // second tap cannot fly the coins again.
        if (phase != TouchPhase::Ended || std::exchange(*collected, true)) return;
        button->setTouchEnabled(false);
        quor::playMusic("game2");
        const double flight = quor::flyCoinsFrom(button->worldPosition(), quor::scene(), coins);
        layer->after(flight, [layer] { layer->runTimeLine(kOutFrom, kOutTo); });
        // `done` is moved out of the handler here, which works because the flag lets this part run
        // once.
        layer->after(flight + kGoneAfterFlight, [layer, done = std::move(done)]() mutable {
            layer->removeFromParent();
            done.take()();
        });
    }));
}

}
