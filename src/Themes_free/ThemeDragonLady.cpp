/*
 * Runs a five-reel slot whose scatters open a gem-picking game ahead of the free spins. The step
 * handler plays the scatters' animation, then starts the game with the spin's record; the dialog
 * shows its start page, and the scene takes the touches, reveals the record's values in order and
 * adds up the total. A pick runs from onTouchItem through the card flip to onAnimationFinished,
 * and isTouched bars another pick until that ends. A dialog page other than the start page
 * finishes the control instead of showing, and the step hands on from the game's callback.
 */
#include "Controllers/Bonus/BonusRegistry.h"
#include "Controllers/Header/HeaderControl.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/ItemAnimations.h"
#include "Model/Theme/ThemeModel1.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/CardFlip.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FreeSpinPickGame.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "UI/Bonus/BonusBaseDialog.h"
#include "UI/Bonus/BonusScene.h"
#include "UI/Header/Header.h"
#include "UI/Screen.h"
#include "Utils/Lists.h"
#include "engine/Actions.h"
#include "engine/particles/Particles.h"

namespace casino::dragon_lady {

constexpr int kThemeId = 10056;
// Both the step's name and the key of its record in the spin's results, so one constant has to
// serve defineStep and take.
constexpr std::string_view kGameStep = "theme_kitty_free_spin_game";
/// Before the start dialog when no scatter has an animation to wait for.
constexpr double kPlainGameWait = 2;

/// Scatters land on the first three reels and open a pick of gems, which shows how many free spins the round holds.
class ThemeDragonLady final : public ThemeModel1 {
    void init() override {
        up_pic = retain_pic = {"s"};
        big_pic = {"w"};
        theme_musics_add = {"b2", "b3"};
        isShowWinNotify = true;
        notifyResIndex = 2;
        frameAnimate = {{"scatter/%d.png", 36}, {"wild/%d.png", 36}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 10,
                           .lines = 30,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = {50.5, 36},
                           .specialKeys = {"w", "s", "d"}});
        preLoadResAsync();
        defineStep(kGameStep, [this](Value& rets) { handleFreeSpinGame(rets); });
    }

    void initLayout() override { initLayout_fc(); }
    void setControl(ThemeControl& control) override { setControl_fc(control); }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (key == 0) return getItemScaleAnimation_2();
        // Wilds and scatters get an empty animation here, so the model's own choice is not asked
        // for them.
        if (key == "w" || key == "s") return {};
        return ThemeModel1::getItemAnimate(key, pos, show);
    }

    // The shared bonus and free-spin steps get no scatter animation: only the gem game plays one.
    std::optional<double> animateItem(Symbol, CellPos, bool) override { return 0; }

    // Calls the model's animateItem by its qualified name, because the override above answers zero
    // for every cell. If the model gives no length, the wait is zero.
    double playGameScatter(CellPos pos) {
        playMusic("s1", true);
        return ThemeModel1::animateItem("s", pos, true).value_or(0);
    }

    // Each scatter overwrites the wait, so the last one's length decides when the game opens; with
    // no scatter cells the plain two seconds stand.
    void handleFreeSpinGame(Value& rets) {
        Value record = rets.take(kGameStep);
        // The number of picks is fixed here, whatever the record brought, and equals the scene's
        // kPicks.
        record.set("count", 3);
        double wait = kPlainGameWait;
        for (CellPos pos : Cells(ctl->specials.s.cells())) {
            playMusic("s1", true);
            forgetMusic("s1");
            wait = playGameScatter(pos);
        }
        after(wait, [this, record] { startFreeSpinPickGame(*ctl, record, call([this](Coins) { handOn(); })); });
    }

    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {4, 5}},
                         {.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true},
                         {.keys = {"w"}, .barredReels = {1, 5}}}};
    // Agrees with the filter above: fillers put no scatter on reels 4 and 5, so once reels 1 and 2
    // hold one, reel 3 is the reel to wait for.
    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
};

/// Only the start page shows; the scene's end hands straight on to the free spins.
class BonusDialogDragonLady final : public BonusBaseDialog {
public:
    explicit BonusDialogDragonLady(BonusBaseControl& control) : BonusBaseDialog(control, "bonusgame/dialog", "tuo") {}

    void show(BonusPage page, Coins) override {
        if (page == BonusPage::Start) return showPage(page, {0, 115}, FrameSpan{135, 145});
        // Copied to a local before the removal, since the member cannot be read once the dialog is
        // gone.
        const Ref<BonusBaseControl> game = ctl;
        removeFromParent(); // which may end this dialog
        // The cast is unchecked, so this dialog may be used only with a FreeSpinPickControl.
        if (game) static_cast<FreeSpinPickControl&>(*game).finish();
    }

    void exit() override {}
};

/// Three picks among twenty-five gems, each adding its free spins to seven; three diamonds add ten more.
class BonusSceneDragonLady final : public BonusScene {
public:
    static constexpr int kGems = 25, kPicks = 3, kStartTotal = 7;
    // A diamond is the gem worth five: it adds its five free spins like any other gem and also
    // counts toward the bonus.
    static constexpr int kDiamond = 5, kDiamondsBonus = 10, kDiamondsForBonus = 3;

    explicit BonusSceneDragonLady(BonusBaseControl& control) : BonusScene(control, "bonusgame/bonusScene") {
        fullScaleDigit = 3;
        maxDigit = 6;
        valueFont = {4, 1.5};
        setZOrder(1);
    }

    // Reads the total that loadControls sets, so the controls must be loaded first.
    void show() override {
        if (!ctl->theme().inFreeSpins()) ctl->theme().playMusic("s0");
        if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(2);
        showPicksLeft();
        setCoinsValue(win);
        // Over the reels and under the raised header, which lies in the scene's content layer.
        Scene::current()->addNode(*this, 1);
        // The back key is held here, so that it cannot leave the game half played.
        addKeyListener(call([](Key) {}));
        initEventHandler();
    }

private:
    // After the flip a gem waits 0.3 seconds and fades in for 0.5, so a pick is counted 0.8
    // seconds after its picture changes.
    static constexpr double kGemScale = 0.8, kFadeInAfter = 0.3, kFadeInTime = 0.5, kCloseAfter = 2;
    static constexpr int kClickFrames = 14;

    void loadControls() override {
        root_ = control("beijing");
        for (int number : range(1, kGems))
            items.push(root_->child(fmt::format("fenjie{}", number)));
        chances = root_->child("pickCount");
        coins = root_->child("fsCount");
        // The counters are children named "1" to "3"; they start hidden, and onAnimationFinished
        // shows one at a time.
        for (int counter : range(1, kDiamondsForBonus))
            root_->child(std::to_string(counter))->setVisible(false);
        // The total starts at seven whatever the record says.
        win = kStartTotal;
    }

    // Refuses a touch when no picks are left, while another gem is still turning, or on a gem
    // already opened. The accepted gem is noted at once, and its value is held in pending_ until
    // the reveal has ended.
    bool onTouchItem(Node& gem) override {
        if (times <= 0 || isTouched || picked_.contains(Ref<Node>(&gem))) return false;
        isTouched = true;
        picked_.push(Ref<Node>(&gem));
        // Lists count from 1, so this takes the front value: the result follows the order of the
        // picks, not which gem was touched.
        pending_ = data["items"].removeAt(1).asInt();
        // What stays in items are the unopened gems, which showAll turns over at the end.
        quor::removeFirst(items, Ref<Node>(&gem));
        ctl->theme().playMusic("b3");
        gem.parent()->add<Particles>({.position = gem.position(), .z = gem.zOrder() + 1},
                                     art("particle_texture.plist"));

        const Ref<Node> flipped = &gem;
        const auto reveal = call([this, flipped] {
            // Opened gems use the even pictures and leftover ones the odd: a value of 5 shows
            // 10.png here and 9.png in showAll.
            if (const auto picture = flipped.as<Sprite>())
                picture->setPicture(art(fmt::format("xiaobaoshi/{}.png", 2 * pending_)));
            flipped->setScale(kGemScale);
            addFrameAnimation(flipped->parent(), {.pattern = art("click/%d.png"),
                                                  .count = kClickFrames,
                                                  .position = flipped->position(),
                                                  .blend = Blend::Additive});
            flipped->run(act::sequence(act::delay(kFadeInAfter), act::fadeIn(kFadeInTime),
                                       call([this] { onAnimationFinished(); })));
        });
        flipCard(gem, {.fadesOut = true}, call([] {}), reveal);
        return false;
    }

    // Books the pick once its gem is visible. Three diamonds give 7 + 5 + 5 + 5 = 22, and the
    // bonus makes it 32; picks of 2, 5 and 1 give 15.
    void onAnimationFinished() override {
        if (pending_ == kDiamond) {
            ++diamondCnt_;
            root_->child(std::to_string(diamondCnt_))->setVisible(true);
            if (diamondCnt_ > 1) root_->child(std::to_string(diamondCnt_ - 1))->setVisible(false);
        }
        --times;
        showPicksLeft();
        win += pending_;
        // With three picks the third diamond can only come on the last one, so the ten are added
        // once.
        if (diamondCnt_ == kDiamondsForBonus) win += kDiamondsBonus;
        setCoinsValue(win);
        if (times <= 0) {
            showAll(data["left_items"], false);
            after(kCloseAfter, [this] {
                removeFromParent();
                onSceneFinished();
            });
        }
        // Released after the last pick too; from then on times at zero keeps the gems shut.
        isTouched = false;
    }

    // Deals the leftover values to the unopened gems at random, from a list of its own, so the
    // record keeps its values. If there are fewer values than gems, the remaining gems keep their
    // faces.
    void showAll(const Value& values, bool) override {
        List<int> left = values.asInts();
        for (const Ref<Node>& gem : items) {
            const std::optional<int> value = quor::randomPop(left);
            if (!value) break;
            if (const auto picture = gem.as<Sprite>())
                picture->setPicture(art(fmt::format("xiaobaoshi/{}.png", 2 * *value - 1)));
            gem->setScale(kGemScale);
        }
    }

    Ref<Node> root_;
    List<Ref<Node>> picked_;
    int pending_ = 0;
    int diamondCnt_ = 0;
};

const RegisterTheme<ThemeDragonLady> registered{kThemeId};
const RegisterPickBonus<BonusDialogDragonLady, BonusSceneDragonLady> registeredBonus{kThemeId};

}
