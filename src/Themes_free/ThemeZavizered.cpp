#include "Model/Theme/ReelCell.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/ScatterPick.h"
#include "Themes_free/features/Shade.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"

namespace casino::zavizered {

constexpr int kThemeId = 10036;

/// Whole reels that the server makes wild are lit while the rest of the screen darkens, and the scatters of reels 1,
/// 3 and 5 open on the prizes that the server has chosen.
class ThemeZavizered final : public Theme {
    static constexpr std::string_view kWildReelStep = "theme_farm_ship_reel";
    static constexpr double kWildReelsTime = 3, kWildPause = 2.6;
    static constexpr int kShadeOpacity = 200, kShadeZ = 2;
    static constexpr double kReelOffsets[] = {-224, -114, 0, 114, 228};

    void init() override {
        isShowWinNotify = keepsEmptyBoard = true;
        notifyResIndex = 2;
        big_pic = {"s"};
        frameAnimate = {{"wild/%d.png", 36},
                        {"scatter/appear/%d.png", 24},
                        {"scatter/click/%d.png", 18},
                        {"scatter/loop/%d.png", 36},
                        {"wild_show/%d.png", 36}};
        Theme::init({.id = kThemeId, .count = 10, .lines = 30, .grid = kThreeRows, .specialKeys = {"w", "s"}});
        defineStep(kWildReelStep, [this](Value& rets) { showWildReels(rets); });
        preLoadResAsync();
    }

    void onSpinStart() override {
        wildBarList.clear();
        Theme::onSpinStart();
    }

    void cleanStatus(bool keepSounds) override {
        showAllItem();
        Theme::cleanStatus(keepSounds);
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (!wildBarList.contains(pos.col)) return Theme::getItemAnimate(key, pos, show);
        playMusic("w1", true);
        runWildAction(pos, show);
        return {};
    }

    std::optional<double> animateItem(Symbol, CellPos, bool) override { return 0; }

    void showWildReels(Value& rets) {
        const List<int> reels = rets.take(kWildReelStep).asInts();
        Owned<Node> stencil = create<Node>();
        stencil->setPosition(quor::layoutCenter());
        for (const int entry : reels) {
            const int reel = entry + 1;
            if (reel < 1 || reel > col) continue;
            stencil->add<Sprite>({.position = {kReelOffsets[reel - 1], 10}}, getPic("floor1.png"));
            wildBarList.push(reel);
            playMusic("w3");
            for (int place : range(1, row))
                turnWild({reel, place});
        }
        const auto clip =
            quor::scene()->add<ClipStencil>(std::move(stencil), StencilRule{.alphaThreshold = 0, .inverted = true});
        clip->setZOrder(kShadeZ);
        const Ref<ColorLayer> shade = addShade(*clip, 0);
        shade->run(act::fadeTo(0.3, kShadeOpacity));
        after(kWildReelsTime, [this, clip, shade] {
            if (shade) shade->run(act::fadeOut(0.2));
            if (clip) clip->run(act::sequence(act::delay(0.2), act::removeSelf()));
            handOn();
        });
    }

    void turnWild(CellPos pos) {
        const Ref<ReelCell> cell = retCell(pos);
        addFrameAnimation(addAnimateNode(cell), {.pattern = getPic("wild_show/%d.png"), .count = 36});
        const Ref<Sprite> picture = cell->sprite;
        picture->run(act::sequence(act::delay(0.2), act::fadeOut(0.3), act::delay(1.9),
                                   call([this, picture] { picture->setPicture(getPic("i_w.png")); }), act::delay(0.1),
                                   act::fadeIn(0.3)));
    }

    SidesBehind sides{*this};
    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {2, 4}, .notAboveWindow = true, .oncePerReel = true},
                         {.keys = {"w"}, .barredReels = {1}}}};
    DrawOrder order{*this, {.bands = {{{"s"}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows}};
    BelowItems belowItems{*this};
    SpeedUpRule speedUp{*this, {.onlyReel = 5, .scattersOn = {1, 3}}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = kWildPause}},
         .resetsPause = true}};
    ScatterPick pick{*this, {}};
    /// The reels that the current result makes wild.
    List<int> wildBarList;
};

const RegisterTheme<ThemeZavizered> registered{kThemeId};

}
