#include "Themes_free/features/MultiplierShow.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/TallWilds.h"
#include "Utils/Stage.h"

namespace casino::catch_me {

constexpr int kThemeId = 10059;

/// Shows the multiplier as one picture in the middle of the screen.
class FadingFigure final : public MultiplierShow {
    using MultiplierShow::MultiplierShow;

    static constexpr double kShowTime = 22.0 / 12;

    void show(int multiple) override {
        const auto figure =
            quor::scene()->add<Sprite>({.position = quor::layoutCenter(), .scale = 0.5}, figureOf(multiple));
        figure->setOpacity(0);
        figure->run(act::sequence(act::fadeIn(0.3), act::delay(kShowTime - 1), act::fadeOut(0.5), act::removeSelf()));
        theme.handOn(kShowTime + 0.1);
    }
};

/// Four rows with wilds three rows high, over which a flag waves when they win.
class ThemeCatchMe final : public Theme {
    void init() override {
        flip_pic = {};
        frameAnimate = {{"wild_flag/%d.png", 36},
                        {"freespin/%d.png", 36},
                        {"multiple/bottom/%d.png", 27},
                        {"multiple/top/%d.png", 31}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .frameOffset = {46, 36},
                     .specialKeys = {"w", "v"},
                     .payTable = TallWilds::payTable()});
        preLoadResAsync();
    }

    // Later reels are sped up only as the run is handed on to them.
    bool checkSpeedUp(int reel) const override { return reel == 2 && Theme::checkSpeedUp(reel); }

    void runWildAction(CellPos pos, const WinShow&) override {
        const auto tall = wilds.takeForAnimation(pos.col);
        if (!tall) return;
        playMusic("w2", true);
        playCellEffect(*this, {pos.col, tall->middleRow},
                       {.pattern = "wild_flag/%d.png", .pause = 2.9, .end = FrameEnd::Loop, .blend = Blend::Additive});
    }

    TallWilds wilds{*this, {}};
    SpeedUpRule speedUp{*this, {.unbroken = true}};
    FadingFigure multiplier{*this, {.sound = "s1", .figure = "multiple/num/x%d.png"}};
};

const RegisterTheme<ThemeCatchMe> registered{kThemeId};

}
