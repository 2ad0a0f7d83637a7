#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/ThemeArt.h"
#include "Themes_free/features/WildBadge.h"
#include "UI/common/Display.h"
#include "engine/DrawNode.h"

namespace casino::wolfrun_buffalo2 {

constexpr int kThemeId = 30001;

/// Four rows on which the server now and then triples the wins of a spin's wilds.
class ThemeWolfrunBuffalo2 final : public Theme {
    static constexpr std::string_view kMultipleStep = "theme_egypt_wild_multiple";
    /// The part of the scatter's picture that its animation shows through.
    static constexpr Rect kScatterWindow{9, 11, 109, 74};

    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        reelBufferRows = 1;
        flip_pic = {};
        scanRules = {.allScatters = true, .allWilds = true, .seesBonus = false, .derivesFeatures = false};
        Theme::init({.id = kThemeId, .count = 10, .lines = 40, .grid = kFourRows, .specialKeys = {"w", "s"}});
        defineStep(kMultipleStep, [this](Value& rets) {
            rets.erase(kMultipleStep);
            multiple = true;
            handOn();
        });
    }

    void cleanStatus(bool keepSounds) override {
        multiple = false;
        multipleTimeStamp.reset();
        Theme::cleanStatus(keepSounds);
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (key != 0) return Theme::getItemAnimate(key, pos, show);
        return {Display::frames(getPic("0/%d.png"), 36, 12), retCell(pos)->sprite};
    }

    // The wilds of a line are drawn at one moment, so the wait leaves the badge to the first.
    void runWildAction(CellPos pos, const WinShow&) override {
        playCellEffect(*this, pos, {.pattern = "wild/%d.png"});
        if (!multiple || (multipleTimeStamp && preciseTime() - *multipleTimeStamp < nextSpinInterval)) return;
        multipleTimeStamp = preciseTime();
        addWildBadge(*this, pos, {.multiple = 3, .loops = true});
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool) override {
        if (kind != "s") return std::nullopt;
        const auto window = create<DrawNode>();
        window->drawRect(kScatterWindow, Color::white());

        const Ref<Node> group = animateNode().add<Node>({.position = getCellPos(pos), .name = "scatter"});
        const LayoutAnimation layout{.file = getPic("scatter2/scatterAnimate.csb"),
                                     .position = Vec2() - create<Sprite>(pictureOf("s"))->size().center(),
                                     .lastFrame = 110,
                                     .stencil = window};
        const double seconds = addLayoutAnimation(group, layout).duration;
        group->add<Sprite>(getPic("scatter2/biankuang.png"));
        removeAfter(group, seconds);
        return seconds;
    }

    FillerFilter filter{*this, {{.keys = {"s"}, .barredReels = {1, 5}, .scope = FillerFilter::Scope::FirstScreen}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    /// The wilds of this spin are tripled.
    bool multiple = false;
    /// When the last badge was added.
    std::optional<double> multipleTimeStamp;
};

const RegisterTheme<ThemeWolfrunBuffalo2> registered{kThemeId};

}
