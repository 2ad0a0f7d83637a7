/*
 * Runs one slot machine on top of the shared theme base and registers it under its id. The filler
 * feature decides which symbols may stand on the moving and the opening reels, while cells of a
 * result pass through it unchanged. When a reel stops, the bows of its result are counted and sent
 * to the collect meter before the base handles the stop. The free-spin step plays the landed
 * scatters, waits, opens the gem pick and hands control on once that has closed. Wild, scatter and
 * status hooks share the pause before the next spin, which is reset with the rest of the status.
 */
#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/Oz/GemPickOz.h"
#include "Themes_free/features/CellEffect.h"
#include "Themes_free/features/FreeSpinLook.h"
#include "Themes_free/features/PlainMachine.h"
#include "UI/Screen.h"
#include "UI/common/CollectJackpot.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/particles/Particles.h"

namespace casino::oz {
namespace {

constexpr int kSymbolFrames = 36, kNotifyFrames = 18;
constexpr double kWildPause = 2.7, kScatterPause = 2.9, kStandardPause = 2;
/// What the controller waits for after a wild or a scatter of the free-spin game.
constexpr double kSymbolShowTime = 3;
constexpr double kScatterSoundDelay = 0.2;
/// Before the gem pick opens, when no scatter plays.
constexpr double kGemPickWait = 2;
constexpr int kGemPicks = 3;
// Names both the step that `init` defines and the record that its handler takes out of the result,
// so the two cannot drift apart.
constexpr const char* kFreeSpinGameStep = "theme_kitty_free_spin_game";

/// One 1 in eight that the reels show is a bow.
constexpr int kBowOdds = 8;
const Symbol kBow = "j";
const SymbolSet kTall{"s", "w"};

// Stands in for the meter's target in the tip when the given one is zero or negative.
constexpr int kDefaultTarget = 60;
constexpr Vec2 kMeterPosition{0, 77};
/// Where a bow sets off in its cell, and where it lands on the meter.
constexpr Vec2 kBowStart{6, 36}, kBowTarget{8, 6};

// Subtracted from the y that the base has given the side pictures, so a larger number puts them
// lower.
constexpr double kLeftSideDrop = 4, kRightSideDrop = 7;
constexpr double kTopTrimDrop = 13, kBottomTrimY = -8;
constexpr int kTrimZ = 20;

constexpr double kRainbowDrop = 47;
constexpr int kFreeBackZ = 2;
constexpr double kLeftEmitterX = 150;

/// Where scatters and wilds may stand, and the bows among the 1s. The server's cells are kept as they are.
class OzFillers final : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    // The order of the two rules differs on purpose of the result. On the opening picture the bow
    // is drawn first, so a 1 that replaces a wild or scatter stays a 1. On moving reels the
    // replacement comes first, so such a 1 can still become a bow. A bow itself passes
    // `keepToReels` unchanged.
    Symbol filterKey(Symbol key, const CellSlot& slot) override {
        if (slot.isResult()) return key;
        if (slot.initial) return keepToReels(bowOrKey(key), slot.col, true);
        return bowOrKey(keepToReels(key, slot.col, false));
    }

private:
    Symbol bowOrKey(Symbol key) const { return key == 1 && rng().between(0, kBowOdds - 1) == 0 ? kBow : key; }

    // Wilds are kept off the first and the last reel, and scatters off reel 4 and beyond. The
    // opening picture also takes at most one scatter a reel: the first "s" on reel 2 stays and
    // records 2, and a second one there becomes a normal key.
    Symbol keepToReels(Symbol key, int reel, bool initial) {
        const bool outerReel = reel == 1 || reel == theme.col;
        if (key == "w" && outerReel) return theme.getNormalKey(reel);
        if (key != "s") return key;
        if (reel >= 4 || (initial && initialPics_.has(reel))) return theme.getNormalKey(reel);
        if (initial) initialPics_.push(reel);
        return key;
    }

    // Reels that already have their scatter in the opening picture; moving reels neither read nor
    // fill it.
    List<int> initialPics_;
};

/// A rainbow that comes and goes over the reels, and four emitters along the top.
class OzFreeSpinLook final : public FreeSpinLook {
public:
    explicit OzFreeSpinLook(Theme& owner) : FreeSpinLook(owner, {}) {}

private:
    void showFreeBack() override {
        FreeSpinLook::showFreeBack();
        const auto screen = quor::winSize();
        const Ref<Sprite> rainbow = theme.add<Sprite>(
            {.anchor = anchors::top,
             .position = {screen.width / 2 - quor::winFixX(), screen.height - kRainbowDrop - quor::winFixY()},
             .z = kFreeBackZ,
             .name = "rainbow"},
            theme.getPic("freespin/f_1.png"));
        // The loop begins with a fade-in, so the sprite has to start out invisible. One round
        // lasts 1 + 3 + 1 + 1 = 6 seconds.
        rainbow->setOpacity(0);
        rainbow->run(act::forever(act::fadeIn(1), act::delay(3), act::fadeOut(1), act::delay(1)));
        keep(rainbow);
        // The local variable hides the field of the same name, hence the `this->`.
        this->rainbow = rainbow;
        // Unlike the rainbow, which is added to the theme itself, the emitters hang on
        // `shakyNode`. Two effects are stacked at each of two places, x 150 and the right edge of
        // the screen.
        const auto emitter = [&](double x, const char* file) {
            Ref<Particles> effect =
                theme.shakyNode->add<Particles>({.position = {x - quor::winFixX(), screen.height - quor::winFixY()},
                                                 .z = kFreeBackZ,
                                                 .name = "freeBack"},
                                                theme.getPic(file));
            keep(effect);
            return effect;
        };
        backLeftAction = emitter(kLeftEmitterX, "freespin/f_p_2.plist");
        backLeftAction_2 = emitter(kLeftEmitterX, "freespin/f_p_3.plist");
        backRightAction = emitter(screen.width, "freespin/f_p_2.plist");
        backRightAction_2 = emitter(screen.width, "freespin/f_p_3.plist");
    }

    Ref<Sprite> rainbow;
    Ref<Particles> backLeftAction, backLeftAction_2, backRightAction, backRightAction_2;
};

/// Bows that fill a meter towards the Oz jackpot, and three scatters that open a pick of gems worth free spins.
class ThemeOz final : public Theme {
    void init() override {
        big_pic = kTall;
        flip_pic = {0, 1, 2};
        frameAnimate = {{"scatter_notify/%d.png", kNotifyFrames},
                        {"scatter/%d.png", kSymbolFrames},
                        {"wild/%d.png", kSymbolFrames}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 30,
                     .grid = kThreeRows,
                     .frameOffset = {50, 36},
                     .specialKeys = {"w", "s", "d"}});
        defineStep(kFreeSpinGameStep, [this](Value& rets) { handleFreeSpinGame(rets); });
        preLoadResAsync();
    }

    // Every file comes from the machine's own folder, whatever room plays it.
    std::string getPic(std::string_view name) const override {
        return fmt::format("theme_resource/theme{}/{}", kThemeId, name);
    }

    // The bow's picture is entered after the base has run, so this entry stands whatever the base
    // put into the table.
    void initPics() override {
        Theme::initPics();
        specialPics[kBow] = getPic("i_j.png");
    }

    // The base call has to come first: the side pictures are moved relative to where it leaves
    // them, and the trims need the reel backs of the spin layer. Either side may be absent.
    void setControl(ThemeControl& control) override {
        Theme::setControl(control);
        if (left) left->setY(left->y() - kLeftSideDrop);
        if (right) right->setY(right->y() - kRightSideDrop);
        addFloorTrims();
    }

    // Puts one trim at the top and one at the bottom of each reel back. A reel that already has an
    // entry in `colFloorModify` is skipped, so a repeated call adds no second pair; a reel without
    // a back gets no entry and can still be served later.
    void addFloorTrims() {
        const std::string picture = getPic("floor_modify.png");
        for (int reel : spinLayer->reelBack.indices()) {
            const Ref<Sprite> back = spinLayer->reelBack[reel];
            if (!back || colFloorModify.contains(reel)) continue;
            FloorTrims& trims = colFloorModify[reel];
            trims.top = spinLayer->add<Sprite>(
                {.anchor = anchors::topLeft, .position = {back->x(), back->height() - kTopTrimDrop}, .z = kTrimZ},
                picture);
            trims.bottom = spinLayer->add<Sprite>(
                {.anchor = anchors::topLeft, .position = {back->x(), kBottomTrimY}, .z = kTrimZ}, picture);
            // Both trims use the same picture. Flipped about its top-left anchor, this one reaches
            // upwards from y -8 instead of hanging below it.
            trims.bottom->setScaleY(-1);
        }
    }

    // Undoes the longer pauses of `runWildAction` and `playScatter`, which write the same field;
    // within one round the last of them to run decides.
    void cleanStatus(bool keepSounds) override {
        nextSpinInterval = kStandardPause;
        Theme::cleanStatus(keepSounds);
    }

    // Creates the meter once, and only if the machine's folder has its layout. A target of 80
    // gives "Collect 80 Bows", a target of 0 gives "Collect 60 Bows".
    void createCollectJackpot(int target, const Value&) override {
        const std::string folder = getPic("jackpot/");
        if (collectJackpot || !LayoutNode::hasLayout(folder + "collectJackpot")) return;
        const std::string tip = fmt::format("Collect {} Bows\n& Win OZ Jackpot!", target > 0 ? target : kDefaultTarget);
        const auto meter = create<CollectJackpot>(this, folder, kMeterPosition, tip);
        collectJackpot = meter;
        meter->show();
        meter->showTipNode(tip);
    }

    // The bows are collected first, so `colJackItemNum` already includes this reel when the base
    // deals with the stop.
    void onReelStop(int reel) override {
        collectBows(reel);
        Theme::onReelStop(reel);
    }

    // Needs the meter, the jackpot flag and an "item_list" entry for this reel; without any one of
    // them the bows count for nothing. The counter goes up before each flight, so with 5 collected
    // so far, two bows on the reel are sent with 6 and 7.
    void collectBows(int reel) {
        const Ref<CollectJackpot> meter = collectJackpot;
        if (!meter || !isHasCollectJackpot || !ctl->rets["item_list"][reel]) return;
        for (int place : range(1, row)) {
            if (retSymbol({reel, place}) != kBow) continue;
            ++colJackItemNum;
            // The start is given inside the cell, so it goes through world coordinates into those
            // of the theme.
            const Vec2 start = toLocal(retCell({reel, place})->toWorld(kBowStart));
            meter->collectItem(start, kBowTarget, colJackItemNum, colJackItemMaxNum);
            playMusic("j1", true);
        }
    }

    void runWildAction(CellPos pos, const WinShow&) override {
        nextSpinInterval = kWildPause;
        addFrameAnimation(addAnimateNode(retCell(pos)), {.pattern = getPic("wild/%d.png"), .count = kSymbolFrames});
    }

    // The scatters play only for the gem pick, which calls `playScatter` itself.
    std::optional<double> animateItem(Symbol, CellPos pos, bool) override {
        addAnimateNode(retCell(pos));
        return 0;
    }

    // Starts the animation and returns at once with the time that the caller should wait. When the
    // frames end, the cell's own sprite takes frame 36, the last of `kSymbolFrames`, so the symbol
    // rests on the picture where the animation stopped; a change of the frame count has to reach
    // that file name too.
    double playScatter(CellPos pos) {
        const Ref<Node> node = addAnimateNode(retCell(pos));
        after(kScatterSoundDelay, [this] { playMusic("s1", true); });
        nextSpinInterval = kScatterPause;
        const Ref<ReelCell> cell = retCell(pos);
        addFrameAnimation(node, {.pattern = getPic("scatter/%d.png"),
                                 .count = kSymbolFrames,
                                 .done = call([this, cell] {
                                     if (cell) cell->sprite->setPicture(getPic("scatter/36.png"));
                                 })});
        return kSymbolShowTime;
    }

    void playNotifyPro(Symbol, CellPos pos) override {
        addFrameAnimation(addAnimateNode(retCell(pos)),
                          {.pattern = getPic("scatter_notify/%d.png"), .count = kNotifyFrames});
    }

    // Only the third reel waits, for a scatter on each of the first two.
    bool checkSpeedUp(int reel) const override {
        const Landings& scatters = ctl->specials.s;
        return reel == 3 && ctl->rets["item_list"] && scatters.has(1) && scatters.has(2);
    }

    // Answers with the reel's own number, which can only be 3, or with -1 for no speed-up.
    int getSpeedup(int reel) const override { return checkSpeedUp(reel) ? reel : -1; }

    // Callers get an empty matrix instead of no value when the base has none.
    std::optional<SymbolMatrix> getRetsForFreespin() override {
        return Theme::getRetsForFreespin().value_or(SymbolMatrix{});
    }

    // The scatters all start together, so the wait is not added up: it is 2 seconds with no
    // scatter and 3 with one or with three. The record is taken out of the result and gets the
    // number of picks before it goes to the dialog.
    void handleFreeSpinGame(Value& rets) {
        Value record = rets.take(kFreeSpinGameStep);
        record.set("count", kGemPicks);
        double wait = kGemPickWait;
        for (const CellPos& pos : ctl->specials.s.cells())
            wait = playScatter(pos);
        // `record` is captured by value because this handler has returned long before the timer
        // fires. The step goes on only through `handOn`, which runs when the dialog has closed.
        after(wait, [this, record] { openGemPick(*ctl, record, call([this] { handOn(); })); });
    }

    struct FloorTrims {
        Ref<Sprite> top, bottom;
    };
    std::map<int, FloorTrims> colFloorModify;

    OzFillers fillers{*this};
    // Tall symbols get band 20 and the others 10.
    DrawOrder order{*this, {.bands = {{kTall, 20}}, .others = 10, .above = DrawOrder::Above::FirstAsRow}};
    BelowItems belowItems{*this, {.keys = kTall, .z = 10}};
    OzFreeSpinLook look{*this};
};

// An object at namespace scope, so the machine is registered as the program loads and nothing has
// to call into this code.
const RegisterTheme<ThemeOz> registered{kThemeId};

}
}
