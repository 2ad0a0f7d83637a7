#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel3.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/JackpotPick.h"
#include "Themes_free/features/LightningFrame.h"
#include "Utils/Stage.h"

namespace casino::dozorud_ovivo {

constexpr int kThemeId = 10099;

using Match = JackpotPick::Match;

/// Twelve tiles that turn up the server's jackpots in turn; the last one wins, and the tiles left over show the rest of
/// the board's four of each.
const JackpotPick::Rules kPick = JackpotPick::twelveTileMatch();

/// Wilds fill a jackpot bar on the frame and may wear the multiplier that the roll beside the reels stops on; the
/// server adds scatters after the stop. Its art is drawn at three frames a second more than the model's.
class ThemeDozorudOvivo final : public ThemeModel3 {
    static constexpr double kBoardY = 78;

    void init() override {
        isShowSlowWinEffect = true;
        roundLightIndex = 2;
        scatterFastStop = true;
        up_pic = {"s"};
        big_pic = {};
        flip_pic = {};
        boardPos = Vec2{115.5, kBoardY + quor::winFixY()};
        symbolFrames = 54;
        theme_musics_add = {"w2", "w3", "w4", "w6", "w7", "w8"};
        frameAnimate = {{"wild/%d.png", 36},
                        {"scatter/%d.png", 36},
                        {"scatter_show/break/%d.png", 24},
                        {"wild_effect/lightning/%d.png", 17},
                        {"wild_mul/%d.png", 36},
                        {"wild_mul_show/%d.png", 19}};
        ThemeModel3::init({.id = kThemeId,
                           .count = 11,
                           .lines = 50,
                           .grid = {5, 3, 114, 83},
                           .specialKeys = {"w", "s"},
                           .paytablePages = 4});
        pick.decided = call([this](const std::string&) { frame.resetJackpot(); });
    }

    // The shared effects are drawn for cells 110 high; these are 83.
    void initCellSize() override {
        ThemeModel3::initCellSize();
        fitEffectsToCells();
    }

    void setControl(ThemeControl& control) override {
        ThemeModel3::setControl(control);
        frame.initFrameNodeSelf();
    }

    // An anticipated reel keeps its slow stop.
    bool checkCanFastStopCol(int reel) override { return !checkSpeedUp(reel); }

    void runWildAction(CellPos pos, const WinShow& show) override {
        if (frame.hasBadge(pos)) return frame.runBadgedWild(pos, show);
        ThemeModel3::runWildAction(pos, show);
    }

    FillerFilter firstScreen{*this, {{.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
    LightningFrame frame{*this, {}};
    JackpotPick pick{*this, kPick};
};

const RegisterTheme<ThemeDozorudOvivo> registered{kThemeId};

}
