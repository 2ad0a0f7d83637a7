/*
 * Plays a four-row machine in which balls may add mustangs after the stop and full reels of
 * mustangs become bars. onSpinStop flags one step; that step runs the changes, waits for the last
 * ball, looks for full reels and then hands on. A bar exists only as a special key on the cells,
 * which the notify and win hooks test to replace the usual effects. The members at the end set up
 * strips, fillers, drawing order and effects through shared feature classes.
 */
#include "Themes_free/RushMustang/ChangeBall.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/StackedStrips.h"
#include "shell/Files.h"

#include <fmt/core.h>

namespace casino::rush_mustang {

constexpr int kThemeId = 10073;

/// Mustangs come in stacks, and a reel full of them turns into one bar. A ball may add some after the stop, and in
/// free spins the last reel has multiplier wilds.
class ThemeRushMustang final : public Theme {
    // Names both the step and the flag in the result, so the two cannot drift apart.
    static constexpr std::string_view kStep = "theme_deal_delay";
    // Three changes start at 2.7, 5.7 and 8.7 s. A ball bursts 2.1 s after its start, so it has
    // landed before the next one leaves.
    static constexpr double kFirstChange = 2.7, kChangeInterval = 3;
    static constexpr double kWinPause = 2.7;
    /// The key of a cell that is part of a bar; the result keeps the mustang.
    static constexpr std::string_view kBarKey = "0_b";
    // From place 1 to 4. Each cell of a bar carries the whole bar picture, and the anchor grows by
    // about 0.184 a place to make up for the cell's position, so the four copies lie over one
    // another.
    static constexpr double kBarAnchors[] = {0.223, 0.407, 0.592, 0.775};
    static constexpr double kBarAfter = 1.25;

    void init() override {
        isShowFSWinEffect = isShowWinNotify = fillsUnclassed = true;
        on_pic = {0, 1};
        big_pic = wilds;
        up_pic = {"s"};
        specials_pic = oversized;
        flip_pic = {};
        frameAnimate = {{"wild/%d.png", 36},  {"scatter/%d.png", 36},   {"wild_t/%d.png", 36},
                        {"toBar/%d.png", 21}, {"toS1/ball/%d.png", 12}, {"toS1/break/%d.png", 17},
                        {"i_0_b/%d.png", 36}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .frameOffset = {48, 36},
                     .specialKeys = {"w", "s"}});
        defineStep(kStep, [this](Value& rets) { theme_deal_delay(rets); });
        preLoadResAsync();
    }

    void initPics() override {
        Theme::initPics();
        // The plain "w" is skipped here; "w2", for example, gets i_w2.png.
        for (Symbol key : wilds)
            if (key != "w") specialPics[key] = getPic(fmt::format("i_{}.png", key.text()));
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        // In free spins a plain wild rolling by on the last reel is shown as a random multiplier
        // wild. Cells of the result are exempt, as they must show what the server sent.
        if (key == "w" && slot.free && slot.col == col && !slot.isResult())
            key = rng().pick(SymbolList(std::vector(wild_m.begin(), wild_m.end())));
        Theme::updateCellSprite(cell, key, slot);
        // Undoes the anchor that makeBar may have left on this cell; otherwise the next symbol
        // would sit off centre.
        cell.setAnthor(0.5);
    }

    void onSpinStop(Value& rets) override {
        // Has to be set before the base call, which is given the same result.
        rets.set(kStep, true);
        Theme::onSpinStop(rets);
    }

    void theme_deal_delay(Value& rets) {
        rets.erase(kStep);
        // Taken out of the result, so the same changes cannot be run twice. A pair {4, 2} becomes
        // reel 5, row 3, and positions outside the window are dropped.
        Cells changes = toCells(rets.take("symbol_update_to_wild"));
        for (CellPos& pos : changes)
            pos = {pos.col + 1, pos.row + 1}; // these pairs count from 0
        changes.removeIf([this](CellPos pos) { return !isInWindow(pos); });
        // Bars are looked for after the last burst, because a ball may complete a reel. Without
        // changes the wait is 0.
        after(runChanges(changes), [this] { handOn(checkToBar()); });
    }

    /// This and the next give the time that they take.
    double runChanges(const Cells& changes) {
        if (changes.empty()) return 0;
        runMultipleWild(kBallHome, "wild_t/%d.png", FrameEnd::Remove);
        double end = 0;
        // Indices count from 1, so the first change gets no extra interval. The delays rise, which
        // makes the last returned time the latest one.
        for (int index : changes.indices())
            end = changeToWild(*this, changes[index], kFirstChange + kChangeInterval * (index - 1));
        // Comes after the loop, when changeToWild has already written all the mustangs into
        // item_list.
        if (ctl->rets["item_list"]) ctl->genSpecials();
        return end;
    }

    double checkToBar() {
        double seconds = 0;
        for (int reel : range(1, col)) {
            if (retColumn(reel) != SymbolList::filled(row, kMustang)) continue;
            playMusic("w5", true);
            // All bars start together and play the same effect, so keeping the time of the last
            // one is enough. It stays 0 when no reel is full.
            seconds = playOverReel(reel, {.pattern = "toBar/%d.png", .count = 34});
            after(kBarAfter, [this, reel] { makeBar(reel); });
        }
        return seconds;
    }

    void makeBar(int reel) {
        for (int place : range(1, row)) {
            ReelCell& cell = *retCell({reel, place});
            cell.key = kBarKey;
            cell.sprite->setPicture(getPic("i_0_b.png"));
            cell.setAnthor(kBarAnchors[place - 1]);
        }
    }

    double playOverReel(int reel, CellEffect effect) {
        // Half a cell up from place 2 is the border between places 2 and 3, the middle of a
        // four-row reel.
        effect.offset = {0, cellh / 2};
        return playCellEffect(*this, {reel, 2}, effect).duration;
    }

    /// False for a cell that is no part of a bar.
    bool animateIfBar(CellPos pos) {
        if (retCell(pos)->key != kBarKey) return false;
        // The animation is optional. Without its first frame the answer is still true, so a bar
        // never falls back to the mustang's own effect.
        if (files().exists(getPic("i_0_b/1.png")))
            playOverReel(pos.col, {.pattern = "i_0_b/%d.png", .pause = kWinPause});
        return true;
    }

    bool checkIsPlayNotify(CellPos pos) override { return retCell(pos)->key != kBarKey; }
    // More than a question: for a bar cell it also starts the bar's win animation.
    bool checkIsPlayWin(CellPos pos) override { return !animateIfBar(pos); }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        return animateIfBar(pos) ? ItemAnimation() : Theme::getItemAnimate(key, pos, show);
    }

    void drawAnimate(const WinLines& wins) override {
        for (int place : range(1, row)) {
            const Symbol key = retSymbol({col, place});
            // The digits after the "w" name the folder: "w5" loops wild5 and "w10" loops wild10.
            if (inFreeSpins() && wild_m.contains(key))
                runMultipleWild({col, place}, fmt::format("wild{}/%d.png", key.text().substr(1)), FrameEnd::Loop);
        }
        Theme::drawAnimate(wins);
    }

    void runMultipleWild(CellPos pos, std::string pattern, FrameEnd end) {
        playMusic("w2");
        playCellEffect(*this, pos, {.pattern = std::move(pattern), .place = CellEffect::Place::OnCell, .end = end});
    }

    // These three sets must stay above the members below, which copy them while being built;
    // members are initialised in the order of their declaration.
    const SymbolSet wild_m{"w2", "w3", "w5", "w10"};
    const SymbolSet wilds{"w", "w2", "w3", "w5", "w10", "ws1"};
    const SymbolSet oversized{"s", "w", "w2", "w3", "w5", "w10", "ws1"};

    SidesBehind sides{*this};
    StackedStrips strips{*this,
                         {.keys = {kMustang},
                          .length = 4,
                          .extendsWholeStacks = false,
                          .plainNeighbours = {.below = {.inAnyRow = oversized}, .above = {.inEdgeRow = oversized}}}};
    // Barring the multiplier wilds from reels 1 to 4 leaves them to the last reel, the one that
    // updateCellSprite and drawAnimate treat specially.
    FillerFilter filter{*this,
                        {{.keys = {"s"}, .oncePerReel = true},
                         {.keys = {"w"}, .barredReels = {1, 5}},
                         {.keys = wild_m, .barredReels = {1, 2, 3, 4}}}};
    DrawOrder order{
        *this,
        {.bands = {{{"s"}, 40}, {wilds, 30}, {{0, 1}, 20}}, .others = 10, .above = DrawOrder::Above::FirstAsRow}};
    BelowItems belowItems{*this, {.keys = oversized, .z = 10}};
    SpeedUpRule speedUp{*this, {.reelsBefore = 2}};
    // The scatter is hidden for 2.9 s, as long as its pause, so the symbol is back when play goes
    // on.
    SymbolEffects effects{*this,
                          {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = kWinPause}},
                           .scatter = {{.pattern = "scatter/%d.png", .pause = 2.9, .hidesSymbol = 2.9}},
                           .resetsPause = true}};
    FreeSpinLook look{*this, {.swapsSeparators = true}};
};

const RegisterTheme<ThemeRushMustang> registered{kThemeId};

}
