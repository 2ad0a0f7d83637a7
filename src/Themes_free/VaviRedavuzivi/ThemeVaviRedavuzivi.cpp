/*
 * Builds a slot machine of five reels and three rows on top of ThemeModel7, with a meter that
 * jackpot bars on reel 5 fill. The end of a spin stores the reply's wheel data, count and pool;
 * the theme_deal_show step then compares the stored count with the one on the label and either
 * hands on, flies a collect to the meter, or lets that flight lead to the wheel. Whichever way it
 * goes, the step must reach handOn once, or the machine would wait. The cell methods dress the
 * reels, and the win methods hide sprites that showAllItem later brings back.
 */
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ReelColumn.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/VaviRedavuzivi/JackpotWheel.h"
#include "Themes_free/VaviRedavuzivi/VaviRedavuzivi.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/layout/Layout.h"
#include "engine/particles/Particles.h"
#include "engine/widgets/Control.h"
#include "shell/Files.h"

#include <fmt/core.h>

namespace casino::vavi_redavuzivi {
namespace {

constexpr int kReels = 5, kRows = 3;
constexpr double kCellWidth = 109, kCellHeight = 98;
constexpr double kTabletShift = 18;
constexpr double kBadgeScale = 0.3333;
constexpr int kBadgeZ = 100;
constexpr int kFrameBackZ = 11;
constexpr Size kFrameBack{900, 450};
constexpr double kBackScaleX = 0.625, kBackScaleY = 0.621;
constexpr int kMeterGlowZ = 100, kProgressGlowZ = 6;

constexpr double kTipSeconds = 5, kTipFade = 0.5, kTipScale = 0.5;
/// Across the machine: the middle of the tip's column, which the tablet's fit keeps clear of the side bar. The tip
/// moves left by what it reaches past that, onto the frame's edge.
constexpr double kTipMiddle = 26;
// The column reaches 26 to either side of the tip's middle, so 52 units are kept free.
constexpr PadBar::Room kTipRoom{kTipAt.x - kTipMiddle, kTipAt.x + kTipMiddle};
constexpr int kTipZ = 1;

constexpr double kHandOnWithoutWheel = 1;
// With the meter's times below, a collect runs like this: the flight starts at 1.2 s, arrives at
// 3.2 s, the meter stands at 4.2 s and the wheel opens at 6.2 s.
constexpr double kFlightAfter = 1.2, kFlightSeconds = 2, kParticleLinger = 0.2;
constexpr Vec2 kFlightControl1{200, 200}, kFlightControl2{400, 400};
constexpr double kBadgeDrop = 49;
constexpr int kCollectAboveEffects = 2, kParticleZ = 100;
constexpr double kMeterMove = 1, kDoneAfterArrival = 2;
constexpr double kJarScale = 2, kBurstScale = 2, kBurstShadeScale = 5, kBurstHalf = 1;
constexpr std::uint8_t kBurstShadeAlpha = 150;

constexpr double kBadgePulse = 1.3, kBadgePulseSeconds = 1;
constexpr double kScatterSeconds = 2.9, kScatterScale = 0.5;
constexpr int kPoolSize = 20;
// The bar's top goes in among 19 drawn keys, which makes a strip of 20; the position drawn from 12
// to 16 keeps it in the later part of the strip.
constexpr int kFrameKeys = 19, kBarTopFrom = 12, kBarTopTo = 16;
constexpr int kFreeBadgeFrom = 2, kFreeBadgeTo = 6;

const Symbol kScatter = "s", kWild = "v", kWildBar = "w", kJackpotBar = "j";
const Symbol kBarBottom = "j_1", kBarTop = "j_2";

// Each line gives one zero-based row per reel, so {0, 0, 1, 2, 2} runs from row 0 on the first two
// reels to row 2 on the last two. There are 50 entries, which must agree with the line count given
// to init.
PayLines lineTable() {
    return {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 1, 0, 1, 1},
            {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0}, {2, 2, 0, 2, 2}, {0, 0, 2, 2, 2}, {2, 2, 0, 0, 0}, {1, 2, 2, 0, 0},
            {2, 0, 0, 0, 0}, {0, 2, 2, 2, 2}, {0, 1, 2, 2, 2}, {2, 1, 0, 0, 0}, {0, 1, 1, 1, 1}, {2, 1, 1, 1, 1},
            {0, 0, 0, 1, 1}, {0, 0, 1, 0, 0}, {0, 0, 2, 1, 1}, {0, 1, 0, 0, 0}, {0, 1, 0, 1, 1}, {0, 1, 1, 2, 2},
            {1, 0, 0, 0, 0}, {1, 0, 0, 1, 1}, {1, 0, 1, 2, 2}, {1, 1, 0, 0, 0}, {1, 1, 1, 0, 0}, {1, 1, 2, 0, 0},
            {1, 2, 2, 2, 2}, {1, 2, 1, 0, 0}, {2, 2, 2, 0, 0}, {2, 1, 2, 1, 1}, {2, 0, 2, 2, 2}, {0, 2, 0, 0, 0},
            {1, 0, 1, 1, 1}, {1, 2, 1, 1, 1}, {2, 1, 2, 2, 2}, {0, 2, 1, 1, 1}, {2, 0, 1, 1, 1}, {1, 0, 1, 0, 0},
            {1, 0, 2, 2, 2}, {0, 0, 1, 1, 1}, {2, 2, 1, 1, 1}, {2, 2, 1, 2, 2}, {2, 0, 0, 2, 2}, {1, 2, 2, 1, 1},
            {1, 0, 0, 2, 2}, {1, 1, 2, 2, 2}};
}

bool isNumbered(Symbol key) {
    return key.isNumber();
}

}

/// A reel cell with the multiplier badge of reel 5, and the mark of a collected jackpot bar.
class VaviCell final : public ReelCell {
public:
    // Made only for cells of reel 5; on the other reels it stays empty, so it is tested before
    // use.
    Ref<Sprite> multiPic;
    // The picture that the badge now holds, kept so that showBadge can leave an unchanged one
    // alone. It must be updated together with the sprite.
    std::string texture;
    /// A win animation hides the badge.
    bool flag = false;
    // Set while a collect clip stands in for the symbol. It keeps showAllItem from uncovering the
    // symbol during drawing, and is cleared when the cell gets a new symbol.
    bool hideFlag = false;
};

/// Five reels of three rows with a wild bar, multiplier wilds on reel 5 and a jackpot bar whose collects fill the meter
/// above the reels; a full meter opens the jackpot wheel.
class ThemeVaviRedavuzivi final : public ThemeModel7 {
    void init() override {
        up_pic = specials_pic = {kScatter};
        big_pic = {kWild};
        specials_rate = {{kScatter, 50}};
        // Three scatters are needed and only the first three reels count, which is why the cell
        // methods below keep scatters off reels 4 and 5.
        specialItemConfig = {{kScatter, {.minCnt = 3, .colSet = {1, 1, 1, 0, 0}}}};
        // Each share is the middle of one row's part of the bar picture: 1/4 and 3/4 for two rows,
        // and 1/6, 1/2 and 5/6 for three. runWildAction reads the row of a wild bar back from
        // these values.
        addBar(kJackpotBar, {0.25, 0.75});
        addBar(kWildBar, {1.0 / 6, 1.0 / 2, 5.0 / 6});
        theme_musics_add = {"w2", "w3", "w4", "w5", "w6", "w7", "w8", "s01"};
        specialPicFileList = {"jackpot/shouji.png",
                              "multiWild/wildbeishu.png",
                              "scatter/scatter.png",
                              "wild/wild.png",
                              "wildda/wildda.png",
                              "jindutiao/jindutiiao.png",
                              "tishi/scattertishi.png",
                              "guanzi/guanzi.png",
                              "xuanfu/xuanfu.png",
                              "bonusgame/caihong.png",
                              "bonusgame/fangsheguang/fangsheguang.png",
                              "bonusgame/fangsheguang1/fangsheguang1.png",
                              "bonusgame/saoguang/saoguang.png",
                              "bonusgame/spin/spin.png",
                              "bonusgame/zhongjiang/zhongjiang.png"};
        showsFastSpeed = true;
        // The scatter shows its own anticipation clip in place of the model's blink.
        blinksScatters = false;
        ThemeModel7::init({.id = kThemeId,
                           .count = 10,
                           .lines = 50,
                           .grid = {.col = kReels, .row = kRows, .cellw = kCellWidth, .cellh = kCellHeight},
                           .frameOffset = {49, 36},
                           .specialKeys = {kWildBar, kScatter, kWild, kJackpotBar},
                           .lineTable = lineTable()});
        roundLightIndex = 7;
        duration = 0.07;
        stopInterval = 0;
        reelStopDur = 0.04;
        openNewScatterEffect();
        // Loaded once now, so that the wheel opens without waiting.
        create<Layout>(getPic("bonusgame/MainScene"));
        // The name is also the key that onSpinStop puts into the reply, so the two must stay the
        // same.
        defineStep("theme_deal_show", [this](Value& rets) { theme_deal_show(rets); });
    }

    void initPics() override {
        ThemeModel7::initPics();
        // The multiplier wilds share one picture, so the badge on the cell is all that tells one
        // from another.
        for (const char* key : {"w2", "w3", "w4", "w5", "w6", "w9"})
            specialPics[key] = getPic("i_wd.png");
    }

    Owned<ReelCell> makeCell() override { return create<VaviCell>(); }

    void setControl(ThemeControl& control) override {
        ThemeModel7::setControl(control);
        if (quor::padScaleY()) setX(x() - kTabletShift);
        initFrameNodeSelf();
    }

    // The frame and its meter.

    Vec2 windowCentre() const { return (getCellPos({1, 1}) + getCellPos({kReels, kRows})) / 2; }

    void initFrameNodeSelf() {
        floorBg_ = spinLayer->add<Sprite>({.position = windowCentre(), .scale = kArtScale, .z = -1, .name = "floor"},
                                          getPic("theme_frame/floor.png"));
        // The layout is placed from the screen's origin, so the spin layer's own position is taken
        // off again. One step above the effects node, the frame covers win clips that reach over
        // its edge.
        frameNode_ = spinLayer->add<Layout>(
            {.position = onScreen({}) - spinLayer->position(), .z = spinLayer->animateNode->zOrder() + 1},
            getPic("theme_frame/theme_frame"));
        const Ref<Node> back = frameNode_->descendant("bg_normal");
        back->setSize(kFrameBack);
        const auto music = back->add<Layout>({.z = kFrameBackZ}, getPic("theme_frame/MainScene"));
        music->setScaleX(kBackScaleX);
        music->setScaleY(kBackScaleY);
        progress_ = frameNode_->descendant("progress");
        addSpineAnimation(progress_,
                          {.path = getPic("jindutiao/jindutiiao"), .z = kMeterGlowZ, .keep = true, .loop = true});
        bonusLebel_ = frameNode_->descendant<Label>("label1");
        jackpotLabel_ = frameNode_->descendant<Label>("label2");
        bottle_ = frameNode_->descendant("bottle");
        // The jar is a button on the frame: on a tablet the machine shrinks until it stands clear of the side bar, and
        // until the tip's column beside the frame does too.
        if (padBar && bottle_) padBar->keepClear(bottle_);
        if (padBar) padBar->keepRoom(kTipRoom);
        keepTipsRoom();
    }

    /// The tip shows at entry and again on every tap of the jar, in the column right of the reels: the widgets there
    /// keep off its spot all along, so that it never shows over one of them.
    void keepTipsRoom() {
        const std::string file = getPic("theme_frame/tips.png");
        if (!files().exists(file)) return;
        tipRoom_ =
            add<Sprite>({.position = onScreen(kTipAt), .scale = kTipScale, .z = kTipZ, .name = "tip_room"}, file);
        // It is there only to hold the spot: keepSideRoom works from its place and size, while the
        // tip itself comes and goes.
        tipRoom_->setVisible(false);
        keepSideRoom(*this, *tipRoom_);
    }

    // labelCount_ is the count on show and may lag behind jackpotCount_, the server's.
    // theme_deal_show finds a new collect by comparing the two, so the label is not to be set
    // ahead of its flight.
    void setLabel(int count) {
        labelCount_ = count;
        bonusLebel_->setText(meterText(count));
    }

    // A ratio of 0 gives the bar's starting place and 1 the full distance from it, with a straight
    // line between.
    static double CalculatePosX(double ratio) { return kMeter.initPosX + kMeter.distance * ratio; }

    void showPool(Coins pool) {
        poolSum_ = pool;
        jackpotLabel_->setText(FONTS::format(pool, NumberStyle::TwoDecimals));
    }

    void initData(int count, Coins pool) {
        setLabel(count);
        showPool(pool);
        progress_->setPosition(CalculatePosX(meterRatio(count)), kMeter.PosY);
    }

    // Clears what is on show only; jackpotCount_ and jackpotPool_ keep the server's last values
    // until a reply brings others.
    void resetData() {
        setLabel(0);
        showPool(0);
        progress_->setPosition(kMeter.initPosX, kMeter.PosY);
    }

    void goForward(Callback<> done) {
        bonusLebel_->setText(meterText(labelCount_));
        const int count = jackpotCount_.value_or(labelCount_);
        // A collect from an earlier spin may still be moving the bar, as the machine can go on
        // during the flight. Its move and its arrival are dropped, and the bar heads for the newer
        // count from where it stands.
        progress_->stopAllActions();
        progress_->run(act::sequence(act::moveTo(kMeterMove, {CalculatePosX(meterRatio(count)), kMeter.PosY}),
                                     progress_->call([this, count, done] { onMeterArrived(count, done); })));
        // As a child of the bar the glow travels with it, and it fades out over the same second.
        const auto glow = progress_->add<Sprite>({.anchor = Vec2{0, 0.5}, .z = kProgressGlowZ},
                                                 getPic("theme_frame/tf/progress.png"));
        glow->setBlend(Blend::Additive);
        glow->run(act::sequence(act::fadeOut(kMeterMove), act::removeSelf()));
    }

    // The jar's clip plays at each arrival, the burst only at a full count. The burst lasts 2 s,
    // as long as the wait before done, so the wheel opens when it is over.
    void onMeterArrived(int count, Callback<> done) {
        addSpineAnimation(*frameNode_, {.path = getPic("guanzi/guanzi"),
                                        .position = bottle_->position(),
                                        .z = bottle_->zOrder() + 1,
                                        .scale = kJarScale});
        if (count >= kMeterFull) burstJar();
        if (done) after(kDoneAfterArrival, [done] { done(); });
    }

    void burstJar() {
        playMusic("w7", true);
        const Ref<Node> parent = bottle_->parent();
        // The shade lies two steps below the jar and the light one, so that the jar stands bright
        // in front of both.
        const auto shade = parent->add<ColorLayer>({.position = bottle_->position(), .z = bottle_->zOrder() - 2},
                                                   Color::black(kBurstShadeAlpha));
        shade->setAnchor({0.5, 0.5});
        shade->setScale(kBurstShadeScale);
        const auto light =
            parent->add<Sprite>({.position = bottle_->position(), .scale = kBurstScale, .z = bottle_->zOrder() - 1},
                                getPic("theme_frame/guang.png"));
        light->setOpacity(0);
        // One second of turning while it brightens and one while it fades make a full turn in 2 s;
        // the shade waits the same 2 s before it goes.
        light->run(act::sequence(act::spawn(act::rotateBy(kBurstHalf, 180), act::fadeIn(kBurstHalf)),
                                 act::spawn(act::rotateBy(kBurstHalf, 180), act::fadeOut(kBurstHalf)),
                                 act::removeSelf()));
        shade->run(act::sequence(act::delay(2 * kBurstHalf), act::removeSelf()));
    }

    // Entry and the tip.

    void adjustTheme(Value& reply) override {
        ThemeModel7::adjustTheme(reply);
        // A reply without a count leaves this empty, which theme_deal_show takes as nothing to
        // collect, while the meter is drawn at 0.
        jackpotCount_ = reply["theme_jackpot_symbol_count"].optInt();
        initData(jackpotCount_.value_or(0), reply["theme_jackpot_pool"].asInt64());
        // The machine stands fitted to the screen by now, as the tip will show.
        if (padBar && tipRoom_) keepTipLeftOfBar(*tipRoom_);
        // A player who comes back in the middle of free spins does not get the tip, though a tap
        // on the jar still shows it.
        showTip(ctl->freewin.has_value());
        theme_addTouchEvent(bottle_, call([this] { showTip(false); }));
    }

    /// Calls `handler` when a touch ends on `widget`.
    void theme_addTouchEvent(Ref<Node> widget, Callback<> handler) {
        // A node that is not a Control gets no handler, and neither does an empty result of the
        // cast.
        if (const auto control = widget.as<Control>()) quor::addBtnEvent(control, std::move(handler));
    }

    void showTip(bool skip) {
        const std::string file = getPic("theme_frame/tips.png");
        if (skip || !files().exists(file)) return;
        if (!frametip_)
            frametip_ =
                add<Sprite>({.position = onScreen(kTipAt), .scale = kTipScale, .z = kTipZ, .name = "tip"}, file);
        if (padBar) keepTipLeftOfBar(*frametip_);
        // A tip still on show is used again: its running fade is stopped, it turns opaque at once
        // and the five seconds start over.
        frametip_->stopAllActions();
        frametip_->setOpacity(255);
        frametip_->run(act::sequence(act::delay(kTipSeconds), act::fadeOut(kTipFade), act::removeSelf()));
    }

    /// The tip is wider than the jar that it hangs from: on a tablet it shifts left to stay clear of the side bar.
    void keepTipLeftOfBar(Node& tip) {
        // The overlap is measured on the screen and the position is set in the machine's own
        // units, hence the division. With a window of 1000, a bar of 100 and a right edge at 930,
        // it is 30; at a scale of 0.75 the tip moves left by 40. A second call finds no overlap
        // and moves nothing.
        const double over = tip.worldBox().right() - (quor::winSize().width - padBar->width());
        if (over > 0) tip.setX(tip.x() - over / scaleX());
    }

    void cutTip() {
        // An opacity below 255 means that the tip is already fading, and starting the fade anew
        // would only draw it out.
        if (!frametip_ || frametip_->opacity() != 255) return;
        frametip_->stopAllActions();
        frametip_->run(act::sequence(act::fadeOut(kTipFade), act::removeSelf()));
    }

    // A spin.

    void onSpinStart() override {
        for (const Ref<Node>& hover : bhdSpine_)
            if (hover) hover->removeFromParent();
        bhdSpine_.clear();
        // A collect clip that ends after this point must not put up its hovering clip, because the
        // list that would remove it has just been emptied.
        collecting_ = false;
        for (const Ref<Node>& collect : jackpotAni_)
            if (collect) collect->setVisible(false);
        jackpotAni_.clear();
        cutTip();
        ThemeModel7::onSpinStart();
    }

    void onSpinStop(Value& rets) override {
        rets.set("theme_deal_show", true);
        ThemeModel7::onSpinStop(rets);
        // Dropped at every stop, so that the wheel of one spin cannot open again after the next.
        jackpotGameData_ = {};
        if (rets.has("theme_jackpot_multiplier"))
            jackpotGameData_ =
                WheelData{.mul = rets.take("theme_jackpot_multiplier"),
                          .winCoins = replyCoins(rets.take("theme_jackpot_coins"), "jackpot coins").value_or(0)};
        // A reply that says nothing about the count leaves the last one standing.
        if (const auto count = rets["theme_jackpot_symbol_count"].optInt()) jackpotCount_ = count;
        jackpotPool_ = replyCoins(rets["theme_jackpot_pool"], "jackpot pool");
        // During play the shown pool only rises. A smaller value is stored but not shown, and the
        // label comes down in resetData, once the wheel is done or skipped.
        if (jackpotPool_ && *jackpotPool_ > poolSum_) showPool(*jackpotPool_);
    }

    // Decides how the spin goes on. With 3 on the label and 3 from the server there is nothing to
    // fly; with 3 and 4 the label's count becomes 4 and the collect runs. The flag leaves the
    // reply first, as the step has now been taken.
    void theme_deal_show(Value& rets) {
        rets.erase("theme_deal_show");
        if (!jackpotCount_ || labelCount_ >= *jackpotCount_) return jackpotGameData_ ? skipWheel() : handOn();
        ++labelCount_;
        if (!jackpotGameData_) {
            // Without a wheel the machine goes on after 1 s, while the flight needs 3.2 s to
            // arrive. The animation is therefore given no callback, and onSpinStart has to clear
            // what is left of it.
            handOn(kHandOnWithoutWheel);
            runJackpotAnimation(ctl->getRetMatrix(), {});
            return;
        }
        // Stored before the flight, since openWheel reads it when the meter has arrived.
        multiple_ = jackpotGameData_->multiple();
        // A wheel that cannot open must not hold the spin: it ends as the wheel's collect would.
        if (!runJackpotAnimation(ctl->getRetMatrix(), call([this] { openWheel(); }))) skipWheel();
    }

    void openWheel() {
        // Wheel data alone is not enough: with the meter short of full, the coins are paid without
        // the wheel.
        if (jackpotCount_.value_or(0) < kMeterFull) return skipWheel();
        const WheelData data = *jackpotGameData_;
        // The wheel credits its coins on Collect, so this callback must not add them. Only
        // skipWheel does, on the paths where no wheel opens.
        auto wheel = create<FSGameZezudodive>(call([this] {
                                                  handOn();
                                                  resetData();
                                              }),
                                              *this, data.toValue());
        wheel->showGameLayer(jackpotPool_.value_or(0), multiple_);
    }

    /// The server has paid the wheel's coins with the spin and emptied its jar; when no wheel shows them, they reach
    /// the balance here and the meter starts again, as after a collect.
    void skipWheel() {
        if (jackpotGameData_) User::getInstance().addCoins(jackpotGameData_->winCoins);
        handOn();
        if (jackpotGameData_) resetData();
    }

    /// Plays the collect of reel 5's jackpot bar; false when its second row holds none, so nothing flies.
    bool runJackpotAnimation(const SymbolMatrix& matrix, Callback<> done) {
        if (!matrix.has(kReels)) return false;
        const SymbolList& column = matrix[kReels];
        // The bar may show only in part, so its place is worked out from the whole column, and
        // each visible piece is then collected at its own offset.
        const BarPlacement bar = barPlacement(column);
        for (int place : range(1, std::min(kRows, column.size()))) {
            if (column[place] != kJackpotBar) continue;
            const CellPos pos{kReels, place};
            collectBarCell(pos, bar.offsetOf(place));
            // The bar can fill two rows, but only the second row starts the flight, so one spin
            // sends one trail and calls done at most once.
            if (place != 2) continue;
            playMusic("w5", true);
            const Vec2 start = getCellPos(bar.flightFrom) + Vec2{0, bar.flightShift};
            after(kFlightAfter, [this, start, done] { flyToMeter(start, done); });
        }
        // The same test as the one that starts the flight. True therefore promises that done will
        // come, and on false the caller has to hand on itself.
        return column.size() >= 2 && column[2] == kJackpotBar;
    }

    // Swaps the symbol for a collect clip and, when that ends, for a hovering clip that loops
    // until the next spin starts. The clip takes over the symbol's place, so the sprite is hidden
    // at once.
    void collectBarCell(CellPos pos, double offset) {
        const Ref<ReelCell> cell = retCell(pos);
        cell->sprite->setVisible(false);
        if (auto* own = dynamic_cast<VaviCell*>(&*cell)) own->hideFlag = true;
        const Vec2 at = getCellPos(pos) + Vec2{0, offset};
        const int z = spinLayer->animateNode->zOrder() + kCollectAboveEffects;
        collecting_ = true;
        const Ref<Clip> collect = addSpineAnimation(
            *spinLayer, {.path = getPic("jackpot/shouji"),
                         .position = at,
                         .z = z,
                         .scale = cellSpriteScale,
                         .done = call([this, at, z] {
                             if (!collecting_) return;
                             bhdSpine_.push(addSpineAnimation(*spinLayer, {.path = getPic("xuanfu/xuanfu"),
                                                                           .position = at,
                                                                           .z = z,
                                                                           .scale = cellSpriteScale,
                                                                           .keep = true,
                                                                           .loop = true}));
                             jackpotAni_.clear();
                         })});
        jackpotAni_.push(collect);
    }

    void flyToMeter(Vec2 start, Callback<> done) {
        // The particle stays until it is removed, and the arrival is the machine's, so a spent trail cannot lose it.
        const auto particle =
            spinLayer->add<Particles>({.position = start, .z = kParticleZ}, getPic("theme_frame/lv.plist"));
        playMusic("w6", true);
        // The bar's position counts in its parent's space, but the particle lives on the spin
        // layer, so the point is converted first.
        const Vec2 target = pointIn(*spinLayer, *progress_->parent(), progress_->position());
        particle->run(act::bezierTo(kFlightSeconds, kFlightControl1, kFlightControl2, target));
        // The wait equals the flight time, so the meter starts to move as the trail reaches it.
        // The trail lingers 0.2 s more and is gone by 2.2 s.
        after(kFlightSeconds, [this, particle, done] {
            goForward(done);
            playMusic("w8", true);
            if (particle) removeAfter(particle, kParticleLinger);
        });
    }

    // Reel symbols.

    Symbol getRandomSymbol() {
        // Twenty keys are drawn ahead and handed out from the back. Each is drawn on its own, so
        // the store does not change the odds.
        if (colSymbols_.empty())
            for (int drawn = 0; drawn < kPoolSize; ++drawn)
                colSymbols_.push_back(drawMultiplierWild());
        const Symbol key = colSymbols_.back();
        colSymbols_.pop_back();
        return key;
    }

    // Every place in the table is equally likely, so a multiplier listed twice comes up twice as
    // often. A drawn 3 becomes the key w3. The table must hold at least kMultiplierDraws entries.
    static Symbol drawMultiplierWild() {
        const auto& draws = multiplierDraws();
        return Symbol(fmt::format("w{}", draws[rng().between(0, kMultiplierDraws - 1)]));
    }

    // Chooses what a new cell shows before any result. Each of the first three reels gets one
    // scatter at most, remembered in initialPics_, and further ones become normal symbols. Reel 5
    // ignores the key asked for and takes a multiplier wild, while the other reels give up
    // multiplier wilds and bar pieces, which belong to reel 5.
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        if (key == kScatter) {
            if (slot.col > 3 || initialPics_.contains(slot.col))
                key = getNormalKey(slot.col);
            else
                initialPics_.insert(slot.col);
        }
        if (slot.col == kReels)
            key = getRandomSymbol();
        else if (isMultiplierWild(key) || key == kBarBottom || key == kBarTop)
            key = getNormalKey(slot.col);
        Owned<ReelCell> cell = ThemeModel7::createCellSprite(key, slot);
        if (slot.col == kReels) addBadge(*cell, key);
        return cell;
    }

    // The badge is a child of the cell and so moves with it as the reel turns. The picture's name
    // is stored along with it, for showBadge to compare.
    void addBadge(ReelCell& cell, Symbol key) {
        auto* own = dynamic_cast<VaviCell*>(&cell);
        if (!own) return;
        const bool bar = key == kBarBottom || key == kBarTop;
        own->texture = bar ? "" : badgePicture(key);
        own->multiPic =
            own->add<Sprite>({.scale = kBadgeScale, .z = kBadgeZ}, getPic(bar ? badgePicture("w2") : own->texture));
        own->multiPic->setVisible(!bar);
    }

    // No picture hides the badge but leaves its texture in place, so the same multiplier can
    // return later without the picture being set again.
    void showBadge(ReelCell& cell, std::optional<std::string> picture) {
        auto* own = dynamic_cast<VaviCell*>(&cell);
        if (!own || !own->multiPic) return;
        own->multiPic->setVisible(picture.has_value());
        if (!picture || *picture == own->texture) return;
        own->texture = *picture;
        own->multiPic->setPicture(getPic(*picture));
    }

    // A passing cell may have its symbol changed to suit the reel. A result cell keeps the key it
    // was given, since that is the outcome of the spin, and on reel 5 only its badge is brought
    // into line.
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        if (auto* own = dynamic_cast<VaviCell*>(&cell)) own->hideFlag = false;
        if (!slot.isResult()) {
            key = dressFiller(cell, key, slot);
        } else if (slot.col == kReels) {
            showBadge(cell, isMultiplierWild(key) ? std::optional(badgePicture(key)) : std::nullopt);
        }
        updateCellSprite_2(cell, key, slot);
    }

    // Keeps passing symbols to what their reel may show: no scatter past reel 3, multiplier wilds
    // in place of numbered symbols on reel 5, and neither those wilds nor bar pieces elsewhere.
    // Free spins drop scatters and bars as well.
    Symbol dressFiller(ReelCell& cell, Symbol key, const CellSlot& slot) {
        if (key == kScatter && slot.col > 3) key = getNormalKey(slot.col);
        if (slot.col == kReels) {
            if (isNumbered(key)) key = getRandomSymbol();
            showBadge(cell, isMultiplierWild(key) ? std::optional(badgePicture(key)) : std::nullopt);
        } else if (isMultiplierWild(key) || key == kBarBottom || key == kBarTop) {
            key = getNormalKey(slot.col);
        }
        if (!ctl->freewin) return key;
        if (key == kScatter) key = getNormalKey(slot.col);
        if (key == kBarBottom || key == kBarTop) {
            key = getRandomSymbol();
            // This number from 2 to 6 is drawn apart from the key. The wilds look alike without a
            // badge, so it is the one the player sees.
            showBadge(cell, fmt::format("x{}.png", rng().between(kFreeBadgeFrom, kFreeBadgeTo)));
        }
        return key;
    }

    SymbolList getFrames(int reel, std::optional<int> length) override {
        // Reels 4 and 5 both get the strip of wilds with one bar top. On reel 4 dressFiller turns
        // them into normal symbols as they pass, so only reel 5 shows them.
        if (reel <= 3) return ThemeModel7::getFrames(reel, length);
        SymbolList keys;
        for (int drawn = 0; drawn < kFrameKeys; ++drawn)
            keys.push(drawMultiplierWild());
        keys.insert(rng().between(kBarTopFrom, kBarTopTo), kBarTop);
        return keys;
    }

    // Wins.

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (show.stage == WinStage::Skip) return {};
        const bool multiplied = isMultiplierWild(key);
        // Only the two kinds of wild get their own clip here; the rest take the model's
        // animations, by whether the wins are being shown in turn.
        if (!multiplied && key != kWild) return show.cycling ? getSingleItemAnimate() : getItemAnimate_4(key);
        const Ref<ReelCell> cell = retCell(pos);
        addSpineAnimation(addAnimateNode(*cell), {.path = getPic(multiplied ? "multiWild/wildbeishu" : "wild/wild"),
                                                  .animation = "animation3",
                                                  .scale = cellSpriteScale,
                                                  .keep = true,
                                                  .loop = true});
        auto* own = dynamic_cast<VaviCell*>(&*cell);
        if (!own || !own->multiPic || !own->multiPic->isVisible()) return {};
        // A pulsing copy on the effects node takes the badge's place, growing from 0.3333 to
        // 0.4333 and back in 2 s. The flag tells showAllItem to show the real badge again
        // afterwards.
        own->multiPic->setVisible(false);
        own->flag = true;
        const auto copy = animateNode().add<Sprite>(
            {.anchor = Vec2{0.5, 0}, .position = getCellPos(pos) - Vec2{0, kBadgeDrop}, .scale = kBadgeScale},
            getPic(own->texture));
        copy->run(act::forever(act::scaleTo(kBadgePulseSeconds, kBadgeScale * kBadgePulse),
                               act::scaleTo(kBadgePulseSeconds, kBadgeScale)));
        return {};
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        if (show.stage == WinStage::Skip) return;
        const double anchor = retCell(pos)->anthor;
        // The clip covers three rows and must sit on the middle one. A cell with the share 5/6
        // moves it by -98, one with 1/6 by 98, and the middle cell not at all; 1/2 is exact in a
        // double, so the comparison holds.
        const double shift = anchor > 0.5 ? -kCellHeight : anchor < 0.5 ? kCellHeight : 0;
        const bool endless = show.stage == WinStage::Forever;
        addSpineAnimation(animateNode(), {.path = getPic("wildda/wildda"),
                                          .animation = "animation3",
                                          .position = getCellPos(pos) + Vec2{0, shift},
                                          .scale = cellSpriteScale,
                                          .keep = endless,
                                          .loop = endless});
    }

    // Returns how long the symbol's animation takes. For a scatter that is 2.9 s, or 0 when it is
    // not to play, and the symbol stays hidden under the clip until showAllItem.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (kind != kScatter) return ThemeModel7::animateItem(kind, pos, play);
        if (!play) return 0;
        retCell(pos)->sprite->setVisible(false);
        addSpineAnimation(animateNode(), {.path = getPic("scatter/scatter"),
                                          .animation = "animation3",
                                          .position = getCellPos(pos),
                                          .scale = kScatterScale,
                                          .keep = true});
        return kScatterSeconds;
    }

    // Undoes the hiding done by the win and scatter clips, beyond the three visible rows too.
    // While wins are being drawn, collected bar cells stay hidden and badges stay with their
    // pulsing copies; the call with drawing false brings back everything.
    void showAllItem(bool drawing) override {
        for (const auto& column : spinLayer->spins)
            for (int place : range(1, kRows + 2)) {
                const Ref<ReelCell> cell = column->getRetCell(place);
                auto* own = dynamic_cast<VaviCell*>(&*cell);
                if (drawing && own && own->hideFlag) continue;
                cell->sprite->setVisible(true);
                cell->sprite->setOpacity(255);
                if (!own) continue;
                own->hideFlag = false;
                if (!drawing && own->flag && own->multiPic) {
                    own->multiPic->setVisible(true);
                    own->flag = false;
                }
            }
    }

    // The clip replaces the symbol, so the sprite is hidden before the model adds its own part.
    // init has turned the model's blink off for this.
    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override {
        retCell(pos)->sprite->setVisible(false);
        addSpineAnimation(
            animateNode(),
            {.path = getPic("tishi/scattertishi"), .position = getCellPos(pos), .scale = kScatterScale, .keep = true});
        return ThemeModel7::playTheItemNotifyEffect(key, pos, state);
    }

    // Free spins.

    void enterFreeSpin() override {
        // The floor changes once for each run of free spins, even if this is called again before
        // hideFreeSpinNode clears the mark.
        if (!isEnteredFree_) {
            floorBg_->setPicture(getPic("theme_frame/floor_freeSpin.png"));
            isEnteredFree_ = true;
        }
        ThemeModel7::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        isEnteredFree_ = false;
        floorBg_->setPicture(getPic("theme_frame/floor.png"));
        ThemeModel7::hideFreeSpinNode();
    }

    std::optional<int> jackpotCount_;
    std::optional<Coins> jackpotPool_;
    std::optional<WheelData> jackpotGameData_;
    std::optional<int> multiple_;
    bool isEnteredFree_ = false;
    std::vector<Symbol> colSymbols_;
    // The reels that have had their one opening scatter. It is not emptied in this class, so the
    // limit also holds for cells made later.
    std::set<int> initialPics_;
    Ref<Layout> frameNode_;
    Ref<Node> progress_, bottle_;
    Ref<Label> bonusLebel_, jackpotLabel_;
    int labelCount_ = 0;
    // The pool on the label, which may differ from jackpotPool_, the last one the server sent.
    Coins poolSum_ = 0;
    Ref<Sprite> floorBg_, frametip_, tipRoom_;
    // Hovering clips and running collects. Both last past the end of their spin, so onSpinStart
    // clears them away.
    List<Ref<Node>> bhdSpine_, jackpotAni_;
    bool collecting_ = false;
};

// Building this object at program start registers the theme under its id, so that no other code
// has to name the class.
const RegisterTheme<ThemeVaviRedavuzivi> registered{kThemeId};

}
