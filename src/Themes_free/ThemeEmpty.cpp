#include "Themes_free/ThemeEmpty.h"

#include "Model/Theme/Machine.h"

namespace casino {

namespace {

constexpr int kRows = 3;

/// Each pattern is followed by its mirror image. The table is one for four rows: a copy that keeps three needs its own,
/// as a line's cells above the window are not shown.
PayLines lineTable() {
    const PayLines patterns = {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2}, {0, 1, 0, 1, 0},
                               {1, 0, 1, 0, 1}, {1, 2, 1, 2, 1}, {0, 1, 1, 1, 0}, {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1},
                               {0, 0, 1, 0, 0}, {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0}, {2, 2, 0, 2, 2},
                               {0, 2, 2, 2, 0}, {2, 0, 0, 0, 2}, {1, 0, 2, 0, 1}, {1, 2, 0, 2, 1}, {0, 2, 0, 2, 0},
                               {2, 0, 2, 0, 2}, {0, 2, 1, 2, 0}, {2, 0, 1, 0, 2}, {0, 3, 0, 3, 0}, {0, 0, 3, 0, 0}};
    PayLines table;
    for (PayLine line : patterns) {
        table.push(line);
        for (int& row : line)
            row = 3 - row;
        table.push(line);
    }
    return table;
}

}

void ThemeEmpty::init() {
    up_pic = specials_pic = {"s"};
    big_pic = {"w"};
    specials_rate = {{"s", 50}};
    specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1}}}};
    cellSpriteScale = 0.3125;
    roundLightIndex = 7;
    reelStopDur = 0.04;
    showsFastSpeed = true;
    ThemeModel7::init({.id = -1,
                       .count = 9,
                       .lines = 50,
                       .grid = {.col = 5, .row = kRows, .cellw = 109.5, .cellh = 100},
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s"},
                       .lineTable = lineTable()});
    openNewScatterEffect();
}

void ThemeEmpty::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

void ThemeEmpty::initFrameNodeSelf() {
    const auto addPart = [this](std::string_view picture, Vec2 onScreen, int z) {
        spinLayer->add<Sprite>({.position = onScreen - spinLayer->position(), .scale = 0.625, .z = z}, getPic(picture));
    };
    addPart("theme_frame/floor.png", {400, 237.5}, -1);
    addPart("theme_frame/bg.png", {400, 225}, SpinLayer::kEffectsZ + 1);
    addPart("theme_frame/frame.png", {400, 237.5}, SpinLayer::kEffectsZ + 1);
}

EntryAnswer ThemeEmpty::onEnterTheme(Value& reply) {
    if (!reply["free_spins"]) after(1.5, [this] { playMusic("s4"); });
    return EntryAnswer::GoOn;
}

void ThemeEmpty::after_superWin() {
    playMusic("s4");
}

/// The reels open with at most one scatter each.
Owned<ReelCell> ThemeEmpty::createCellSprite(Symbol key, const CellSlot& slot) {
    if (key == "s" && initialPics.contains(slot.col))
        key = getNormalKey(slot.col);
    else if (key == "s")
        initialPics.push(slot.col);
    return ThemeModel7::createCellSprite(key, slot);
}

ItemAnimation ThemeEmpty::getItemAnimate(Symbol key, CellPos, const WinShow& show) {
    return show.cycling ? getSingleItemAnimate() : getItemAnimate_4(key);
}

std::optional<double> ThemeEmpty::animateItem(Symbol, CellPos, bool play) {
    return play ? 2.9 : 0;
}

}
