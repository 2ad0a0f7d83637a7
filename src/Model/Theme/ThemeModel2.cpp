/*
 * Sends strips and stop checks straight to Theme, past the first model's lining up of bars and
 * stacks. Layout, control and cell updates choose between the first model's two ways by the
 * settings, so framed must have its final value before initLayout and keep it until setControl.
 */
#include "Model/Theme/ThemeModel2.h"

#include "engine/Sprite.h"

namespace casino {

namespace {

constexpr Vec2 kDesignCentre{400, 225};
/// Under the frame pictures and the reels.
constexpr int kBackgroundZ = -100;

}

SymbolList ThemeModel2::getFrames(int reel, std::optional<int> length) {
    return Theme::getFrames(reel, length);
}

bool ThemeModel2::checkColEnterStop(const SymbolList& result, int reel) {
    return Theme::checkColEnterStop(result, reel);
}

void ThemeModel2::initLayout() {
    if (!framed) return ThemeModel1::initLayout();
    initLayout_fc();
    // The parent used here is set by initLayout_fc, so the background can only follow it.
    if (!backgroundPicture.empty())
        backParent->add<Sprite>({.position = kDesignCentre, .z = kBackgroundZ, .name = "background"},
                                getPic(backgroundPicture));
}

void ThemeModel2::setControl(ThemeControl& control) {
    if (framed)
        setControl_fc(control);
    else
        ThemeModel1::setControl(control);
}

void ThemeModel2::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    if (copiesInColumn)
        updateCellSprite_2(cell, key, slot);
    else
        ThemeModel1::updateCellSprite(cell, key, slot);
}

}
