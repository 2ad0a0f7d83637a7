/*
 * Runs a theme with held wilds and a pick bonus, most of it put together from ready-made features
 * that are bound to the theme as members. The theme itself adds the number on "d" and the
 * full-screen show that follows a bonus symbol's animation. The bonus takes its scene from
 * BoxPickScene and its layout from kBonus, with a dialog and an item animation of its own.
 */
#include "Themes_free/features/BoxPick.h"
#include "Themes_free/features/HeldWilds.h"
#include "Themes_free/features/PairSpeedUp.h"
#include "Themes_free/features/PlainMachine.h"
#include "UI/Screen.h"

namespace casino::lord_sparta {

constexpr int kThemeId = 10070;
constexpr int kSymbolFrames = 36, kClickFrames = 15, kOverlayFrames = 19;
// Nineteen frames at twelve a second last about 1.58 seconds. Both the overlay's removal and the
// time returned by animateItem rest on this.
constexpr double kOverlayTime = kOverlayFrames / 12.0;

/// Wilds that are held in free spins, and a pick of twelve shields that opens with a show over the whole screen.
class ThemeLordSparta final : public Theme {
    void init() override {
        isShowFSWinEffect = isShowWinNotify = true;
        flip_pic = {0};
        scanRules = {.allWilds = true, .derivesFeatures = false};
        // Each pattern comes with its frame count. The named counts are shared with the code that
        // plays the frames, so they cannot drift apart, but the 49 is written again in heldWilds.
        frameAnimate = {{"bonus2/%d.png", kSymbolFrames},
                        {"scatter2/%d.png", kSymbolFrames},
                        {"wild/%d.png", 49},
                        {"wild_normal/%d.png", kSymbolFrames},
                        {"bonusgame/click/%d.png", kClickFrames},
                        {"bonusAct/%d.png", kOverlayFrames}};
        Theme::init({.id = kThemeId, .count = 10, .lines = 30, .grid = kThreeRows, .frameOffset = {49, 36}});
        preLoadResAsync();
    }

    void initPics() override {
        Theme::initPics();
        // The base has set up its own pictures by now; "d" is added to them, and getSpecialSprite
        // puts the number on it.
        keys.push("d");
        pics["d"] = getPic("i_d.png");
        for (int number : range(1, 3))
            specialPics[fmt::format("w{}", number)] = getPic(fmt::format("wild/wild{}.png", number));
    }

    // Null means that the symbol gets nothing extra. The label holds diamondExp as it is when the
    // label is made and does not follow later changes.
    Owned<Node> getSpecialSprite(Symbol key) override {
        if (key != "d") return nullptr;
        Owned<Label> label = FONTS::newLabel(5, std::to_string(diamondExp));
        label->place({.position = {0, -5}, .scale = 0.4});
        return label;
    }

    // A kind other than "s" takes the bonus path, where the overlay starts after the cell effect
    // ends. The time returned covers both, less 0.2 seconds: an effect of 3 seconds gives about
    // 4.38.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool) override {
        const CellEffect effect{.pattern = kind == "s" ? "scatter2/%d.png" : "bonus2/%d.png",
                                .place = CellEffect::Place::OnCell};
        const double seconds = playCellEffect(*this, pos, effect).duration;
        if (kind == "s") return seconds;
        after(seconds, [this] { showBonusOverlay(); });
        return seconds + kOverlayTime - 0.2;
    }

    void showBonusOverlay() {
        // The overlay hangs on the scene and not on the theme's nodes, so it has to remove itself;
        // the shade and the frames go with it.
        const Ref<Node> overlay = quor::scene()->add<Node>({.z = 20, .name = "bonusOverlay"});
        overlay->add<ColorLayer>({.position = {-quor::winFixX(), 0}})
            ->run(act::sequence(act::fadeTo(0.2, 70), act::delay(1.3), act::fadeTo(0.2, 0)));
        addFrameAnimation(overlay, {.pattern = getPic("bonusAct/%d.png"), .count = kOverlayFrames})
            .node->setAnchor(anchors::bottomLeft);
        overlay->run(act::sequence(act::delay(kOverlayTime), act::removeSelf()));
        playMusic("freespin", true);
    }

    // Cells showing "w" are refused the landing notice on every reel.
    bool checkIsPlayNotify(CellPos pos) override { return retCell(pos)->key != "w"; }

    FillerFilter filter{*this, {{.keys = {"w"}, .barredReels = {1, 5}}}};
    // Scatters are drawn over bonus symbols, and both over the rest.
    DrawOrder order{*this, {.bands = {{{"s"}, 30}, {{"b"}, 20}}, .others = 10}};
    SidesBehind sides{*this};
    PairSpeedUp speedUp{*this};
    BelowItems belowItems{*this, {.keys = SymbolSet{"b"}}};
    // Replays start at frame 13, where the second phase begins, so the opening frames are not
    // repeated.
    HeldWilds heldWilds{*this,
                        {.overhang = Vec2{43, 37},
                         .frameCount = 49,
                         .secondPhase = 13,
                         .heldSound = "w1",
                         .firstReplayFrame = 13,
                         .lastReplayFrame = 48}};
};

class BonusDialogLSparta final : public BonusBaseDialog {
public:
    explicit BonusDialogLSparta(BonusBaseControl& control) : BonusBaseDialog(control, "bonusgame/dialog", "tuo") {}

    void show(BonusPage page, Coins value) override {
        if (page == BonusPage::Start) {
            setShown("meidushabonus/ziti11", false);
            fadeIn(*pageNode(page)->add<NumberFont>({.position = {387, 273}, .name = "picks"}, 23, value,
                                                    NumberStyle::Full));
            showPage(page, {0, 109});
        } else {
            fadeIn(*pageNode(page)->add<NumberFont>({.position = {375, 230}, .scale = 1.4, .name = "win"}, 5, value,
                                                    NumberStyle::Full, "$"));
            showPage(page, {0, 145});
        }
    }

    // The dialog goes at once, with no closing frames.
    void exit() override { removeFromParent(); }

private:
    // The opacity is set on the inner font node, not on the number itself. It stays unseen for 5/6
    // of a second and is full after one second.
    static void fadeIn(NumberFont& number) {
        number.font->setOpacity(0);
        number.font->run(act::sequence(act::delay(5.0 / 6), act::fadeIn(1.0 / 6)));
    }
};

const BoxPickLook kBonus{
    .container = std::nullopt,
    .picScale = 0.6,
    .counters = BoxPickLook::Counters{{.position = {95, 23}, .scale = 0.8}, {.position = {708, 23}, .scale = 0.7}}};

class BonusSceneLSparta final : public BoxPickScene {
    using BoxPickScene::BoxPickScene;
};

class BonusAnimationLSparta final : public BonusAnimation {
public:
    explicit BonusAnimationLSparta(BonusScene& pickScene) : BonusAnimation(pickScene, "bonusgame/itemAnimate") {}

    void show(Node& item, const Value& outcome, Callback<> done) override {
        // The layout's own node is hidden and standIn takes its place, with the time of 85 frames
        // and the callback. What the player sees are the click frames below.
        node->setVisible(false);
        standIn(item, frameSeconds(85), std::move(done));
        // Added to the item's parent, so the item's own scale and opacity do not touch the frames.
        addFrameAnimation(item.parent(), {.pattern = scene->art("click/%d.png"), .count = kClickFrames})
            .node->place({.position = item.position() + Vec2{9, 12}, .scale = 1.5, .z = 4});
        const Ref<Node> value = scene->getBonusNumberNode(item, outcome, BonusScene::ValueFont{4, 0.3});
        // A number grows by 5, a picture by 5 times the scene's picScale, which at 0.6 makes 3.
        growAfter(*value, 0.6, outcome.isNumber() ? 5 : 5 * scene->picScale);
    }
};

const RegisterTheme<ThemeLordSparta> registered{kThemeId};
// The look is a template argument, so kBonus has to be an object with static storage and not a
// local.
const RegisterBoxPick<kBonus, BonusDialogLSparta, BonusSceneLSparta, BonusAnimationLSparta> registeredBonus{kThemeId};

}
