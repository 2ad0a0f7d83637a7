/*
 * Describes one pick-a-wild machine as constructor data and dresses its free spins with other side
 * pictures, fires, a centre picture and snow. The family calls decorate on the first free spin of
 * a series, and hideFreeSpinNode takes the dressing away again, so a piece added to one needs its
 * counterpart in the other. Fires and centre piece are built once and then shown or hidden, while
 * the snow is built anew for each series.
 */
#include "Themes_free/PickedWild/PickedWildFamily.h"
#include "Themes_free/features/JackpotSymbol.h"

#include "Model/Theme/SpinLayer.h"

namespace casino::vuvur {

constexpr int kThemeId = 10044;

/// Free spins light fires beside the reels, and snow falls over a centre piece behind them.
class ThemeVuvur final : public PickedWildFamily {
public:
    // pickedSound and lightsBars keep their defaults, so a picked bar plays its frames without a
    // sound, and other bars on a win line show no light.
    ThemeVuvur()
        : PickedWildFamily(
              {.id = kThemeId,
               .sideOffset = 32,
               .frames = {{"wild/%d.png", 36},
                          {"scatter/%d.png", 36},
                          {"freespin/%d.png", 36},
                          {"wild_flag/%d.png", 35},
                          {"scattergame/click/%d.png", 24},
                          {"fire/%d.png", 12}},
               .bars = {.bottomAnchor = 0.1956, .topAnchor = 0.8044, .wildBottomAnchor = 0.225, .wildTopAnchor = 0.775},
               .order = kZiror,
               .wild = {.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = kPickPause},
               .scatter = {.pattern = "scatter/%d.png", .place = CellEffect::Place::OnCell, .pause = kPickPause}}) {}

private:
    static constexpr Vec2 kLeftFire{129.5, 306}, kRightFire{40.2, 304.9};
    static constexpr Vec2 kCentrePiece{-174.5, 171.6};
    static constexpr int kFireFrames = 12, kSnowFrames = 36;
    static constexpr int kLastReel = 5;
    static constexpr int kSnowZ = 3;

    Owned<VuvurFreeGame> makePick(Callback<void(int)> picked, Callback<> onDone) override {
        return create<VuvurFreeGame>(*this, "scattergame/", std::move(picked), std::move(onDone), 0, 90, 100, 110);
    }

    void decorate() override {
        left->setPicture(getPic("back_left_f.png"));
        right->setPicture(getPic("back_right_f.png"));
        // Both fires are made together, so testing the left one covers the right one too.
        if (!fire_left) {
            fire_left = addFire(*left, kLeftFire);
            fire_right = addFire(*right, kRightFire);
            // The negative x scale mirrors the same frames for the right side.
            fire_right->setScale(-1, 1);
        }
        // Needed from the second series on, when the fires exist but were hidden at the end of the
        // last one.
        fire_left->setVisible(true);
        fire_right->setVisible(true);

        // The centre piece hangs on the last reel's back but lies to its left, at x = -174.5,
        // where the other backs are. Order -1 against their -2 lets the last back, and the piece
        // with it, draw over them.
        if (!centerBg) {
            for (int reel : range(1, col))
                spinLayer->reelBack[reel]->setZOrder(reel == kLastReel ? -1 : -2);
            centerBg =
                spinLayer->reelBack[kLastReel]->add<Sprite>({.position = kCentrePiece, .z = 1}, getPic("back_c.png"));
        }
        centerBg->setVisible(true);
        // The snow is a child of the centre piece, so that piece must exist by now.
        if (!snow)
            snow = addFrameAnimation(centerBg, {.pattern = getPic("freespin/%d.png"),
                                                .count = kSnowFrames,
                                                .position = Vec2{getWidth() / 2, getHeight() / 2},
                                                .end = FrameEnd::Loop})
                       .node;
        snow->setZOrder(kSnowZ);
    }

    Ref<Sprite> addFire(Node& side, Vec2 at) {
        return addFrameAnimation(side, {.pattern = getPic("fire/%d.png"),
                                        .count = kFireFrames,
                                        .position = at,
                                        .end = FrameEnd::Loop,
                                        .blend = Blend::Additive})
            .node;
    }

    void hideFreeSpinNode() override {
        left->setPicture(getPic("back_left.png"));
        right->setPicture(getPic("back_right.png"));
        // The pieces are still empty if no free spin has been decorated yet, hence the test on
        // each.
        for (const Ref<Sprite>& piece : {fire_left, fire_right, centerBg})
            if (piece) piece->setVisible(false);
        // Emptying the member along with removing the node is what makes the next decorate build
        // fresh snow; a reference left here would skip that.
        if (const Ref<Sprite> fallen = std::exchange(snow, {})) fallen->removeFromParent();
        PickedWildFamily::hideFreeSpinNode();
    }

    static inline const DrawOrder::Rules kZiror{
        .bands = {{{"s"}, 30}, {{"w"}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows};

    Ref<Sprite> fire_left, fire_right, centerBg, snow;
    JackpotSymbol jackpotSymbol{*this};
};

const RegisterTheme<ThemeVuvur> registered{kThemeId};

}
