/*
 * Runs a five-reel, three-row, thirty-line machine whose free spins turn middle reels into lasting
 * wild bars, and registers its pick bonus. onSpinStop rewrites the reels that hold a wild and
 * stores their numbers under theme_deal_delay; the step of that name takes them, shows the bars
 * and hands on. wildBarList is the shared state: the show fills it, the win animations consult it,
 * and hiding the free-spin node empties it. The bars hang on wildBarRoot, so adjustTheme has to
 * run before a bar is added.
 */
#include "Controllers/Bonus/BonusRegistry.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/BoxPick.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/LandingEffects.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Bonus/BonusBaseDialog.h"
#include "UI/Bonus/BonusScene.h"
#include "engine/Actions.h"
#include "engine/Label.h"

namespace casino::fortune_kitty {

constexpr int kThemeId = 10104;
constexpr int kSymbolFrames = 54;
constexpr double kArtScale = 0.3333;
constexpr int kStackLength = 6;
/// Of the plain symbols drawn for a strip, this many in a hundred become the stacked one.
constexpr int kStackedPercent = 10;

constexpr int kTransformFrames = 52, kBarFrames = 54;
constexpr double kBarFps = 18;
// At 18 frames a second, 7/6 of a second is frame 21 of the transformation, where the bar begins
// to fade in; it is full about 1.37 seconds in. The step waits 2.5 seconds, while the 52 frames
// take about 2.9, so the tail of the transformation plays on after the step has handed on.
constexpr double kBarAppearsAfter = 7.0 / 6, kBarFadeIn = 0.2, kBarsShowTime = 2.5;
// The bar is out of sight from 0.05 to 2.85 seconds, while its 54 frames take 3 seconds. It is
// therefore back beneath the animation shortly before that ends, and the reel's symbols are not
// uncovered in between.
constexpr double kBarHideAfter = 0.05, kBarHiddenFor = 2.8, kBarFadeOut = 0.1;
constexpr int kMiddleRow = 2;
// The filter below bars filler wilds from reels 1 and 5, which leaves these same three.
const List<int> kBarReels{2, 3, 4};

constexpr Vec2 kFloorAt{402.5, 225}, kFrontAt{400, 225};
constexpr int kFrontZ = 3;

const SymbolSet kFeatures{"s", "b"};

/// Scatters on the first three reels and bonus symbols on a line, and free spins in which a wild on a middle reel
/// turns the reel into a wild bar for the rest of the round.
class ThemeFortuneKitty final : public ThemeModel7 {
    void init() override {
        up_pic = {"s"};
        big_pic = {"w", "b"};
        specials_pic = kFeatures;
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 0, 0}}}};
        // getFrames relies on the stacked symbol being 0: the number here, the key of stacked_len
        // and the test there must change together.
        stacked_pic = {0};
        stacked_len = {{0, kStackLength}};
        theme_musics_add = {"w1", "w2"};
        roundLightIndex = 7;
        symbolFrames = kSymbolFrames;
        blinksWinners = showsFastSpeed = holdsWaitSound = true;
        blinksScatters = false;
        ThemeModel7::init({.id = kThemeId,
                           .count = 10,
                           .lines = 30,
                           .grid = {5, 3, 109, 98},
                           .frameOffset = {51.5, 36},
                           .specialKeys = {"w", "s", "b", "d"}});
        openNewScatterEffect();
        duration = 0.055;
        stopInterval = 0.05;
        // The step's name is also the key under which onSpinStop leaves the reels and from which
        // the step takes them, so the three strings have to stay equal.
        defineStep("theme_deal_delay", [this](Value& rets) { theme_deal_delay(rets); });
    }

    /// Now and then a plain symbol of the strip becomes the stacked one, which the model then stacks or replaces.
    SymbolList getFrames(int reel, std::optional<int> length) override {
        // A strip supplied by featureFrames is returned as it is, without the random change to the
        // stacked symbol.
        if (auto strip = featureFrames(reel, length)) return *strip;
        return getFilteredFrames(reel, length, call([](Symbol key) {
                                     // Letter keys such as w, s and b pass through unchanged, so
                                     // making stacks does not use up features. A 0 that was drawn
                                     // anyway also stays 0.
                                     const bool plain = key.isNumber() && key != 0;
                                     return plain && rng().between(1, 100) <= kStackedPercent ? Symbol(0) : key;
                                 }));
    }

    void setControl(ThemeControl& control) override {
        ThemeModel7::setControl(control);
        initFrameNodeSelf();
    }

    void initFrameNodeSelf() {
        // The pictures become children of the spin layer, so the layer's own position is taken off
        // their screen positions. The floor's z of -1 puts it behind the layer, and the front
        // picture's 3 lifts it above.
        const Vec2 origin = spinLayer->position();
        spinLayer->add<Sprite>({.position = onScreen(kFloorAt) - origin, .z = -1}, getPic("theme_frame/floor.png"));
        const Ref<Sprite> front = spinLayer->add<Sprite>({.position = onScreen(kFrontAt) - origin, .z = kFrontZ},
                                                         getPic("theme_frame/bg_normal.png"));
        // The trims sit at the middle of the front picture's edges, measured from its lower left
        // corner: for a picture of 600 by 400 the top one is at (300, 400) and the right one at
        // (600, 200).
        const Vec2 size{front->width(), front->height()};
        const std::pair<const char*, Vec2> trims[] = {{"theme_frame/modify_top.png", {size.x / 2, size.y}},
                                                      {"theme_frame/modify_bottom.png", {size.x / 2, 0}},
                                                      {"theme_frame/modify_right.png", {size.x, size.y / 2}},
                                                      {"theme_frame/modify_left.png", {0, size.y / 2}}};
        for (const auto& [file, at] : trims)
            front->add<Sprite>({.position = at, .scale = kArtScale}, getPic(file));
    }

    // The wild bars of free spins.

    void adjustTheme(Value& reply) override {
        // The root becomes a sibling of the animation node, one z step lower, so that win
        // animations play over the bars. It is made before the base call, so it exists for
        // whatever that call sets off.
        wildBarLayer = animateNode().parent();
        wildBarZorder = animateNode().zOrder() - 1;
        wildBarRoot = wildBarLayer->add<Node>({.z = wildBarZorder, .name = "wildBars"});
        if (reply["free_spins"].asInt() > 0) recoverList = List<int>{};
        ThemeModel7::adjustTheme(reply);
    }

    void enterFreeSpin() override {
        // The flag makes the setup run once in a series: a further call before hideFreeSpinNode
        // leaves the bars already won alone. Without it, initWildBarState would clear the list
        // while the sprites stayed on the root.
        if (!isEnteredFree) {
            initWildBarState(recoverList.value_or(List<int>{}));
            recoverList.reset();
            isEnteredFree = true;
        }
        ThemeModel7::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        cleanWildBarState();
        isEnteredFree = false;
        ThemeModel7::hideFreeSpinNode();
    }

    void initWildBarState(const List<int>& reels) {
        wildBarList.clear();
        for (int reel : reels)
            wildBarList[reel] = addBar(reel);
    }

    void cleanWildBarState() {
        // The sprites take 0.1 seconds to fade and then remove themselves, but the list is emptied
        // at once, so isBar is false from here on.
        for (const auto& [reel, bar] : wildBarList)
            if (bar) bar->run(act::sequence(act::fadeOut(kBarFadeOut), act::removeSelf()));
        wildBarList.clear();
    }

    Ref<Sprite> addBar(int reel) {
        // Bars further left lie higher: reel 2 gets z 8 and reel 4 gets z 6.
        return wildBarRoot->add<Sprite>({.position = barPosition(reel), .scale = kArtScale, .z = 10 - reel},
                                        getPic("i_wb.png"));
    }

    // One picture covers all three rows, so it is centred on the middle one.
    Vec2 barPosition(int reel) const { return getCellPos({reel, kMiddleRow}); }
    bool isBar(int reel) const { return wildBarList.contains(reel); }

    /// A wild on a middle reel leaves one wild there and plain symbols around it, all of which the bar covers.
    void onSpinStop(Value& rets) override {
        ThemeModel7::onSpinStop(rets);
        if (!inFreeSpins()) return;
        Value barred = Value::list();
        Value matrix = rets["item_list"];
        for (int reel : kBarReels) {
            if (!matrix[reel].contains("w")) continue;
            barred.push(reel);
            // The wild's row is drawn afresh and need not be the one where it landed. With three
            // rows and a draw of 2, the reel becomes plain, w, plain.
            const int wildRow = rng().between(1, row);
            for (int place : range(1, row))
                matrix[reel].set(place, place == wildRow ? Symbol("w").toValue() : getNormalKey(reel).toValue());
        }
        // The key is set only when some reel has a wild, so an empty list is never stored.
        if (!barred.empty()) rets.set("theme_deal_delay", barred);
    }

    void theme_deal_delay(Value& rets) {
        const double wait = playWildBarShow(rets.take("theme_deal_delay").asInts(), 0);
        // handOn is left to the callback, so the deal goes on only once the wait is over: 2.5
        // seconds when a bar is new, and 0 when all the listed reels were bars already.
        after(wait, [this] {
            genSpecials();
            handOn();
        });
    }

    // Returns the seconds to wait. With a delay of 0, reels {2, 3} and a bar already on reel 2,
    // only reel 3 is transformed and the result is 2.5; if both have bars, it is 0.
    double playWildBarShow(const List<int>& reels, double delay) {
        bool anyNew = false;
        for (int reel : reels) {
            if (isBar(reel)) continue;
            anyNew = true;
            const Ref<Sprite> bar = addBar(reel);
            bar->setOpacity(0);
            // Entered in the list at once, though still transparent, so the reel counts as a bar
            // before the delayed part runs and cannot be given a second one.
            wildBarList[reel] = bar;
            after(delay, [this, reel, bar] {
                playMusic("w2");
                addFrameAnimation(wildBarRoot, {.pattern = getPic("wild_to/%d.png"),
                                                .count = kTransformFrames,
                                                .fps = kBarFps,
                                                .position = barPosition(reel)})
                    .node->setZOrder(10 - reel);
                if (bar) bar->run(act::sequence(act::delay(kBarAppearsAfter), act::fadeIn(kBarFadeIn)));
            });
        }
        return anyNew ? delay + kBarsShowTime : delay;
    }

    // Call it only for a reel that isBar accepts. The lookup by [] would add an empty entry for
    // another reel, and isBar would then report a bar there. The animation's z of 20 - reel keeps
    // it above all the bars, which use 10 - reel.
    void playWildBarEffect(int reel) {
        const Ref<Sprite> bar = wildBarList[reel];
        addFrameAnimation(
            wildBarRoot,
            {.pattern = getPic("wild_bar/%d.png"), .count = kBarFrames, .fps = kBarFps, .position = barPosition(reel)})
            .node->setZOrder(20 - reel);
        if (bar)
            bar->run(act::sequence(act::delay(kBarHideAfter), act::hide(), act::delay(kBarHiddenFor), act::show()));
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // On a barred reel any winning symbol sets off the bar's effect in addition to the model's
        // own animation. A skipped show gives no animation there, while other reels still go to
        // the model.
        if (isBar(pos.col)) {
            if (show.stage == WinStage::Skip) return {};
            playWildBarEffect(pos.col);
        }
        return ThemeModel7::getItemAnimate(key, pos, show);
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        // Unlike in getItemAnimate, a skipped show ends here for every reel, barred or not, and
        // the model is not called.
        if (show.stage == WinStage::Skip) return;
        if (isBar(pos.col)) playWildBarEffect(pos.col);
        ThemeModel7::runWildAction(pos, show);
    }

    // The first rule agrees with the scatter's colSet in init, which counts reels 1 to 3 only. The
    // last one keeps scatters and bonus symbols out of the filler during free spins.
    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {4, 5}},
                         {.keys = kFeatures, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
                         {.keys = {"w"}, .barredReels = {1, 5}},
                         {.keys = kFeatures, .barredInFreeSpins = true}}};
    LandingEffects notify{*this, {.pictureScale = kArtScale}};

    Ref<Node> wildBarLayer, wildBarRoot;
    int wildBarZorder = 0;
    std::map<int, Ref<Sprite>> wildBarList;
    /// The reels to show as bars when a series starts; a series taken up again has none.
    std::optional<List<int>> recoverList;
    bool isEnteredFree = false;
};

/// Both pages play one stretch; the start page shows the picks and the end page the whole win.
class BonusDialogFortuneKitty final : public BonusBaseDialog {
public:
    explicit BonusDialogFortuneKitty(BonusBaseControl& control) : BonusBaseDialog(control, "bonusgame/dialog", "tuo") {}

    // The meaning of value depends on the page: a bare count on the start page, and an amount
    // written with a dollar sign on the other.
    void show(BonusPage page, Coins value) override {
        if (page == BonusPage::Start)
            pageNode(page)->child<Label>("ziti11")->setText(std::to_string(value));
        else
            pageNode(page)->child<Label>("label_coins")->setText("$" + FONTS::format(value, NumberStyle::Full));
        showPage(page, {0, 109});
    }

    void exit() override { removeFromParent(); }
};

/// Twelve cats on the layout's root, with the win in short.
class BonusSceneFortuneKitty final : public BonusScene {
public:
    static constexpr int kItems = 12;

    explicit BonusSceneFortuneKitty(BonusBaseControl& control) : BonusScene(control, "bonusgame/bonusScene") {
        fullScaleDigit = 3;
        maxDigit = 6;
        valueFont = {4, 1.5};
        picScale = 0.6;
    }

private:
    void loadControls() override {
        // The layout has to contain item_1 to item_12. Each node's tag equals the number in its
        // name, and the list keeps the same order.
        for (int number : range(1, kItems)) {
            items.push(node->child(fmt::format("item_{}", number)));
            items.back()->setTag(number);
        }
        chances = node->child("label_chances");
        coins = node->child("label_coins");
    }

    void setCoinsValue(Coins amount) override {
        coins.as<Label>()->setText("$" + FONTS::format(amount, NumberStyle::TwoDecimals));
    }
};

class BonusAnimationFortuneKitty final : public BoxReveal {
public:
    explicit BonusAnimationFortuneKitty(BonusScene& pickScene)
        : BoxReveal(pickScene, {.flashFrames = 19, .pictureGrowth = 0.6, .opensBox = false, .outcomeZ = 3}) {}
};

const RegisterTheme<ThemeFortuneKitty> registered{kThemeId};
// Uses the machine's id, which is what ties the bonus to it.
const RegisterPickBonus<BonusDialogFortuneKitty, BonusSceneFortuneKitty, BonusAnimationFortuneKitty> registeredBonus{
    kThemeId};

}
