/*
 * Runs a reel theme in which a server record can turn reel 1 into one gold symbol and send copies
 * of it to reels on its right. When a spin stops, the record is moved in the reply to the name of
 * a step defined in init. That step lays out the flash, flights and landings on one running clock
 * and hands the round on at the end. Cells carry a gold flag, which the wild's win clip reads. The
 * free-spin counter fades out on the first flight and returns with the last, and the reel tags
 * stay until the next spin starts.
 */
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel5.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/FillerFilter.h"
#include "UI/Header/Header.h"
#include "UI/Slot/Footer.h"
#include "engine/Actions.h"

#include <algorithm>

namespace casino::vadavavo_zezid {

constexpr int kThemeId = 30012;
constexpr double kCellWidth = 114;
/// Every scatter cell is drawn this much narrower.
constexpr double s_ScaleX = 111.0 / 119;

// The reel tags.
constexpr Vec2 kTagAt{0, 9};
constexpr double kTagFade = 0.1;

// The first reel's change.
constexpr int kFlashFrames = 22;
// The flash takes 22 / 12, about 1.83 seconds, the same as kFirstReelTime, so the first copy
// leaves as it ends. The cells turn gold 0.5 seconds in, while it still plays.
constexpr double kFlashFps = 12, kTurnsAfterFlash = 0.5, kFirstReelTime = 110.0 / 60;
// The scatter's order is far larger so that it stays above the gold cells of its reel.
constexpr int kRaisedAboveReel = 1000, kScatterRaised = 100000;
constexpr int kShowZ = 2;

// A copy's flight.
constexpr double kRise = 1.0 / 3, kLiftScale = 1.4, kLargestScale = 1.5, kSpeed = 80, kGrowth = 0.04;
// kRest equals the 17 landing frames at 12 a second, about 1.42 seconds, so the landing clip is
// over before the next flight begins.
constexpr double kFall = 0.125, kRest = 85.0 / 60, kFlyOffFall = 0.5, kFlyOffExtra = 0.3;
// One past the last reel, so it can't clash with a reel that the server names.
constexpr int kFlyOff = 6;
constexpr int kCopyZ = 3;
constexpr double kShadowScale = 0.75, kShadowX = 68, kShadowDrift = 10;
constexpr int kSparkFrames = 15, kLandingFrames = 17;
constexpr double kSparkFps = 18, kLandingFps = 12;
constexpr double kCounterFade = 0.3, kCounterBack = 0.5;

// The win display.
constexpr int kSymbolFrames = 36;
constexpr double kSymbolFps = 12, kScatterSeconds = kSymbolFrames / kSymbolFps;
constexpr int kWildZ = 20;

/// The draw of a mystery run: the low symbols ten times each, the high ones twenty, the wild five.
SymbolList mysteryDraws() {
    // Keys 0 to 4 give 50 entries, 5 to 9 give 100 and the wild 5: 155 in all, so an even pick
    // draws a wild once in 31.
    SymbolList draws;
    for (int key = 0; key <= 9; ++key)
        for (int copy = 0; copy < (key <= 4 ? 10 : 20); ++copy)
            draws.push(key);
    for (int copy = 0; copy < 5; ++copy)
        draws.push("w");
    return draws;
}

std::string tagFor(Symbol key, bool free) {
    // Keys 4 to 9 take a coloured tag that depends on free spins; 0 to 3 and the wild take the
    // plain one.
    const bool high = key.isNumber() && key.number() >= 4 && key.number() <= 9;
    if (!high) return "floor_tag.png";
    return free ? "floor2_tag.png" : "floor1_tag.png";
}

/// A cell that may have turned into a gold copy.
class GoldCell final : public ReelCell {
public:
    // Set by turnGold, cleared by updateCellSprite and read by runWildAction.
    bool isGold = false;
};

struct Flight {
    // Times are in seconds. startsFalling counts from the end of the rise, and growing may be
    // shorter than time, as the copy can reach full size on the way.
    double travel = 0, time = 0, fall = kFall, rest = kRest, startsFalling = 0, growTo = kLiftScale, growing = 0;
};

/// The times and sizes of a copy that flies from one reel to another, or off past the last one.
Flight flightOf(int from, int to) {
    Flight flight;
    // The copy flies to 0.55 of a cell before its target and covers the rest in the fall. From
    // reel 1 to 3 it travels 1.45 * 114 = 165.3 in about 2.07 seconds, leaving 62.7.
    flight.travel = (to - from - 0.55) * kCellWidth;
    flight.time = flight.travel / kSpeed;
    flight.startsFalling = flight.time;
    if (to == kFlyOff) {
        flight.fall = kFlyOffFall;
        flight.rest = 0;
        // The end is timed from reel 5, not from the point beyond it. From reel 3 it starts after
        // about 2.37 seconds of a 3.49-second flight, so the copy fades while still moving.
        flight.startsFalling = (5 - from - 0.55) * kCellWidth / kSpeed + kFlyOffExtra;
    }
    // Growth stops at the cap. A 2.07-second flight reaches about 1.48, but one from reel 1 to 5
    // lasts 4.92 seconds and is held at 1.5 after 2.5 seconds.
    flight.growTo = std::min(kLiftScale + kGrowth * flight.time, kLargestScale);
    flight.growing = (flight.growTo - kLiftScale) / kGrowth;
    return flight;
}

/// Five reels of three rows and fifty lines. The server may attach a reel copy to any spin: reel 1 turns into a gold
/// symbol, whose copy flies right and lands on the reels that the server names, turning them gold too.
class ThemeVadavavoZezid final : public ThemeModel5 {
    void init() override {
        up_pic = {"s"};
        specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 0, 0}}}};
        roundLightIndex = 1;
        waitsInFreeSpins = true;
        theme_musics_add = {"t0", "t1", "t2"};
        frameAnimate = {{"wild/%d.png", 36},     {"scatter/%d.png", 36},  {"wild_gold/%d.png", 36},
                        {"effect_4/%d.png", 17}, {"effect_3/%d.png", 15}, {"effect_1/%d.png", 22}};
        ThemeModel5::init({.id = kThemeId,
                           .count = 10,
                           .lines = 50,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = {-2, 36},
                           .specialKeys = {"w", "s"}});
        // The step's name must match the key that onSpinStop puts into the reply.
        defineStep("theme_deal_show", [this](Value& rets) { theme_deal_show(rets); });
    }

    void initLayout() override { initLayout_fc(); }

    void setControl(ThemeControl& control) override {
        setControl_fc(control);
        initModifyFloor();
    }

    // Every static_cast to GoldCell in this class relies on cells being made here.
    Owned<ReelCell> makeCell() override { return create<GoldCell>(); }

    // The reel tags behind a gold reel.

    void initModifyFloor() {
        // A second call to setControl must not add another set of tags.
        if (!modifyFloor.empty()) return;
        for (int reel : range(1, col)) {
            const Ref<Sprite> back = spinLayer->reelBack[reel];
            const auto tag =
                back->add<Sprite>({.anchor = anchors::bottomLeft, .position = kTagAt}, getPic("floor2_tag.png"));
            tag->setVisible(false);
            // Tags are pushed in reel order because showTag looks them up by reel number.
            modifyFloor.push(tag);
        }
    }

    void showTag(int reel, const std::string& tag) {
        const Ref<Sprite>& floor = modifyFloor[reel];
        // Stops a fade left from the spin start, which would otherwise hide the tag again.
        floor->stopAllActions();
        floor->setPicture(getPic(tag));
        floor->setOpacity(255);
        floor->setVisible(true);
    }

    void onSpinStart() override {
        ThemeModel5::onSpinStart();
        // Only tags on show fade. Their opacity is put back once they are hidden, so none stays
        // transparent for later use.
        for (const Ref<Sprite>& tag : modifyFloor)
            if (tag->isVisible())
                tag->run(
                    act::sequence(act::fadeOut(kTagFade), act::hide(), call([tag] { tag->setOpacity(255); }, tag)));
    }

    // Cells.

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        Owned<ReelCell> cell = ThemeModel5::createCellSprite(key, slot);
        if (cell->key == "s") cell->setScaleX(s_ScaleX);
        return cell;
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        // The key "c" stands for the reel's mystery symbol. Any other key ends the run and forgets
        // its symbol, so the next run on that reel draws afresh.
        if (key == "c")
            key = mysteryKey(slot.col);
        else
            colCRandomKey.erase(slot.col);
        // A cell that is given a new symbol must not keep the gold mark of its last one.
        static_cast<GoldCell&>(cell).isGold = false;
        ThemeModel5::updateCellSprite(cell, key, slot);
        if (cell.key == "s") cell.setScaleX(s_ScaleX);
    }

    /// A run of mystery cells shows one symbol, drawn at its first cell.
    Symbol mysteryKey(int reel) {
        const auto found = colCRandomKey.find(reel);
        if (found != colCRandomKey.end()) return found->second;
        // Stores the draw and returns it, so later cells of the same run find it above.
        return colCRandomKey[reel] = getNormalSymbols(reel);
    }

    Symbol getNormalSymbols(int) {
        static const SymbolList draws = mysteryDraws();
        return rng().pick(draws);
    }

    // Anticipation: the shared landing notice over each scatter that still counts.

    HideSelf playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) override {
        // A feature's own answer comes first; the shared notice is only the fallback.
        if (auto effect = featureNotifyEffect(key, pos, state)) return *effect;
        playNotifyPro(key, pos);
        return {};
    }

    // The win display.

    ItemAnimation getItemAnimate(Symbol key, CellPos, const WinShow& show) override {
        if (show.stage == WinStage::Skip) return ItemAnimation(getSingleItemAnimate());
        // Wilds and scatters get an empty animation here, since runWildAction and animateItem play
        // their clips.
        return key.isNumber() ? ItemAnimation(getItemAnimate_4(key)) : ItemAnimation();
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        // Calls Theme directly, so any handling of wilds in ThemeModel5 is passed over.
        Theme::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        const Ref<ReelCell> cell = retCell(pos);
        const bool gold = static_cast<GoldCell&>(*cell).isGold;
        const auto frames = addFrameAnimation(
            addAnimateNode(cell), {.pattern = getPic(gold ? "wild_gold/%d.png" : "wild/%d.png"),
                                   .count = kSymbolFrames,
                                   .fps = kSymbolFps,
                                   .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove});
        // Gives the clip the anchor of the symbol's sprite, so that the two line up.
        frames.node->setAnchor(cell->sprite->anchor());
        cell->setZOrder(kWildZ);
    }

    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (auto seconds = featureAnimateItem(kind, pos, play)) return seconds;
        if (!play) return 0;
        const Ref<Sprite> symbol = retCell(pos)->sprite;
        const std::string lastFrame = getPic(fmt::format("scatter/{}.png", kSymbolFrames));
        const auto frames = addFrameAnimation(
            animateNode(), {.pattern = getPic("scatter/%d.png"),
                            .count = kSymbolFrames,
                            .fps = kSymbolFps,
                            .position = getCellPos(pos),
                            .done = symbol->call([symbol, lastFrame] { symbol->setPicture(lastFrame); })});
        frames.node->setScaleX(s_ScaleX);
        return kScatterSeconds;
    }

    // The reel copy.

    void onSpinStop(Value& rets) override {
        ThemeModel5::onSpinStop(rets);
        // A spin without a record leaves the reply as it is, and no copy step is added.
        if (const Value record = rets["theme_feature_data"]) {
            rets.set("theme_deal_show", record);
            rets.erase("theme_feature_data");
        }
    }

    void theme_deal_show(Value& rets) {
        const Value record = rets["theme_deal_show"];
        rets.erase("theme_deal_show");
        const Symbol key = Symbol::fromValue(record["key"]);
        raiseBars(kShowZ);
        const std::string tag = tagFor(key, inFreeSpins());
        // next is the time at which the following stage may begin, measured from now. With a list
        // of just 3, reel 1 is done at 1.84 seconds, the landing on reel 3 at 5.78 and the flight
        // off the board at 10.11.
        double next = changeFirstCol(key, tag, 0.01);
        int from = 1;
        // The copy flies right only, over the reels after reel 1; a reel behind it or off the board is passed over.
        for (const Value& listed : record["col_list"]) {
            // The range starts right of the last landing: for 3, 2, 5 the 2 is skipped and the
            // copy goes from 3 to 5. Once it is on the last reel, the rest of the list is ignored.
            const std::optional<int> to = from < col ? replyInt(listed, from + 1, col, "copied reel") : std::nullopt;
            if (!to) continue;
            next = copyToOtherCol(from, *to, key, next, tag);
            from = *to;
        }
        // A copy that hasn't reached reel 5 leaves past it; an empty list sends it there straight
        // from reel 1.
        if (from != 5) next = copyToOtherCol(from, kFlyOff, key, next, tag);
        after(next, [this] {
            // Runs only after the last flight, when the reels hold their final symbols.
            genSpecials();
            if (freeSpinNode) {
                // A counter fade may still be running, so it is stopped before full opacity is
                // set.
                freeSpinNode->stopAllActions();
                freeSpinNode->setOpacity(255);
            }
            raiseBars(0);
            handOn();
        });
    }

    void raiseBars(int z) {
        if (const Ref<Header> header = ctl->getHeader()) header->setZOrder(z);
        if (ctl->footer) ctl->footer->setZOrder(z);
    }

    double changeFirstCol(Symbol key, const std::string& tag, double delay) {
        after(delay, [this] {
            addFrameAnimation(animateNode(), {.pattern = getPic("effect_1/%d.png"),
                                              .count = kFlashFrames,
                                              .fps = kFlashFps,
                                              .position = getCellPos({1, 2})});
            playMusic("t0");
        });
        after(delay + kTurnsAfterFlash, [this, key, tag] {
            showTag(1, tag);
            for (int place : range(1, row))
                turnGold({1, place}, key);
        });
        // Returns the moment when the first copy may leave, not a duration.
        return delay + kFirstReelTime;
    }

    void changeColShow(int reel, Symbol key, const std::string& tag) {
        showTag(reel, tag);
        for (int place : range(1, row)) {
            const Ref<ReelCell> cell = retCell({reel, place});
            // Scatters keep their symbol and are lifted above the gold cells around them.
            if (cell->key == "s")
                cell->setZOrder(kScatterRaised);
            else
                turnGold({reel, place}, key);
        }
    }

    void turnGold(CellPos pos, Symbol key) {
        // The key changes before the gold picture and flag are set, so the change can't undo them.
        const Ref<ReelCell> cell = changeItemKey(pos, key);
        cell->sprite->setPicture(goldPicture(key));
        static_cast<GoldCell&>(*cell).isGold = true;
        // Measured from the cell just past the window's last row, so the gold cells are drawn over
        // it.
        cell->setZOrder(spinLayer->spins[pos.col]->getRetCell(row + 1)->zOrder() + kRaisedAboveReel);
    }

    std::string goldPicture(Symbol key) const { return getPic(fmt::format("i_{}_g.png", key.text())); }

    // Cell positions are relative to spinLayer, while the flying copy is a child of the theme,
    // hence the added layer position.
    Vec2 middleOf(int reel) const { return getCellPos({reel, 2}) + spinLayer->position(); }

    double copyToOtherCol(int from, int to, Symbol key, double delay, const std::string& tag) {
        const Flight flight = flightOf(from, to);
        after(delay, [this, from, to, key, tag, flight] { flyCopy(from, to, key, tag, flight); });
        // Must equal the delay before the copy removes itself in flyCopy, or the next flight
        // starts too early or too late.
        return delay + flight.time + kRise + flight.fall + flight.rest;
    }

    void flyCopy(int from, int to, Symbol key, const std::string& tag, const Flight& flight) {
        const auto copy = add<Sprite>({.position = middleOf(from), .z = kCopyZ}, getPic(tag));
        // Lets the fade at the end of a flight off the board take the symbols along with the tag.
        copy->setCascadeOpacity(true);
        const Vec2 size{copy->size().width, copy->size().height};
        const auto shadow = copy->add<Sprite>({.position = {kShadowX, size.y / 2}, .scale = kShadowScale, .z = -1},
                                              getPic("effect_2/shadow.png"));
        shadow->setOpacity(0);
        // Places each symbol by its offset from row 2, so the middle one sits at the centre of the
        // tag and the others keep the reel's spacing.
        for (int place : range(1, row))
            copy->add<Sprite>({.position = Vec2{size.x / 2, size.y / 2} + getCellPos({1, place}) - getCellPos({1, 2}),
                               .scale = cellSpriteScale},
                              goldPicture(key));

        addFrameAnimation(animateNode(), {.pattern = getPic("effect_3/%d.png"),
                                          .count = kSparkFrames,
                                          .fps = kSparkFps,
                                          .position = getCellPos({from, 2}),
                                          .blend = Blend::Additive});
        playMusic("t1");
        shadow->run(act::spawn(act::fadeIn(kRise), act::moveBy(kRise, {kShadowDrift / 3, 0})));
        copy->run(act::scaleTo(kRise, kLiftScale));

        after(kRise, [this, copy, shadow, from, flight] {
            // Only the first flight leaves reel 1, so the counter fades out once however many
            // copies follow.
            if (from == 1) fadeCounter(false, kCounterFade);
            copy->run(
                act::spawn(act::scaleTo(flight.growing, flight.growTo), act::moveBy(flight.time, {flight.travel, 0})));
            shadow->run(act::moveBy(flight.growing, {2 * flight.growing, 0}));
        });
        after(kRise + flight.startsFalling, [this, copy, shadow, to, key, tag, flight] {
            if (to == kFlyOff) {
                // No reel changes here: the copy fades, the counter returns, and the removal below
                // still runs on its own delay.
                copy->run(act::fadeOut(kCounterBack));
                fadeCounter(true, kCounterBack);
                return;
            }
            land(copy, shadow, to, key, tag, flight);
        });
        copy->run(act::sequence(act::delay(flight.time + kRise + flight.fall + flight.rest), act::removeSelf()));
    }

    void land(const Ref<Sprite>& copy, const Ref<Sprite>& shadow, int to, Symbol key, const std::string& tag,
              const Flight& flight) {
        playMusic("t2");
        shadow->run(act::spawn(act::fadeOut(flight.fall),
                               act::moveBy(flight.fall, {-kShadowDrift * (kRise + flight.growing), 0})));
        // The move goes to the reel's exact middle, closing the gap that flightOf left, while the
        // copy shrinks to normal size.
        copy->run(act::spawn(act::scaleTo(flight.fall, 1), act::moveTo(flight.fall, middleOf(to))));
        // The landing clip starts halfway through the fall, 0.06 seconds before the cells change.
        after(flight.fall / 2, [this, to, flight] {
            addFrameAnimation(animateNode(), {.pattern = getPic("effect_4/%d.png"),
                                              .count = kLandingFrames,
                                              .fps = kLandingFps,
                                              .position = getCellPos({to, 2})});
            // A landing on reel 5 is the last one, so the counter comes back here instead of in a
            // flight off the board.
            if (to == 5) fadeCounter(true, flight.fall / 2);
        });
        // The column changes even when the flying copy is gone first.
        after(flight.fall, [this, copy, to, key, tag] {
            if (copy) copy->setZOrder(0);
            changeColShow(to, key, tag);
        });
    }

    void fadeCounter(bool in, double seconds) {
        // Outside free spins there may be no counter, or one that isn't on screen; then nothing
        // fades.
        if (!freeSpinNode || !freeSpinNode->parent()) return;
        freeSpinNode->setCascadeOpacity(true);
        freeSpinNode->run(in ? act::fadeIn(seconds) : act::fadeOut(seconds));
    }

    List<Ref<Sprite>> modifyFloor;
    // Holds the symbol of the current mystery run by reel; no entry means that the next "c" draws
    // a new one.
    std::map<int, Symbol> colCRandomKey;

    // The first screen has one scatter a reel at most, and none rolls by on reels 4 and 5.
    FillerFilter filter{*this, {{.keys = {"s"}, .barredReels = {4, 5}, .oncePerReel = true}}};
};

const RegisterTheme<ThemeVadavavoZezid> registered{kThemeId};

}
