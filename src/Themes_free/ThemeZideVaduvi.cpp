#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/FreeSpinLook.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/RunsOfFour.h"
#include "engine/layout/Layout.h"

#include <fmt/core.h>

namespace casino::zide_vaduvi {

constexpr int kThemeId = 19016;
/// The scatter's picture stands low in its cell.
const Symbol fixAnchor{"s"};
constexpr Vec2 s_Anchor{0.5, 0.4};

/// Four rows on which every symbol rolls by in runs of four, with the free spins framed by two looping edges.
class ThemeZideVaduvi final : public ThemeModel1 {
    void init() override {
        isStacked = isShowWinNotify = true;
        notifyResIndex = 2;
        up_pic = retain_pic = {"s"};
        big_pic = {"w"};
        bar_anthor[fixAnchor] = s_Anchor.y;
        flip_pic = {};
        scanRules = {.allScatters = true, .allWilds = true, .seesBonus = false};
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}, {"freespin/%d.png", 36}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 10,
                           .lines = 40,
                           .grid = kFourRows,
                           .frameOffset = {48, 36},
                           .specialKeys = {"w", "s"}});
    }

    void initPics() override {
        ThemeModel1::initPics();
        pics["d"] = fmt::format("common/5X{}_d.png", row);
    }

    std::string getPic(std::string_view name) const override {
        return fmt::format("theme_resource/theme{}/{}", kThemeId, name);
    }

    // The three highest symbols stand still when they win.
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (key.isNumber() && key.number() <= 2) return {};
        return ThemeModel1::getItemAnimate(key, pos, show);
    }

    void playNotifyPro(Symbol kind, CellPos pos) override {
        if (!isInWindow(pos)) return;
        const LandingNotify notify =
            playLayoutNotify(addAnimateNode(retCell(pos)), getPic(fmt::format("i_{}.png", kind.text())));
        if (kind != fixAnchor) return;
        for (Node* node : std::initializer_list<Node*>{notify.layout.node.get(), notify.glow.node.get()})
            if (node) node->setAnchor(s_Anchor);
    }

    RunsOfFour runs{*this};
    // The model plays a winning wild on its cell; only the scatter is the machine's own.
    SymbolEffects effects{*this, {.scatter = {{.pattern = "scatter/%d.png", .pause = 3, .anchor = s_Anchor}}}};
    FreeSpinLook look{*this,
                      {.loops = {{.pattern = "freespin/%d.png",
                                  .on = FreeSpinLook::Host::ScreenEdges,
                                  .at = anchors::left,
                                  .anchor = anchors::left,
                                  .z = 3}}}};
};

const RegisterTheme<ThemeZideVaduvi> registered{kThemeId};

}
