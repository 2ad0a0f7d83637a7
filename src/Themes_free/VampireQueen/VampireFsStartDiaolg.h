#pragma once

#include "Model/Theme/FreeSpinTypes.h"
#include "Utils/Packs.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace casino {
class Theme;
}

namespace casino::vampire_queen {

/// The free-spin start: no text of its own, only a caption, a button and a background made of frames, over a mask
/// that keeps every touch to itself.
class VampireFsStartDiaolg final : public Layer {
public:
    VampireFsStartDiaolg(Theme& theme, std::string genPath, Callback<> callback);

    void show(const FreeSpinData& data);

private:
    void initEvent();
    /// A listener on the whole dialog; the empty one claims every touch.
    void addVampireFsStartDiaolgEventListener(TouchHandlers handlers);
    void startFreespin();
    void showMask(double duration = 0.5, int opacity = 200);
    void fadeMask(std::optional<double> duration, std::optional<int> opacity);
    std::string frames(std::string_view name) const;

    Ref<Theme> theme;
    std::string genPath;
    Callback<> callback;
    Vec2 cPos;
    FreeSpinData data;
    Ref<ColorLayer> mask;
    Ref<Sprite> btnAction, labelAction, loopAction;
    bool isClick = false;
};

/// The start dialog's frames load only when free spins are won, and go once its button is pressed.
void loadFreespinAnimate(const Theme& theme);
void unloadFreespinAnimate(const Theme& theme);
/// The scatters' win frames are let go while the start dialog shows.
void unloadScatterAnimate(const Theme& theme);

}
