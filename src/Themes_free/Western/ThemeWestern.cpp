#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeModel1.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/Western/WesternFreeGame.h"
#include "Themes_free/features/SpeedUpRule.h"

#include <set>

namespace casino::western {

constexpr int kThemeId = 10033;
constexpr int kReels = 5;
constexpr int kStack = 4;
constexpr int kSymbolFrames = 36;
constexpr double kFrameFps = 12;
constexpr double kWildPause = 2.6;
constexpr double kScatterPause = 2.9;
constexpr double kScatterLength = 3;
/// The scatters' frames before the duel, also when there are none.
constexpr double kDuelAfter = 3;
constexpr double kEntryDuelDelay = 1.1;
/// A reel starts on one of these plain symbols.
constexpr int kFirstStartKey = 6, kLastStartKey = 10;

/// Five reels of four rows on which every symbol but the scatter rolls in stacks of four, and a duel before the free
/// spins that sets their multiplier.
class ThemeWestern final : public ThemeModel1 {
    /// `randomKey`: "w" and 0 to 10, the symbols that count as a reel's current symbol.
    bool isRandomKey(Symbol key) const { return key == "w" || (key.isNumber() && key.number() < count); }
    Symbol currentSymbol(int reel) const { return colRandomList.valueOr(reel, kFirstStartKey); }

    void init() override {
        up_pic = {"s"};
        big_pic = {};
        on_pic = {"w", 0, 1};
        retain_pic = {"s", "w", 0, 1};
        specials_pic = {"s", "w"};
        flip_pic = {0, 1};
        addStack("w", kStack);
        for (int key : range(0, 10))
            addStack(key, kStack);
        isShowWinNotify = true;
        notifyResIndex = 2;
        frameAnimate = {{"scatter/%d.png", 36},
                        {"wild/%d.png", 36},
                        {"freegameSelect/pkShow/%d.png", 32},
                        {"freegameSelect/line/%d.png", 17}};
        while (colRandomList.size() < kReels)
            colRandomList.push(rng().between(kFirstStartKey, kLastStartKey));
        ThemeModel1::init({.id = kThemeId,
                           .count = 11,
                           .lines = 50,
                           .grid = {kReels, 4, 114, 83},
                           .frameOffset = {45, 36},
                           .specialKeys = {"w", "s"}});
        for (std::string_view sound : {"w2", "w3", "w5", "s0"})
            loadMusic(sound);
        defineStep("free_spins_game", [this](Value& rets) { free_spins_game(rets); });
    }

    void initLayout() override { initLayout_fc(); }
    void setControl(ThemeControl& control) override { setControl_fc(control); }

    // Reel dressing.

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        Owned<ReelCell> cell = ThemeModel1::createCellSprite(dress(key, slot), slot);
        remember(cell->key, slot.col);
        return cell;
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        ThemeModel1::updateCellSprite(cell, dress(key, slot), slot);
        remember(cell.key, slot.col);
    }

    /// Result rows stay as the server sent them; elsewhere wilds keep off reel 1, and scatters off reels 4 and 5 and
    /// to one on each reel of the first screen.
    Symbol dress(Symbol key, const CellSlot& slot) {
        if (slot.isResult()) return key;
        const bool wildBarred = key == "w" && slot.col == 1;
        bool scatterBarred = key == "s" && slot.col >= 4;
        if (key == "s" && slot.initial && !scatterBarred) scatterBarred = !initialPics.insert(slot.col).second;
        return wildBarred || scatterBarred ? currentSymbol(slot.col) : key;
    }

    void remember(Symbol key, int reel) {
        if (isRandomKey(key)) colRandomList[reel] = key;
    }

    // A normal symbol inserted anywhere on a reel continues its running stack.
    Symbol getNormalKey(int reel) override { return currentSymbol(reel); }

    RandomKey checkRandomKey(Symbol key) override { return {key, stacked_pic.contains(key)}; }

    // Animations.

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        addSelfFrameAnimation(addAnimateNode(retCell(pos)),
                              {.pattern = getPic("wild/%d.png"), .count = kSymbolFrames, .fps = kFrameFps});
        nextSpinInterval = kWildPause;
    }

    // In the base game the scatters play only in the duel's own step, so the free-spin step waits its default.
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override {
        if (!inFreeSpins()) return std::nullopt;
        return playScatter(kind, pos, play);
    }

    double playScatter(Symbol kind, CellPos pos, bool play) {
        if (kind != "s" || !play) return 0;
        playMusic(inFreeSpins() ? "s1" : "w5", true);
        nextSpinInterval = kScatterPause;
        addSelfFrameAnimation(addAnimateNode(retCell(pos)),
                              {.pattern = getPic("scatter/%d.png"), .count = kSymbolFrames, .fps = kFrameFps});
        return kScatterLength;
    }

    std::optional<int> getFreespinMultiple() override { return multiple; }

    // The duel.

    void free_spins_game(Value& rets) {
        const Value record = rets.take("free_spins_game");
        double wait = kDuelAfter;
        for (CellPos pos : ctl->specials.s.cells())
            wait = playScatter("s", pos, true);
        after(wait, [this, record] {
            showDuel(record, 0, call([this] { handOn(); }));
            playMusic("s0", false, true);
        });
    }

    void showDuel(const Value& record, int won, Callback<> done) {
        const auto game = create<WesternFreeGame>(*this, record, call([this, done = std::move(done)]() mutable {
            freeGame.reset();
            done.take()();
        }),
                                                  won);
        freeGame = game;
        game->show();
    }

private:
    EntryAnswer onEnterTheme(Value& reply) override {
        const Value pending = reply["theme_fs_data"];
        if (pending["game_id"] && !freeGame) {
            after(kEntryDuelDelay, [this, reply, pending] {
                showDuel(pending, getGameData(*this, pending["game_id"].asInt()),
                         call([this, reply] { ctl->onEnterTheme(reply); }));
            });
            return EntryAnswer::Ignore;
        }
        if (const Value kept = pending["game_multiple"]; kept && kept.asInt() != 1) multiple = kept.asInt();
        return ThemeModel1::onEnterTheme(reply);
    }

    void dealThemeFsCmd(const Value& reply) override {
        const Value given = reply["multiple"];
        multiple = given && given.asInt() != 1 ? std::optional(given.asInt()) : std::nullopt;
        if (freeGame) freeGame->receiveReply();
    }

    std::optional<int> multiple;
    Ref<WesternFreeGame> freeGame;
    std::set<int> initialPics;
    List<Symbol> colRandomList;

    SpeedUpRule speedUp{*this, {.onlyReel = 3, .scattersOn = {1, 2}}};
};

const RegisterTheme<ThemeWestern> registered{kThemeId};

}
