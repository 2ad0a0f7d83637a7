#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace platform {
class Sprite;
}

namespace casino::frozen {

/// Levels of ice over the cells of the base game: 3 shows the leaf and the ice, 2 the ice alone, 1 or lower nothing.
/// The server lowers them, and the step "theme_deal_show" breaks what it lowered and credits a win at once.
class IceCover final : public ThemeFeature {
public:
    static constexpr int kFullLevel = 3;

    explicit IceCover(Theme& owner) : ThemeFeature(owner) {}

    void onInit() override;
    void onSetControl() override;
    void adjustTheme(Value& reply) override;

    /// Redraws every cell from the levels.
    void adjustIceStatus();
    void setFrozenWorld(bool shown);
    /// Every cell back to the full level; drawn at once unless a show is running, whose end draws it.
    void refreeze();
    int level(CellPos pos) const;
    bool isDealIceShow() const { return isDealIceShow_; }

private:
    struct IceCell {
        Ref<Sprite> bottom;
        Ref<Sprite> top;
        Ref<Sprite> leaf;
    };

    void initThemeIce();
    void adjustCellIce(CellPos pos);
    void setLevels(const Value& levels);
    void theme_deal_show(Value& rets);
    /// Breaks what the new levels lower, glows the winning cells, and gives the step's length.
    double playIceChange(const Value& levels, const Cells& winning);
    void breakCell(CellPos pos, int from);
    IceCell& cellAt(CellPos pos);

    List<List<int>> iceStatusList;
    List<List<IceCell>> cells_;
    Ref<Node> topLayer_, leafLayer_;
    List<Ref<Node>> bottomLayers_;
    bool isDealIceShow_ = false;
};

}
