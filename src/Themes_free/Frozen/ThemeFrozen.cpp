/*
 * Defines and registers one slot theme, built from feature objects on top of ThemeModel1. The
 * class mostly routes machine events: a result outside free spins requests the step that IceCover
 * has registered, while a jackpot reset and jackpot replies go to IceJackpot. Entering free spins
 * swaps the line frames and hides the ice, and leaving them puts both back.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/Frozen/IceCover.h"
#include "Themes_free/Frozen/IceJackpot.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FreeSpinLook.h"
#include "Themes_free/features/SpeedUpRule.h"

namespace casino::frozen {

constexpr int kThemeId = 9064;
constexpr Vec2 kSeparatorAnchor{0.43, 0};
constexpr std::string_view kLineFrames = "round_light/%d.png";
constexpr std::string_view kFreeLineFrames = "common/zouxian4/%d.png";
constexpr int kLineFrameCount = 12;
constexpr int kFirstFreePicture = 5, kLastFreePicture = 9;

/// Five reels of four rows under a cover of ice that wins break, with an ice jackpot whose countdown restarts it.
class ThemeFrozen final : public ThemeModel1 {
    void init() override {
        up_pic = specials_pic = {"s"};
        big_pic = {"w"};
        retain_pic = {"s", "w"};
        theme_musics_add = {"b3", "b2"};
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 10,
                           .lines = 30,
                           .grid = {5, 4, 114, 83},
                           .frameOffset = {50, 36},
                           .specialKeys = {"w", "s", "d"}});
        // Keys 5 to 9 get a picture of their own for free spins, such as i_5_f.png for key 5.
        for (int key : range(kFirstFreePicture, kLastFreePicture))
            frees[key] = getPic(fmt::format("i_{}_f.png", key));
        showLineFrames(kLineFrames);
    }

    void showLineFrames(std::string_view pattern) {
        theLineFile = getPic(pattern);
        theLineFrame = kLineFrameCount;
        theLineSecFrame = kLineFrameCount;
        // The free pattern is used as it stands, so it replaces the getPic() path set above.
        if (pattern == kFreeLineFrames) theLineFile = std::string(pattern);
    }

    void initLayout() override { initLayout_fc(); }

    void setControl(ThemeControl& control) override {
        setControl_fc(control);
        for (const auto& separator : spinLayer->sepLines)
            if (separator) separator->setAnchor(kSeparatorAnchor);
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        updateCellSprite_2(cell, key, slot);
    }

    void cleanJackpotStatus() override {
        // This resets the clock, the pool label and the ice as an expired countdown does, but
        // sends no restart request.
        jackpot.restartJackpot();
        ThemeModel1::cleanJackpotStatus();
    }

    void dealThemeJpCmd(const Value& reply) override { jackpot.dealThemeJpCmd(reply); }

    void onSpinStop(Value& rets) override {
        ThemeModel1::onSpinStop(rets);
        // The key starts IceCover's step. In free spins it is left out, so the ice levels stay as
        // they are and the win is not credited early.
        if (!inFreeSpins()) rets.set("theme_deal_show", true);
    }

    void enterFreeSpin() override {
        // The flag lets the swap happen once, however often free spins are entered before
        // hideFreeSpinNode() clears it.
        if (!std::exchange(isEnteredFree, true)) {
            showLineFrames(kFreeLineFrames);
            ice.setFrozenWorld(false);
        }
        ThemeModel1::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        // The restore does not ask whether free spins were entered, since each call sets a fixed
        // state and can be repeated.
        isEnteredFree = false;
        showLineFrames(kLineFrames);
        ice.setFrozenWorld(true);
        ThemeModel1::hideFreeSpinNode();
    }

    bool isEnteredFree = false;

    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true, .barredInFreeSpins = true},
                         {.keys = {"w"}, .barredReels = {1, 5}}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
    IceCover ice{*this};
    // The jackpot keeps a reference to the ice, so the ice is declared first and outlives it.
    IceJackpot jackpot{*this, ice};
    FreeSpinLook look{*this, {.swapsSides = true, .swapsSeparators = true}};
};

const RegisterTheme<ThemeFrozen> registered{kThemeId};

}
