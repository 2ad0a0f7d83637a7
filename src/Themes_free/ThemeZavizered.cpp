/*
 * Adds a step to the plain theme in which the server turns whole reels wild before the wins are
 * shown. showWildReels reads the reels from the result, notes them in wildBarList, turns their
 * cells and dims everything around them, then hands control on after three seconds. getItemAnimate
 * later consults the same list to play wins on those reels as wilds, and the next spin start
 * clears it. The scatter picks are left to the board member.
 */
#include "Model/Theme/ReelCell.h"
#include "Themes_free/features/ScatterPickRows.h"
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
    // Horizontal distances of the five reels from the centre of the layout, looked up with the
    // reel number less one.
    static constexpr double kReelOffsets[] = {-224, -114, 0, 114, 228};

    void init() override {
        isShowWinNotify = true;
        notifyResIndex = 2;
        frameAnimate = {{"wild/%d.png", 36},
                        {"scatter/appear/%d.png", 24},
                        {"scatter/click/%d.png", 18},
                        {"scatter/loop/%d.png", 36},
                        {"wild_show/%d.png", 36}};
        Theme::init(board.setUp(kThemeId));
        // The step's name is also the key under which the result lists the wild reels.
        defineStep(kWildReelStep, [this](Value& rets) { showWildReels(rets); });
        preLoadResAsync();
    }

    void onSpinStart() override {
        wildBarList.clear();
        Theme::onSpinStart();
    }

    // A win on a wild reel plays the wild whatever key the cell holds. The empty answer leaves the
    // base nothing more to animate there.
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (!wildBarList.contains(pos.col)) return Theme::getItemAnimate(key, pos, show);
        playMusic("w1", true);
        runWildAction(pos, show);
        return {};
    }

    void showWildReels(Value& rets) {
        const List<int> reels = rets.take(kWildReelStep).asInts();
        Owned<Node> stencil = create<Node>();
        stencil->setPosition(quor::layoutCenter());
        for (const int entry : reels) {
            // The server counts reels from 0, so entry 0 becomes reel 1 at offset -224. Entries
            // that fall outside the grid are skipped.
            const int reel = entry + 1;
            if (reel < 1 || reel > col) continue;
            stencil->add<Sprite>({.position = {kReelOffsets[reel - 1], 10}}, getPic("floor1.png"));
            wildBarList.push(reel);
            playMusic("w3");
            for (int place : range(1, row))
                turnWild({reel, place});
        }
        // The stencil is inverted: the shade is drawn everywhere except over the floor1.png
        // sprites, which leaves the wild reels lit.
        const auto clip =
            quor::scene()->add<ClipStencil>(std::move(stencil), StencilRule{.alphaThreshold = 0, .inverted = true});
        clip->setZOrder(kShadeZ);
        const Ref<ColorLayer> shade = addShade(*clip, 0);
        shade->run(act::fadeTo(0.3, kShadeOpacity));
        after(kWildReelsTime, [this, clip, shade] {
            // Shade and clip are tested because either may have gone in the meantime. The clip
            // waits out the 0.2 seconds of the fade before it removes itself.
            if (shade) shade->run(act::fadeOut(0.2));
            if (clip) clip->run(act::sequence(act::delay(0.2), act::removeSelf()));
            handOn();
        });
    }

    void turnWild(CellPos pos) {
        const Ref<ReelCell> cell = retCell(pos);
        addFrameAnimation(addAnimateNode(cell), {.pattern = getPic("wild_show/%d.png"), .count = 36});
        const Ref<Sprite> picture = cell->sprite;
        // The picture is swapped at 2.4 seconds (0.2 + 0.3 + 1.9), while it is faded out, and is
        // back in full at 2.8, just before the step hands on at 3.
        picture->run(act::sequence(act::delay(0.2), act::fadeOut(0.3), act::delay(1.9),
                                   call([this, picture] { picture->setPicture(getPic("i_w.png")); }, picture),
                                   act::delay(0.1), act::fadeIn(0.3)));
    }

    ScatterPickRows board{*this, {.frameOffset = {50, 36}}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = kWildPause}},
         .resetsPause = true}};
    /// The reels that the current result makes wild.
    List<int> wildBarList;
};

const RegisterTheme<ThemeZavizered> registered{kThemeId};

}
