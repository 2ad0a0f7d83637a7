/*
 * Defines the machine with theme id 30013, which draws its wild, scatter and show from numbered
 * frames and dresses the lever's frame itself. The frame may first appear during adjustTheme, so
 * the dressing happens there, once, and fills superArt, fsSep and fsFloor. showSuperArt later
 * fades those three lists and switches the background clip. The show and the symbol animations
 * replace the family's clip versions, and free spins add and remove two bars in the reel layer.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Themes_free/Doverad/DoveradFamily.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Star.h"
#include "UI/common/Display.h"
#include "Utils/Stage.h"
#include "engine/layout/Clip.h"

namespace casino::doverad {

constexpr int kThemeId = 30013;

/// The twin whose frame is a layout over a background, with overlays on the separators and reel backs in super mode,
/// whose effects are frames rather than clips, and whose free spins hang two wild bars on the edges of reel 3.
class ZuvidEvozuv777 final : public DoveradFamily {
public:
    ZuvidEvozuv777()
        : DoveradFamily({.id = kThemeId,
                         .lever = {.dbKey = "ZuvidEvozuv777_Super",
                                   .layout = "modify/modify",
                                   .folder = "modify/",
                                   .built = SuperLever::Built::OnEntry},
                         .scatterRate = std::nullopt,
                         .ownRoundLight = true,
                         .duration = 0.06,
                         .stopInterval = 0.05,
                         .reelStopDur = std::nullopt,
                         .grid = {.col = 5, .row = 3, .cellw = 114, .cellh = 110},
                         .fitsEffects = false,
                         .frameOffset = {2, 36},
                         .sidesInReels = true,
                         .frames = {{"wild/%d.png", 36},
                                    {"scatter/%d.png", 36},
                                    {"effect_on/%d.png", 35},
                                    {"modify/effect_back_left/%d.png", 37},
                                    {"modify/effect_back_right/%d.png", 37},
                                    {"modify/swith_effect/%d.png", 36}}}) {}

private:
    // These counts repeat those in the constructor's list of frames. When an animation gains or
    // loses pictures, both places have to change.
    static constexpr int kFrames = 36, kShowFrames = 35, kBackFrames = 37;
    static constexpr int kBarReel = 3, kMiddleRow = 2, kBackgroundZ = -100;
    static constexpr double kStarRise = 10, kBarNudge = 1.5;
    static constexpr Size kBackSize{168, 348};

    void settings() override { isShowSlowWinEffect = true; }

    void adjustTheme(Value& reply) override {
        // Read before the base call, which may build the frame. Dressing follows only when there
        // was no frame beforehand, so a later reply does not add a second background and a second
        // set of overlays.
        const bool built = static_cast<bool>(lever.frameNode);
        DoveradFamily::adjustTheme(reply);
        if (!built) dressFrame();
        star->setPosition(star->position() + Vec2{0, kStarRise});
    }

    // Requires the lever's frame to exist, with children back_left and back_right that each hold a
    // child named effect. It also reads the separators and reel backs of spinLayer, so those must
    // be in place.
    void dressFrame() {
        Layout& frame = *lever.frameNode;
        background = frame.add<Layout>({.z = kBackgroundZ}, getPic("theme_frame/MainScene"));
        for (const char* side : {"back_left", "back_right"}) {
            const auto back = frame.child<Sprite>(side);
            // Both sides take the same picture and are brought to the same fixed size. Only the
            // animation inside differs by side.
            back->setPicture(getPic("back_left.png"));
            back->setFixedSize(kBackSize);
            const auto effect = back->child<Sprite>("effect");
            playSelfFrameAnimation(*effect, {.pattern = getPic(fmt::format("modify/effect_{}/%d.png", side)),
                                             .count = kBackFrames,
                                             .end = FrameEnd::Loop,
                                             .blend = Blend::Additive});
            // This effect is hidden by visibility, while the overlays are hidden by opacity.
            // showSuperArt handles both kinds in one loop.
            effect->setVisible(false);
            superArt.emplace_back(effect);
        }
        // Entries may be empty, and those get no overlay, so fsSep can be shorter than the list of
        // separators and its indexes need not match. The same goes for fsFloor and the reel backs.
        for (const Ref<Sprite>& sep : spinLayer->sepLines)
            if (sep) fsSep.emplace_back(overlay(*sep, "sep_on.png"));
        for (const Ref<Sprite>& back : spinLayer->reelBack)
            if (back) fsFloor.emplace_back(overlay(*back, "floor_on.png"));
        onEffect = addSpineAnimation(
            background, {.path = getPic("modify/liuguang/spine"), .position = {640, 360}, .keep = true, .loop = true});
        onEffect->setVisible(false);
    }

    /// At the node's lower-left corner, unseen until super mode.
    Ref<Sprite> overlay(Sprite& host, std::string_view picture) {
        // The overlay is a child of its host, so it moves and goes with the separator or reel back
        // it covers.
        auto sprite = host.add<Sprite>({.anchor = anchors::bottomLeft}, getPic(picture));
        sprite->setOpacity(0);
        return sprite;
    }

    void showSuperArt(bool on, double fade) override {
        // The clip is switched at once, without the fade the other art gets. It is tested because
        // dressFrame may not have run yet.
        if (onEffect) onEffect->setVisible(on);
        for (const auto* art : {&superArt, &fsSep, &fsFloor})
            for (const Ref<Node>& node : *art) {
                if (!node) continue;
                // Fading alone would not reveal a node that was hidden by visibility, such as the
                // back lights' effects, so visibility is restored before either fade.
                node->setVisible(true);
                node->run(on ? act::fadeIn(fade) : act::fadeOut(fade));
            }
    }

    // Follows the same timeline as the family's playClipShow, but with pictures instead of a clip.
    // The frames hold on the last one, so the picture stays until the shrink at 35/12 s, about
    // 2.92 s, and is removed 0.3 s later.
    double playBigEffect() override {
        constexpr double kShrinkAt = 35.0 / 12, kShrinkScale = 0.5, kFade = 0.3;
        playMusic("w3");
        // The shade is moved left by the side margin here, which the family's own clip show does
        // not ask for.
        addShowShade(kShrinkAt, true);
        const auto show = addFrameAnimation(quor::scene(), {.pattern = getPic("effect_on/%d.png"),
                                                            .count = kShowFrames,
                                                            .position = Vec2{400, quor::winSize().height / 2},
                                                            .end = FrameEnd::Hold})
                              .node;
        show->setZOrder(kShowZ);
        show->run(act::sequence(act::delay(kShrinkAt),
                                act::spawn(act::scaleTo(kFade, kShrinkScale), act::fadeOut(kFade)), act::removeSelf()));
        return SuperLever::kShowSeconds;
    }

    // Replaces the family's version without calling it. The frames loop for WinStage::Forever and
    // otherwise remove themselves after one pass.
    void runWildAction(CellPos pos, const WinShow& show) override {
        if (show.stage == WinStage::Skip) return;
        const Ref<ReelCell> cell = retCell(pos);
        const Ref<Node> holder = addAnimateNode(cell);
        const auto sprite =
            addFrameAnimation(holder, {.pattern = getPic("wild/%d.png"),
                                       .count = kFrames,
                                       .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove})
                .node;
        // Taking the cell's own vertical anchor lines the animation up with the cell's picture,
        // which need not be anchored at its middle.
        sprite->setAnchor({0.5, cell->anthor});
    }

    // Unlike the family's fixed length, the answer is the duration reported by the frame
    // animation, so it follows the number of frames. With play off it is 0 and nothing is added.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (!play) return 0;
        const std::string pattern = getPic(kind == "b" ? "bonus/%d.png" : "scatter/%d.png");
        const Ref<ReelCell> cell = retCell(pos);
        return addFrameAnimation(animateNode(), {.pattern = pattern,
                                                 .count = kFrames,
                                                 .position = getCellPos(pos),
                                                 .done = call([cell, pattern] {
                                                     // The callback runs after this method has returned,
                                                     // so it holds its own copies of the cell reference
                                                     // and the pattern. The cell may be gone by then,
                                                     // hence the test.
                                                     if (!cell) return;
                                                     // The cell is left showing the last frame, number
                                                     // 36, so the symbol does not jump back to its
                                                     // resting picture when the animation ends.
                                                     cell->sprite->setPicture(Display::frameName(pattern, kFrames));
                                                     // A sprite drawn at half size or less is brought to
                                                     // full scale for the new picture: 0.3333 becomes 1,
                                                     // while 0.8 stays.
                                                     if (cell->sprite->scale() <= 0.5) cell->sprite->setScale(1);
                                                 })})
            .duration;
    }

    void showFreeBack() override {
        // The bars stand half a cell to either side of the middle cell of reel 3. With a cell
        // width of 114 the offsets are -55.5 and 58.5, the nudge moving both to the right.
        const Vec2 middle = getCellPos({kBarReel, kMiddleRow});
        for (Ref<Sprite>* bar : {&wildEffectBarLeft, &wildEffectBarRight}) {
            // An existing bar is kept, so entering free spins again does not lay a second one over
            // it.
            if (*bar) continue;
            const double side = bar == &wildEffectBarLeft ? -1 : 1;
            *bar = addFrameAnimation(spinLayer, {.pattern = getPic("effect_wild_bar/%d.png"),
                                                 .count = kFrames,
                                                 .position = middle + Vec2{side * cellw / 2 + kBarNudge, 0},
                                                 .end = FrameEnd::Loop,
                                                 .blend = Blend::Additive})
                       .node;
            (*bar)->setZOrder(SpinLayer::kEffectsZ);
        }
    }

    // Emptying each reference along with its bar lets showFreeBack build a new pair next time.
    // Calling this with no bars does nothing.
    void hideFreeBack() override {
        for (Ref<Sprite>* bar : {&wildEffectBarLeft, &wildEffectBarRight})
            if (*bar) std::exchange(*bar, {})->removeFromParent();
    }

    Ref<Layout> background;
    Ref<Clip> onEffect;
    /// The frame's back lights, and the super-mode overlays of the separators and the reel backs.
    std::vector<Ref<Node>> superArt, fsSep, fsFloor;
    Ref<Sprite> wildEffectBarLeft, wildEffectBarRight;
};

const RegisterTheme<ZuvidEvozuv777> registered{kThemeId};

}
