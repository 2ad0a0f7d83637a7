/*
 * Defines the machine with theme id 94, which rolls reels 1 and 5 as wild reels in free spins and
 * lays a looping bar over each. The family calls showFreeBack on entering free spins and
 * hideFreeBack on leaving. The two bar references record whether the bars exist, so repeated
 * entries do not stack them.
 */
#include "Model/Theme/Machine.h"
#include "Themes_free/Doverad/DoveradFamily.h"
#include "Themes_free/features/FreeSpinWildReels.h"
#include "Themes_free/features/ThemeArt.h"

namespace casino::doverad {

constexpr int kThemeId = 94;

/// The first machine of super mode. In free spins reels 1 and 5 roll as wild reels under two wild bars.
class ZirozAvudizu888 final : public DoveradFamily {
public:
    ZirozAvudizu888()
        : DoveradFamily({.id = kThemeId,
                         .lever = {.dbKey = "ZirozAvudizu888_Super"},
                         .frames = leverFrames(),
                         .pictures = leverPictures()}) {}

private:
    static constexpr std::array<int, 2> kBarReels{1, 5};
    static constexpr int kMiddleRow = 2;

    void setControl(ThemeControl& control) override {
        DoveradFamily::setControl(control);
        addSuperLights({190, 402}, {614, 402});
    }

    void showSuperArt(bool on, double fade) override { fadeSuperLights(on, fade); }
    double playBigEffect() override { return playClipShow(); }

    void showFreeBack() override {
        for (const int reel : kBarReels) {
            Ref<Sprite>& bar = reel == 1 ? wildEffectBarLeft : wildEffectBarRight;
            if (bar) continue;
            // The cell's centre is known in the reel layer's coordinates, but the bar is a child
            // of the lever's frame, so the point is converted first.
            const Vec2 centre = pointIn(*lever.frameNode, *spinLayer, getCellPos({reel, kMiddleRow}));
            bar = addFrameAnimation(lever.frameNode, {.pattern = getPic("effect_wild_tip/%d.png"),
                                                      .count = 24,
                                                      .fps = 18,
                                                      .position = centre,
                                                      .end = FrameEnd::Loop,
                                                      .blend = Blend::Additive})
                      .node;
        }
    }

    void hideFreeBack() override {
        // The reference is emptied as its bar is removed, so the next showFreeBack builds a new
        // one.
        for (Ref<Sprite>* bar : {&wildEffectBarLeft, &wildEffectBarRight})
            if (*bar) std::exchange(*bar, {})->removeFromParent();
    }

    // Repeats the numbers in kBarReels. The two lists must agree for the bars to stand over the
    // wild reels.
    FreeSpinWildReels wildReels{*this, {.reels = {1, 5}}};
    Ref<Sprite> wildEffectBarLeft, wildEffectBarRight;
};

const RegisterTheme<ZirozAvudizu888> registered{kThemeId};

}
