#include "Model/Numbers.h"
#include "Model/Theme/ThemeRegistry.h"
#include "Themes_free/features/BoxPick.h"
#include "Themes_free/features/PlainMachine.h"
#include "engine/Label.h"
#include "engine/particles/Particles.h"

namespace casino::kitty {

constexpr int kThemeId = 10022;
constexpr int kSymbolFrames = 36;
constexpr int kLayoutFrames = 110;
constexpr double kActionPause = 2.6, kBonusPause = 3;

const SymbolSet kTall{"s", "b"};

/// Tall scatter and bonus symbols that land on the middle reels, a turning first symbol, and a pick of fifteen paws
/// that pays the last thing it reveals.
class ThemeKitty final : public Theme {
    void init() override {
        isShowWinNotify = keepsEmptyBoard = true;
        notifyResIndex = 2;
        big_pic = kTall;
        flip_pic = {1, 2};
        frameAnimate = {{"bonus/%d.png", kSymbolFrames}, {"i_0_action/%d.png", kSymbolFrames}};
        Theme::init({.id = kThemeId, .count = 10, .lines = 30, .grid = kThreeRows, .frameOffset = {53, 36}});
        preLoadResAsync();
    }

    // A speed-up never reaches the last reel.
    bool checkSpeedUp(int reel) const override { return reel < col && Theme::checkSpeedUp(reel); }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (!item_hasAction.contains(key)) return Theme::getItemAnimate(key, pos, show);
        runItemAction(pos);
        return {};
    }

    void runItemAction(CellPos pos) {
        playMusic("j2", true);
        playCellEffect(*this, pos, {.pattern = "i_0_action/%d.png", .pause = kActionPause});
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        const LayoutAnimation layout{.file = getPic("wild/wildAnimate.csb"),
                                     .position = getCellPos(pos) - Vec2{57, 55},
                                     .lastFrame = kLayoutFrames};
        addExtraItems(animateNode(), pos, addLayoutAnimation(animateNode(), layout).duration);
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool landing) override {
        if (!landing) return 0;
        if (kind == "b")
            return playCellEffect(*this, pos, {.pattern = "bonus/%d.png", .pause = kBonusPause, .below = Copy::Big})
                .duration;
        if (kind == "s") return playScatter(pos);
        return 0;
    }

    /// Plays inside the scatter's own outline, so that it leaves the neighbours alone.
    double playScatter(CellPos pos) {
        const Ref<Node> clip = animateNode().add<Node>({.position = getCellPos(pos) - Vec2{57, 72}});
        const Ref<Sprite> stencil = clip->add<Sprite>(getPic("scatter/stencil.png"));
        stencil->setPosition(stencil->size().center());
        stencil->setVisible(false);
        const LayoutAnimation layout{.file = getPic("scatter/scatterAnimate.csb"),
                                     .lastFrame = kLayoutFrames,
                                     .stencil = stencil,
                                     .alphaThreshold = 0.5};
        const double seconds = addLayoutAnimation(clip, layout).duration;
        clip->run(act::sequence(act::delay(seconds), act::removeSelf()));
        return seconds;
    }

    /// The plain symbols that act out a win of their own.
    const SymbolSet item_hasAction{0};
    FillerFilter filter{*this,
                        {{.keys = {"w"}, .barredReels = {1}},
                         {.keys = kTall, .barredReels = {1, 5}},
                         // The first screen may show a reel both, one of each.
                         {.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
                         {.keys = {"b"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
    DrawOrder order{*this, {.bands = {{kTall, 20}}, .firstScreenDrop = 10}};
    BelowItems belowItems{*this, {.keys = kTall, .z = 10}};
};

/// The dialog's pages both play the same stretch; the start page leaves by another.
class BonusDialogKitty final : public BonusBaseDialog {
public:
    explicit BonusDialogKitty(BonusBaseControl& control) : BonusBaseDialog(control, "bonusgame/dialog", "tuo") {}

    void show(BonusPage page, Coins value) override {
        if (page == BonusPage::End)
            for (const char* label : {"num", "num_2"})
                pageNode(page)->child<Label>(label)->setText(COIN_PARSER(value));
        showPage(page, {0, 130}, FrameSpan{150, 160});
    }
};

/// Up to twelve picks through a sequence of outcomes, of which only the last one pays.
class BonusSceneKitty final : public BonusScene {
public:
    static constexpr int kPicks = 12, kItems = 15;

    explicit BonusSceneKitty(BonusBaseControl& control) : BonusScene(control, "bonusgame/bonusScene") {
        // A game that is taken up again keeps the picks it had left.
        if (!data["times"]) data.set("count", kPicks);
        fullScaleDigit = 20;
        maxDigit = 4;
        valueFont = {4, 1.3};
        picScale = 1;
    }

private:
    void loadControls() override {
        const Ref<Node> paws = control("tuo");
        takeNumberedItems(*paws, kItems);
        addCounters({}, {});
        chances->setVisible(false);
        coins->setVisible(false);
        const Vec2 top{paws->width() / 2, paws->height()};
        for (const char* effect : {"particle_xyx_yezi.plist", "particle_xyx_xiaohua.plist"})
            node->add<Particles>({.position = top, .z = 2}, art(effect));
    }

    void onAnimationFinished() override {
        Value rest = data["items"];
        const Value revealed = rest.empty() ? Value(pick::kEnd) : rest.removeAt(1);
        if (rest.empty()) times = 0;
        win = rest.empty() && revealed.isNumber() ? replyCoins(revealed, "kitty's coins").value_or(0) : 0;
        setCoinsValue(win);
        showPicksLeft();
        saveBonus();
        if (times <= 0) endGame(revealed == pick::kAll);
        isTouched = false;
    }
};

class BonusAnimationKitty final : public BoxReveal {
public:
    explicit BonusAnimationKitty(BonusScene& pickScene)
        : BoxReveal(pickScene,
                    {.flashFrames = 22, .pictureGrowth = 0.6, .opensBox = false, .grownScale = 1.3, .outcomeZ = 3}) {}
};

const RegisterTheme<ThemeKitty> registered{kThemeId};
const RegisterPickBonus<BonusDialogKitty, BonusSceneKitty, BonusAnimationKitty> registeredBonus{kThemeId};

}
