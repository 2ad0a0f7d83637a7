/*
 * Builds one slot theme on ThemeModel1 and times its symbol change with a chain of timers. When a
 * result carries symbol_update_to_wild, the handler dims the window, loops the bar's effect and
 * runs two passes over cells. Each pass ends in takeSymbol, which changes both the cell and the
 * stored result, and handOn then lets the machine go on. In free spins the chooser's option
 * decides which frames are loaded, while the server's reply sets selectSymbol, which getFrames
 * reads for reel 1. isHoldReel tells finshSpin that the step has already started the bar's loop.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel1.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FreeSpinOptions.h"
#include "Themes_free/features/ScatterCopies.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Motion.h"
#include "Utils/Packs.h"
#include "Utils/Stage.h"
#include "engine/Layer.h"

#include <algorithm>
#include <set>

namespace casino::dazav_irudovu {

constexpr int kThemeId = 10090;
constexpr int kBarLength = 4;
constexpr int kFirstNormalKey = 3, kLastNormalKey = 9;
constexpr int kSymbolFrames = 36;
constexpr double kFps = 12, kChangerFps = 18;
// One run of the scatter's frames: kSymbolFrames / kFps = 36 / 12 = 3 seconds. If one of the three
// changes alone, the time given to hideTheItem no longer matches the animation.
constexpr double kScatterLength = 3;
constexpr Vec2 kDesignCentre{400, 225};
constexpr int kBackgroundZ = 1;

// The symbol update, in seconds from the step's start.
constexpr int kDimOpacity = 230;
constexpr double kDimIn = 0.2, kBarLoopIn = 0.3, kBarPictureIn = 0.2;
constexpr double kCellsFrom = 0.5;
// All but kLayersOut count from firstPassEnd. The layers start to fade 1.6 s after it and are gone
// at 1.8 s, so kResumeAfter has to stay above that sum for the next step to begin on a clear
// window.
constexpr double kSecondPassBefore = 0.4, kLayersOutAfter = 1.6, kLayersOut = 0.2, kResumeAfter = 2;
// The dimming lies directly under the highlight and both lie under kEffectsZ, so the copies of
// changed cells stay bright above the dark reels.
constexpr int kDimZ = SpinLayer::kEffectsZ - 2, kHighlightZ = SpinLayer::kEffectsZ - 1;

/// How one of the three symbols changes its cells.
struct Manner {
    /// Between two cells of the first pass, and of the second; for symbol 0, between two reels.
    double spacing;
    double secondSpacing;
    /// After the last start of the first pass.
    double tail;
    // Length of the changer_pro sequence; at kChangerFps, 27 frames last 1.5 seconds.
    int proFrames;
    std::string_view sound;
};

// Symbol 1 strikes one cell at a time, 0 a reel at a time, 2 drops from mid-screen.
constexpr Manner kManners[] = {{0.4, 0, 1, 17, "w7"}, {1.0, 0.1, 0.7, 27, "w5"}, {0.3, 0, 0, 23, "w2"}};
constexpr std::string_view kBarSounds[] = {"w4", "w6", ""};
constexpr Vec2 kMirroredAnchor{0.2375, 0.3222}, kReelAnchor{0.52, 0.28};
// These delays fit whole frames at kChangerFps = 18: 0.389 s is about 7 frames and 0.167 s about
// 3, while kReelTakes of 0.333 s is about 6 and kDropTakes of 0.5 s is 9. A new frame rate needs
// new delays, or cells change out of step with the pictures.
constexpr double kStrikeShift = 5, kStrikeChanger = 0.389, kStrikeTakes = 0.167;
constexpr double kReelTakes = 0.333, kDropTakes = 0.5, kDropFade = 0.2;
constexpr int kChangerFrames = 11;
constexpr double kShakeTime = 0.2, kShakeStep = 0.05;
constexpr int kStrikeShake = 10, kReelShake = 7;

/// When the first pass of symbol `key` over `cells` cells on `reels` reels ends, from the step's start.
double firstPassEnd(int key, int cells, int reels) {
    // The key indexes kManners unchecked, so it must be 0 to 2; symbol_update_to_wild clamps it
    // first.
    const Manner& manner = kManners[key];
    const int steps = key == 0 ? reels : cells;
    // Three cells of symbol 1 give 0.5 + 3 * 1.0 + 0.7 = 4.2 seconds. Their strikes start at 0.5,
    // 1.5 and 2.5, so one more spacing and the tail follow the last start. No cells leave just
    // kCellsFrom and the tail.
    return kCellsFrom + steps * manner.spacing + manner.tail;
}

// Counts distinct reels, because symbol 0 strikes all listed cells of a reel together: cells on
// reels 2, 2 and 4 give 2, and an empty list gives 0.
int reelsOf(const Cells& cells) {
    std::set<int> reels;
    for (CellPos pos : cells)
        reels.insert(pos.col);
    return static_cast<int>(reels.size());
}

/// A bar cell of the ones that the other rows of its bar take, by its segment from 1 at the bottom.
List<int> otherBarRows(int row, int segment) {
    // For row 2 holding segment 3, the parts 1, 2 and 4 lie on rows 0, 1 and 3. A bar may stick
    // out of the window, so callers must check each row before they use it.
    List<int> rows;
    for (int part : range(1, kBarLength))
        if (part != segment) rows.push(row + part - segment);
    return rows;
}

// makeCell supplies this type for the theme's reels, which is what lets the dynamic_casts below
// find the flag. The flag belongs to what the cell shows now, so updateCellSprite clears it on
// each change of symbol.
class DazavCell final : public ReelCell {
public:
    /// The bar effect has started for the bar that this cell belongs to.
    bool isPlay = false;
};

/// Five reels of four rows whose first reel holds bars of the three high symbols; a bar turns listed cells into its
/// symbol, and the free spins keep the chosen symbol's bar alone on that reel.
class ThemeDazavIrudovu final : public ThemeModel1 {
    void init() override {
        up_pic = retain_pic = specials_pic = {"s"};
        big_pic = {"w", 0, 1, 2};
        on_pic = {};
        for (Symbol bar : {"0b", "1b", "2b"})
            addBar(bar, {0.18875, 0.39625, 0.60375, 0.81125});
        isRandomBar = false;
        isShowWinNotify = isShowSlowWinEffect = true;
        notifyResIndex = 2;
        theme_musics_add = {"w2", "w3", "w4", "w5", "w6", "w7"};
        frameAnimate = {{"wild/%d.png", 36}, {"scatter/%d.png", 36}};
        ThemeModel1::init({.id = kThemeId,
                           .count = 10,
                           .lines = 50,
                           .grid = {5, 4, 114, 83},
                           .frameOffset = {46, 36},
                           .specialKeys = {"w", "s", "0b", "1b", "2b"}});
        // Its spin start only lets go of the held reel: a tablet's side bar stays out.
        hidePadBarOnSpin = false;
        theLineFile = getPic("round_light/%d.png");
        theLineFrame = 18;
        theLineSecFrame = 18;
        defineStep("symbol_update_to_wild", [this](Value& rets) { symbol_update_to_wild(rets); });
        chooser.animateScatter = call([this](CellPos pos) { return playScatter(pos); });
        // The option counts from 1; frameAnimate_freespin subtracts 1 to get the symbol.
        chooser.chosen = call([this](int option) { loadedTextureIndex = option; });
    }

    void initLayout() override { initLayout_fc(); }

    void setControl(ThemeControl& control) override {
        setControl_fc(control);
        // A repeated call keeps the sprite that is already there instead of stacking a second
        // background.
        if (!background)
            background = shakyNode->add<Sprite>({.position = onScreen(kDesignCentre), .z = kBackgroundZ},
                                                getPic("background.png"));
    }

    Owned<ReelCell> makeCell() override { return create<DazavCell>(); }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        if (auto* own = dynamic_cast<DazavCell*>(&cell)) own->isPlay = false;
        updateCellSprite_2(cell, key, slot);
    }

    // Starts above 0, 1 and 2, so a replacement made in getFrames is never a high symbol, a bar or
    // a special that would need replacing again.
    Symbol getNormalKey(int) override { return rng().between(kFirstNormalKey, kLastNormalKey); }

    /// The high symbols keep off reel 1, where only bars show them, and in free spins only the chosen bar rolls.
    SymbolList getFrames(int reel, std::optional<int> length) override {
        // With "1b" chosen, a "0b" or "2b" on reel 1 becomes "1b"; with no choice each bar stays
        // as it is. Plain 0, 1 and 2 on reel 1, and bars on the other reels, become a random key
        // from 3 to 9.
        return getFilteredFrames(reel, length, call([this, reel](Symbol key) -> Symbol {
                                     if (bar_pic.contains(key)) {
                                         if (reel != 1) return getNormalKey(reel);
                                         return selectSymbol ? *selectSymbol : key;
                                     }
                                     if (reel == 1 && sss_pic.contains(key)) return getNormalKey(reel);
                                     return key;
                                 }));
    }

    bool isBarCell(CellPos pos) const { return bar_pic.contains(retCell(pos)->key); }

    bool checkIsPlayNotify(CellPos pos) override { return !isBarCell(pos); }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // A bar covers several cells, so its cells get no animation of their own; playBarEffect
        // runs one for the whole bar.
        if (isBarCell(pos)) return {};
        if (show.stage == WinStage::Skip) return ItemAnimation(getSingleItemAnimate());
        return ItemAnimation(getItemAnimate_4(key));
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        addFrameAnimation(addAnimateNode(retCell(pos)),
                          {.pattern = getPic("wild/%d.png"),
                           .count = kSymbolFrames,
                           .fps = kFps,
                           .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove});
    }

    void onSpinStart() override {
        // Ends the hold set by symbol_update_to_wild, so that winning bars of the new spin get
        // their effect again.
        isHoldReel = false;
        ThemeModel1::onSpinStart();
    }

    // Scatters play only in the chooser's own step.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (auto seconds = featureAnimateItem(kind, pos, play)) return seconds;
        return 0;
    }

    double playScatter(CellPos pos) {
        playMusic("s1", true);
        addFrameAnimation(
            animateNode(),
            {.pattern = getPic("scatter/%d.png"), .count = kSymbolFrames, .fps = kFps, .position = getCellPos(pos)});
        copies.hideAll();
        // The cell's own symbol makes way for the animation for as long as the animation runs, and
        // the same length is returned to the caller.
        hideTheItem(pos, kScatterLength);
        return kScatterLength;
    }

    // The chosen bar.

    void onSpinStop(Value& rets) override {
        ThemeModel1::onSpinStop(rets);
        // Opens the gate for dealThemeFsCmd, which hideFreeSpinNode closes. It has to happen with
        // the result that brings the free spins, before the player's choice is answered.
        if (rets["free_spins_game"]) takesChoiceReply = true;
    }

    void dealThemeFsCmd(const Value& reply) override {
        // A reply that comes after the free spins it was for have ended would keep one bar on reel 1 in the base game.
        if (!takesChoiceReply || reply["status"].asInt() != 1) return;
        takeChosenBar(reply["freespin_game_click_index"]);
    }

    // Takes the bar from the free spin data itself and does not look at takesChoiceReply, unlike
    // the reply to a choice.
    void adjustFreespin(Value& reply) override { takeChosenBar(reply["theme_fs_data"]["freespin_game_click_index"]); }

    // Leaves the current choice alone when the key is null or names no known bar, so a bad value
    // can't put a foreign symbol on reel 1.
    void takeChosenBar(const Value& key) {
        if (!key) return;
        const Symbol bar = Symbol::fromValue(key);
        if (!bar_pic.contains(bar)) return;
        // getFrames filters reel 1 by selectSymbol, so the column caches are dropped together with
        // the change of choice.
        cleanColCaches();
        selectSymbol = bar;
    }

    std::vector<ImageSeries> frameAnimate_freespin() const {
        // Option 3 gives symbol 2 and so the i_2_effect folder. The count of 27 for changer_pro is
        // the largest proFrames in kManners, which covers the shorter sequences too.
        const int symbol = loadedTextureIndex - 1;
        return {{fmt::format("i_{}_effect/changer/%d.png", symbol), 11},
                {fmt::format("i_{}_effect/changer_pro/%d.png", symbol), 27},
                {fmt::format("i_{}_effect/play/%d.png", symbol), 36}};
    }

    void enterFreeSpin() override {
        // The exchange lets only the first entry of a round load the frames; hideFreeSpinNode
        // resets the flag for the next round.
        if (!std::exchange(isEnteredFree, true)) {
            loadedFrames = frameAnimate_freespin();
            quor::preLoadResAsync(loadedFrames, {}, getPic(""));
        }
        ThemeModel1::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        isEnteredFree = false;
        takesChoiceReply = false;
        selectSymbol.reset();
        // Unloads the list that was stored when loading, not a freshly built one, since
        // loadedTextureIndex may have changed by then. It must therefore run before the list is
        // cleared.
        quor::unloadRes(loadedFrames, {}, getPic(""));
        loadedFrames.clear();
        dealTopItemsWithOutFreespin();
        ThemeModel1::hideFreeSpinNode();
    }

    // The symbol update.

    void symbol_update_to_wild(Value& rets) {
        // The step is taken out of the result as it is read. All the timers below are set at once
        // and count from this moment.
        const Value update = rets.take("symbol_update_to_wild");
        isHoldReel = true;
        // The key indexes kManners and kBarSounds, so a value from the result outside 0 to 2 is
        // forced into range.
        const int key = std::clamp(update["key"].asInt(), 0, 2);
        Cells listed = toCells(update["list"]);
        listed.removeIf([this](CellPos pos) { return !isInWindow(pos); });
        Cells before;
        // Collects the cells that show the symbol already, before the first pass changes others.
        // The second pass runs over these and so gives them a picture in the highlight as well.
        for (int reel : range(1, col))
            for (int place : range(1, row))
                if (retSymbol({reel, place}) == key) before.push({reel, place});

        buildLayers();
        startBarLoop(key);
        after(kCellsFrom, [this, key, listed] { changePass(key, listed, kManners[key].spacing); });
        // With three cells of symbol 1 the end is 4.2: the second pass starts at 3.8, the layers
        // begin to fade at 5.8 and the machine goes on at 6.2. With many cells of symbol 2, which
        // has no tail, the second pass can start before the last drop of the first.
        const double end = firstPassEnd(key, listed.size(), reelsOf(listed));
        after(end - kSecondPassBefore, [this, key, before] { changePass(key, before, kManners[key].secondSpacing); });
        after(end + kLayersOutAfter, [this] { removeLayers(); });
        handOn(end + kResumeAfter);
    }

    void buildLayers() {
        removeLayers();
        // The whole window, which a tablet's taller screen or a wide phone shows beyond the design area.
        const Vec2 origin = Vec2{-quor::winFixX(), 0} - spinLayer->position();
        dimLayer = spinLayer->add<ColorLayer>({.position = origin, .z = kDimZ}, Color::black(0));
        dimLayer->run(act::fadeTo(kDimIn, kDimOpacity));
        highlight = spinLayer->add<Node>({.z = kHighlightZ});
        // The highlight fades as one node, so its opacity has to reach the bar and the symbol
        // copies added to it.
        highlight->setCascadeOpacity(true);
    }

    void removeLayers() {
        for (const Ref<Node>& layer : {Ref<Node>(dimLayer), highlight})
            if (layer) layer->run(act::sequence(act::fadeOut(kLayersOut), act::removeSelf()));
        // The references are dropped while the nodes still fade. From here takeSymbol adds no more
        // copies, and buildLayers can create new layers without touching the old ones.
        dimLayer.reset();
        highlight.reset();
    }

    Vec2 reelMiddle(int reel) const { return (getCellPos({reel, 1}) + getCellPos({reel, row})) * 0.5; }

    std::string effect(int key, std::string_view sequence) const {
        return getPic(fmt::format("i_{}_effect/{}/%d.png", key, sequence));
    }

    // Shows the bar twice over reel 1: a looping effect among the animations and a still picture
    // in the highlight, both fading in from nothing.
    void startBarLoop(int key) {
        const auto loop = addFrameAnimation(animateNode(), {.pattern = effect(key, "play"),
                                                            .count = kSymbolFrames,
                                                            .fps = kFps,
                                                            .position = reelMiddle(1),
                                                            .end = FrameEnd::Loop});
        loop.node->setOpacity(0);
        loop.node->run(act::fadeIn(kBarLoopIn));
        const auto bar = highlight->add<Sprite>({.position = reelMiddle(1)}, getPic(fmt::format("i_{}b.png", key)));
        bar->setOpacity(0);
        bar->run(act::fadeIn(kBarPictureIn));
        if (!kBarSounds[key].empty()) playMusic(kBarSounds[key], true);
    }

    /// One pass of the symbol's manner over the cells, starting now.
    void changePass(int key, const Cells& cells, double spacing) {
        double at = 0;
        if (key == 0) {
            // Reel 1 is left out, as it shows the bar itself.
            for (int reel : range(2, col)) {
                bool any = false;
                for (CellPos pos : cells)
                    if (pos.col == reel) {
                        any = true;
                        after(at, [this, pos] { reelStrike(pos); });
                    }
                // Only reels with a listed cell use up time: cells on reels 2 and 4 strike at 0
                // and 0.4 s. In the second pass the spacing is 0, so all reels strike together.
                if (any) at += spacing;
            }
            return;
        }
        Cells order = cells;
        // Symbol 1 hits its cells in random order, on a copy, while symbol 2 keeps the order of
        // the list.
        if (key == 1) rng().shuffle(order);
        for (CellPos pos : order) {
            after(at, [this, key, pos] { key == 1 ? strike(pos) : drop(pos); });
            at += spacing;
        }
    }

    // Gives the node back so that the caller can set its own anchor or flip it; the frames are
    // centred on the cell otherwise.
    Sprite& playChanger(int key, Vec2 at, int frames) {
        auto pro = addFrameAnimation(animateNode(), {.pattern = effect(key, "changer_pro"),
                                                     .count = frames,
                                                     .fps = kChangerFps,
                                                     .position = at,
                                                     .blend = Blend::Additive});
        return *pro.node;
    }

    void strike(CellPos pos) {
        playMusic(kManners[1].sound, true);
        const Vec2 at = getCellPos(pos) + Vec2{kStrikeShift, 0};
        Sprite& pro = playChanger(1, at, kManners[1].proFrames);
        pro.setFlippedX(true);
        pro.setAnchor(kMirroredAnchor);
        // The strike has two stages: after 0.389 s the changer frames and the shake start, and
        // 0.167 s later the symbol changes, 0.556 s after the strike began.
        after(kStrikeChanger, [this, pos, at] {
            addFrameAnimation(
                animateNode(),
                {.pattern = effect(1, "changer"), .count = kChangerFrames, .fps = kChangerFps, .position = at});
            quor::shakeScene({.duration = kShakeTime, .amplitude = kStrikeShake, .stepTime = kShakeStep});
            after(kStrikeTakes, [this, pos] { takeSymbol(1, pos); });
        });
    }

    void reelStrike(CellPos pos) {
        playMusic(kManners[0].sound, true);
        playChanger(0, getCellPos(pos), kManners[0].proFrames).setAnchor(kReelAnchor);
        after(kReelTakes, [this, pos] {
            takeSymbol(0, pos);
            quor::shakeScene({.duration = kShakeTime, .amplitude = kReelShake, .stepTime = kShakeStep});
        });
    }

    void drop(CellPos pos) {
        // The sequence is placed at the cell's column but at the reel's middle height, whatever
        // row the cell is on.
        playChanger(2, {getCellPos(pos).x, reelMiddle(pos.col).y}, kManners[2].proFrames);
        playMusic(kManners[2].sound, true);
        after(kDropTakes, [this, pos] { takeSymbol(2, pos, kDropFade); });
    }

    /// The cell and the result take the symbol, under a copy of its picture in the highlight.
    void takeSymbol(int key, CellPos pos, double fade = 0) {
        // The layers may be gone when a late timer fires; the cell and the result must still
        // change then.
        if (highlight) {
            const auto copy =
                highlight->add<Sprite>({.position = getCellPos(pos)}, getPic(fmt::format("i_{}.png", key)));
            if (fade > 0) {
                copy->setOpacity(0);
                copy->run(act::fadeIn(fade));
            }
        }
        // Cells of the second pass already have the symbol and need just the copy above.
        if (retSymbol(pos) == key) return;
        updateCellSprite(*retCell(pos), key, {.col = pos.col, .index = pos.row});
        // Writing the symbol into item_list keeps the stored result equal to what the reel shows.
        // Without it, code that reads the result later would still find the old symbol.
        if (Value column = ctl->rets["item_list"][pos.col]) column.set(pos.row, key);
    }

    // The bar effect of a winning bar.

    void finshSpin() override {
        // After a symbol update the loop started by startBarLoop already plays over reel 1, so a
        // second one is not laid on top.
        if (!isHoldReel) {
            for (CellPos pos : winningCells())
                if (pos.col == 1 && isBarCell(pos)) playBarEffect(pos);
        }
        ThemeModel1::finshSpin();
    }

    void playBarEffect(CellPos pos) {
        auto* cell = dynamic_cast<DazavCell*>(&*retCell(pos));
        const std::optional<int> segment = retCell(pos)->wPos;
        if (!cell || !segment || *segment < 1) return;
        // finshSpin calls this for each winning bar cell. The first one starts the loop and the
        // others find its flag set, so one bar gets one effect.
        const bool started = std::ranges::any_of(otherBarRows(pos.row, *segment), [this](int other) {
            const CellPos mate{1, other};
            auto* mateCell = isInWindow(mate) ? dynamic_cast<DazavCell*>(&*retCell(mate)) : nullptr;
            return mateCell && mateCell->isPlay;
        });
        if (!started) {
            // The digit before the "b" is the symbol: "2b" gives 2 and the i_2_effect folder.
            const int key = cell->key.text().front() - '0';
            // The bar's centre in rows, even when part of it is outside the window. Row 2 with
            // segment 3 means a bar on rows 0 to 3 with its centre at 1.5, half a cell height from
            // row 1.
            const double middle = pos.row + 2.5 - *segment;
            const Vec2 at{getCellPos(pos).x, getCellPos({1, 1}).y + (middle - 1) * cellh};
            addFrameAnimation(animateNode(), {.pattern = effect(key, "play"),
                                              .count = kSymbolFrames,
                                              .fps = kFps,
                                              .position = at,
                                              .end = FrameEnd::Loop});
        }
        cell->isPlay = true;
    }

    /// The symbols kept off reel 1's strips.
    const SymbolSet sss_pic = {0, 1, 2};
    std::optional<Symbol> selectSymbol;
    int loadedTextureIndex = 1;
    std::vector<ImageSeries> loadedFrames;
    // True from a symbol update until the next spin starts.
    bool isHoldReel = false;
    bool isEnteredFree = false;
    /// Until free spins end; a new chooser opens it again.
    bool takesChoiceReply = true;
    Ref<Sprite> background;
    Ref<ColorLayer> dimLayer;
    Ref<Node> highlight;

    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true, .barredInFreeSpins = true}}};
    // Matches the filter above, which keeps scatters off reels 1 and 5: with scatters on reels 2
    // and 3, reel 4 is the last that can bring a third.
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    ScatterCopies copies{*this};
    FreeSpinOptions chooser{*this,
                            {.folder = "freeChose/",
                             .layout = "freeChose.csb",
                             .buttons = "bg",
                             .spins = {5, 7, 10},
                             .enter = {0, 15},
                             .exit = {70, 90},
                             .offsetY = 0,
                             .touchTarget = "btn_start",
                             .buttonEffects = FreeSpinOptions::ButtonEffects{},
                             .flash = "",
                             .chooseSound = "",
                             .dimmed = {120, 120, 120},
                             .screenZ = 1,
                             .raisesHeader = true}};
};

const RegisterTheme<ThemeDazavIrudovu> registered{kThemeId};

}
