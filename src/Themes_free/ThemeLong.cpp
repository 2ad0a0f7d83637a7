/*
 * Runs a five-reel slot theme and its pick bonus. The theme fills in its settings, hands them to
 * ThemeModel7::init, and then answers the model's calls for wilds, scatters and bonus symbols with
 * layout animations laid over the cells. In the bonus the dialog shows its pages with a number,
 * the scene finds the items and lets them fade once taken, and the animation plays over a taken
 * item while the value made by the scene grows. The two registrations at the end tie all of this
 * to one theme id.
 */
#include "Controllers/Bonus/BonusRegistry.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/LandingEffects.h"
#include "UI/Bonus/BonusAnimation.h"
#include "UI/Bonus/BonusBaseDialog.h"
#include "UI/Bonus/BonusScene.h"
#include "Utils/Fonts.h"
#include "engine/Actions.h"

namespace casino::dragon {

constexpr int kThemeId = 10;
// Shared by the cell sprites, through cellSpriteScale, and by the reel backgrounds and separators,
// so a change here resizes both.
constexpr double kArtScale = 0.5;
constexpr int kLayoutFrames = 110, kNotifyFrames = 60;
/// The layouts are drawn from a cell's lower left corner.
constexpr Vec2 kCellCorner{-57, -42}, kScatterCorner{-57, -53};

// Used for the settings in init, for two filter rules and for the test in animateItem. That method
// treats a member other than "s" as "b", so a symbol added here would be drawn with the bonus
// clip.
const SymbolSet kFeatures{"s", "b"};

/// Five reels of four rows, where scatters and bonus symbols on the first three reels are waited for, and bonus
/// symbols on a line open a pick of twelve.
class ThemeLong final : public ThemeModel7 {
    void init() override {
        up_pic = kFeatures;
        big_pic = {"w"};
        specials_pic = kFeatures;
        // There is one flag per reel from the left, and the three ones match minCnt. The filter
        // below bars the same symbols from reels 4 and 5 as fillers, so the two settings belong
        // together.
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 0, 0}}},
                             {"b", {.minCnt = 3, .colSet = {1, 1, 1, 0, 0}}}};
        theme_musics_add = {};
        cellSpriteScale = kArtScale;
        roundLightIndex = 7;
        blinksWinners = showsFastSpeed = holdsWaitSound = true;
        blinksScatters = false;
        ThemeModel7::init({.id = kThemeId,
                           .count = 9,
                           .lines = 50,
                           .grid = {5, 4, 114, 83},
                           .frameOffset = {51.5, 36},
                           .specialKeys = {"w", "s", "b", "d"}});
        // From here on the base init has run, so the two timings below stand whatever it put in
        // those fields.
        openNewScatterEffect();
        duration = 0.055;
        stopInterval = 0.05;
    }

    // The cells are set as they are, without the effects fitted to them.
    void initCellSize() override { NewColumnModel::initCellSize(); }

    // The reels' backgrounds and separators are drawn at twice their size. Halved as soon as they are made as well,
    // they never show at the drawn size before the entry's reply, and a tablet's fit sees them as they show.
    void setControl(ThemeControl& control) override {
        ThemeModel7::setControl(control);
        halveReelArt();
    }

    // The base handles the reply first, and the scale is set again afterwards, so that the art
    // ends at half size whatever the base did to it.
    void adjustTheme(Value& reply) override {
        ThemeModel7::adjustTheme(reply);
        halveReelArt();
    }

    // The scale is set, not multiplied, so calling this from both places above leaves the art at
    // 0.5 and never takes it down to 0.25. Empty entries in either list are passed over.
    void halveReelArt() {
        for (const Ref<Sprite>& back : spinLayer->reelBack)
            if (back) back->setScale(kArtScale);
        for (const Ref<Sprite>& separator : spinLayer->sepLines)
            if (separator) separator->setScale(kArtScale);
    }

    Vec2 getRankIconAdjustPos() const override { return {2, 7}; }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        // A skipped win gets what the base does and no clip.
        if (show.stage == WinStage::Skip) return;
        // The offset is half of the 114 by 83 cell, rounded up: a cell centred at (200, 100) puts
        // the clip's origin at (143, 58). Stencil and animation both hang on this node, so
        // removing it takes them together.
        const Ref<Node> clip = animateNode().add<Node>({.position = getCellPos(pos) + kCellCorner});
        const Ref<Sprite> stencil = clip->add<Sprite>(getPic("wild_stencil.png"));
        // Half its own size brings the lower left corner of a centred sprite to the clip's origin,
        // where the layout is drawn from.
        stencil->setPosition({stencil->width() / 2, stencil->height() / 2});
        stencil->setVisible(false);
        // In the Forever stage the clip loops and is given no removal. In the other stages it
        // plays once and removes itself after the duration that the animation reports.
        const bool looping = show.stage == WinStage::Forever;
        const double seconds = addLayoutAnimation(clip, {.file = getPic("wild/wildAnimate"),
                                                         .lastFrame = kLayoutFrames,
                                                         .keep = looping,
                                                         .loop = looping,
                                                         .stencil = stencil,
                                                         .alphaThreshold = 0.5})
                                   .duration;
        if (!looping) clip->run(act::sequence(act::delay(seconds), act::removeSelf()));
    }

    // The seconds returned are the length of the clip just started. For the two feature symbols
    // the play flag is not looked at, while other symbols are passed on to the base with it.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (!kFeatures.contains(kind)) return ThemeModel7::animateItem(kind, pos, play);
        if (kind == "s")
            return addLayoutAnimation(animateNode(), {.file = getPic("scatter/scatterAnimate"),
                                                      .position = getCellPos(pos) + kScatterCorner,
                                                      .lastFrame = kLayoutFrames})
                .duration;
        // The bonus clip needs a node of its own to hold the stencil, whereas the scatter above
        // goes straight onto the animate node.
        const Ref<Node> clip = animateNode().add<Node>({.position = getCellPos(pos) + kCellCorner});
        const Ref<Sprite> stencil = clip->add<Sprite>(pictureOf("b"));
        // The stencil is the symbol's own picture, so it takes the scale of the cell sprites.
        // Moving it by (57, 42) undoes the corner offset and brings it back to the middle of the
        // cell, over the symbol it stands for.
        stencil->setScale(cellSpriteScale);
        stencil->setPosition(-kCellCorner);
        stencil->setVisible(false);
        const double seconds = addLayoutAnimation(clip, {.file = getPic("bonus/bonusAnimate"),
                                                         .lastFrame = kLayoutFrames,
                                                         .stencil = stencil,
                                                         .alphaThreshold = 0.5})
                                   .duration;
        clip->run(act::sequence(act::delay(seconds), act::removeSelf()));
        return seconds;
    }

    // Reels are counted from one. The rules add up: a "b" filler is kept off reels 4 and 5, and on
    // the first screen it may also come just once per reel. The filter is built with the theme,
    // before init runs.
    FillerFilter filter{*this,
                        {{.keys = {"w"}, .scope = FillerFilter::Scope::FirstScreen, .notAboveWindow = true},
                         {.keys = kFeatures, .barredReels = {4, 5}},
                         {.keys = kFeatures, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
                         {.keys = {"w"}, .barredReels = {1}},
                         {.keys = {"w"}, .barredOnceResultIsIn = true}}};
    // The landing clips start from the same corners as the win clips but run to frame 60 instead
    // of 110.
    LandingEffects notify{*this,
                          {.layouts = {{"b", {"bonus_notify/bonusAnimate", kCellCorner, kNotifyFrames}},
                                       {"s", {"scatter_notify/scatterAnimate", kScatterCorner, kNotifyFrames}}}}};
};

/// Each page shows its number in a font of its own, which fades in.
class BonusDialogLong final : public BonusBaseDialog {
public:
    explicit BonusDialogLong(BonusBaseControl& control) : BonusBaseDialog(control, "bonusgame/dialog", "tuo") {}

    void show(BonusPage page, Coins value) override {
        Owned<NumberFont> number;
        if (page == BonusPage::Start) {
            // The start page's number has no currency sign and keeps its default place; the other
            // pages set both.
            number = create<NumberFont>(20, value, NumberStyle::Full);
        } else {
            number = create<NumberFont>(ctl->theme().getPic("fonts/ziti32.fnt"), value, NumberStyle::Full, "$");
            // The size follows the digits of the win alone, not its sign or separators.
            const auto characters = static_cast<double>(std::to_string(value).size());
            // A win of 12500 has five digits, so its scale is 1.6 - 0.06 * 5 = 1.3, and one of
            // seven digits gets 1.18. Longer wins shrink to keep within the page.
            number->place({.position = kEndNumberAt, .scale = kEndNumberScale - kScalePerCharacter * characters});
        }
        // The digits are children of the number, so without the cascade the fade would not reach
        // them.
        number->setCascadeOpacity(true);
        number->setOpacity(0);
        number->run(act::sequence(act::delay(kFadeInAfter), act::fadeIn(kFadeInTime)));
        // This is the last use of number, which is empty once moved. On a page without
        // "numberParent" it is dropped when the method ends, and the page is shown without it.
        if (const Ref<Node> parent = pageNode(page)->findChild("numberParent")) parent->addChild(std::move(number));
        showPage(page, {0, 100}, FrameSpan{120, 130});
    }

    void exit() override { close(FrameSpan{120, 130}); }

private:
    static constexpr Vec2 kEndNumberAt{262, 32};
    static constexpr double kEndNumberScale = 1.6, kScalePerCharacter = 0.06;
    static constexpr double kFadeInAfter = 2.0 / 3, kFadeInTime = 1.0 / 6;
};

/// Twelve picks whatever the record says, among items that fade away as they are taken.
class BonusSceneLong final : public BonusScene {
public:
    static constexpr int kPicks = 12, kItems = 12;

    explicit BonusSceneLong(BonusBaseControl& control) : BonusScene(control, "bonusgame/bonusScene") {
        // A game that is taken up again keeps the picks it had left.
        if (!data["times"]) data.set("count", kPicks);
        fullScaleDigit = 3;
        maxDigit = 6;
        // Font 4 at 1.9 is also what BonusAnimationLong grows its numbers to, so the two values
        // should change together.
        valueFont = {4, 1.9};
        picScale = 1;
    }

private:
    static constexpr Vec2 kWinAt{682, 18};
    static constexpr double kWinScale = 1.4, kTakenFade = 0.8;
    static constexpr int kCoverZ = 2, kWinZ = 3;

    void loadControls() override {
        for (int number : range(1, kItems)) {
            // Items are looked up by three-digit names, number 7 as "007", and keep their number
            // as the tag.
            items.push(node->child(fmt::format("{:03d}", number)));
            items.back()->setTag(number);
        }
        for (const char* cover : {"shizi", "tuo2"})
            node->child(cover)->setZOrder(kCoverZ);
        // At scale 0 the counter exists for code that writes to it but is not seen.
        chances = node->add<NumberFont>({.scale = 0}, 19, 0, NumberStyle::Full);
        coins = node->add<NumberFont>({.position = kWinAt, .scale = kWinScale, .z = kWinZ},
                                      ctl->theme().getPic("fonts/ziti31.fnt"), 0, NumberStyle::Full, "$");
    }

    /// The item stays a moment and fades, rather than going at once.
    bool onTouchItem(Node& item) override {
        // False is returned for an accepted touch too, because the item's removal is left to the
        // action below, which needs 0.8 seconds for the fade.
        if (!BonusScene::onTouchItem(item)) return false;
        const Ref<Node> taken = &item;
        // The item leaves the list at once, although its node stays on screen until the fade is
        // over.
        items.removeIf([&taken](const Ref<Node>& other) { return other == taken; });
        item.run(act::sequence(act::fadeOut(kTakenFade), act::removeSelf()));
        return false;
    }
};

// Plays the opening animation over the taken item and lets its value grow out of it.
class BonusAnimationLong final : public BonusAnimation {
public:
    explicit BonusAnimationLong(BonusScene& pickScene) : BonusAnimation(pickScene, "bonusgame/bonusAnimate") {}

    void show(Node& item, const Value& outcome, Callback<> done) override {
        play(item, 0, kLastFrame, std::move(done));
        // The shift follows the item's scale, so an item at half size moves the animation by (-50,
        // -45).
        setPosition(item.position() + kShift * item.scaleX());
        setZOrder(kOutcomeZ);
        const Ref<Node> value = scene->getBonusNumberNode(item, outcome, kSeedFont);
        // Without a value node there is nothing to grow; the animation and its callback are
        // already under way.
        if (!value) return;
        value->setZOrder(kOutcomeZ);
        // The factor is relative to the seed size: 1.9 / 0.3 is about 6.3 for a number, and a
        // picture gets 0.4 of that, about 2.5.
        const double growth = kGrownScale / kSeedFont.scale;
        growAfter(*value, kOpensAfter, outcome.isNumber() ? growth : growth * kPictureShare);
    }

private:
    static constexpr int kLastFrame = 45, kOutcomeZ = 3;
    static constexpr Vec2 kShift{-100, -90};
    static constexpr BonusScene::ValueFont kSeedFont{4, 0.3};
    static constexpr double kGrownScale = 1.9, kPictureShare = 0.4, kOpensAfter = 0.5;
};

const RegisterTheme<ThemeLong> registered{kThemeId};
const RegisterPickBonus<BonusDialogLong, BonusSceneLong, BonusAnimationLong> registeredBonus{kThemeId};

}
