/*
 * Runs a slot with a mystery symbol, jar pools and wilds that are held through free spins. While
 * the reels roll, each run of "c" cells is drawn as one random symbol remembered per reel; at the
 * stop the server's symbol is written over them in the results before the model reads these. The
 * walking feature tells when a free-spin series starts and ends, and the jar art and two symbol
 * pictures are switched along with it.
 */
#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel3.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/JarPools.h"
#include "Utils/Stage.h"
#include "core/Random.h"
#include "core/Runtime.h"

namespace casino::du_zovo {

constexpr int kThemeId = 30018;

/// Twelve jars under four pools; the record names them in full, and the won pool glows quickly.
const JarLook kJars = twelveJarLook();

/// The mystery symbol "c" shows one random symbol for each run of its cells on a reel, and lands as the server's.
class ThemeDuZovo final : public ThemeModel3 {
    static constexpr double kBoardY = 93;
    /// Of what a mystery run shows: 0 to 9, then the wild.
    static inline const List<double> kMysteryWeights{3, 4, 5, 10, 10, 20, 20, 20, 20, 20, 1};

    void init() override {
        isShowWinNotify = isShowSlowWinEffect = true;
        notifyResIndex = 1;
        roundLightIndex = 2;
        up_pic = {"s"};
        big_pic = {"w"};
        flip_pic = {};
        boardPos = Vec2{115.2, kBoardY + quor::winFixY()};
        theme_musics_add = {"w2", "w3", "w4", "w6", "w9", "j1"};
        frameAnimate = {{"wild/%d.png", 36},
                        {"scatter/%d.png", 36},
                        {"jar_blink/%d.png", 21},
                        {"jar_break/%d.png", 60},
                        {"jar_close/%d.png", 49},
                        {"jackpot_game/jar_coins_fly/%d.png", 28},
                        {"jackpot_game/jar_effect/%d.png", 24},
                        {"jackpot_game/jar_click/%d.png", 33}};
        ThemeModel3::init({.id = kThemeId,
                           .count = 10,
                           .lines = 50,
                           .grid = {5, 3, 114, 83},
                           .frameOffset = {49, 36},
                           .specialKeys = {"w", "s"}});
        // The mystery symbol is not among the special keys, so it is given a picture here, after
        // the init because it reads pics.
        specialPics["c"] = pics[0];
        walking.seriesStarts = call([this] {
            jar.enterFreeSpinArt();
            // Symbols 2 and 3 have pictures of their own for free spins; clearing frees at the end
            // of the series drops them.
            for (int key : {2, 3})
                frees[key] = getPic(fmt::format("i_{}_f.png", key));
        });
        walking.seriesEnds = call([this] {
            jar.outFreeSpinArt();
            frees.clear();
        });
    }

    void setControl(ThemeControl& control) override {
        ThemeModel3::setControl(control);
        jar.initFrameNodeSelf();
    }

    void onSpinStart() override {
        // Forgets the last spin's runs, so that new ones are drawn with the weights that hold now,
        // in or out of free spins.
        colCRandomKey.clear();
        ThemeModel3::onSpinStart();
    }

    void onSpinStop(Value& rets) override {
        // The reels land on what the mystery cells become, and every later step sees it.
        if (const Value symbol = rets["change_to_symbol"]) {
            const Value columns = rets["item_list"];
            for (int reel : range(1, columns.size())) {
                Value column = columns[reel];
                // Setting a place in column has to reach the list inside rets, since nothing is
                // written back afterwards. Without a change_to_symbol the cells stay "c".
                for (int place : range(1, column.size()))
                    if (column[place] == Value("c")) column.set(place, symbol);
            }
        }
        ThemeModel3::onSpinStop(rets);
    }

    static List<double> getNormalSymbols() { return kMysteryWeights; }
    /// No wild in free spins.
    static List<double> getFreeSymbols() {
        List<double> weights = kMysteryWeights;
        // Lists count from 1, so the size is the index of the last entry, the wild.
        weights[weights.size()] = 0;
        return weights;
    }

    /// A mystery cell that still shows shares its reel's run symbol.
    Symbol runSymbol(int reel) {
        if (const auto found = colCRandomKey.find(reel); found != colCRandomKey.end()) return found->second;
        const List<double> weights = inFreeSpins() ? getFreeSymbols() : getNormalSymbols();
        const int drawn = rng().weighted(weights);
        const Symbol key = drawn == weights.size() ? Symbol("w") : Symbol(drawn - 1);
        colCRandomKey[reel] = key;
        return key;
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        if (key == "c")
            key = runSymbol(slot.col);
        else
            colCRandomKey.erase(slot.col);
        ThemeModel3::updateCellSprite(cell, key, slot);
    }

    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override {
        if (key == "c") key = runSymbol(slot.col);
        return ThemeModel3::createCellSprite(key, slot);
    }

    // Symbols 0 and 1 and the wild get no notify.
    bool checkIsPlayNotify(CellPos pos) override {
        const Symbol key = retSymbol(pos);
        return key != Symbol(0) && key != Symbol(1) && key != "w";
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        // Held wilds belong to the walking feature; the model animates a wild only when that
        // feature declines it.
        if (walking.runHeldWild(pos, show)) return;
        ThemeModel3::runWildAction(pos, show);
    }

    std::map<int, Symbol> colCRandomKey;
    FillerFilter firstScreen{*this, {{.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
    JarPools jar{*this, {.game = kJars}};
    WalkingWilds walking{*this, {}};
};

const RegisterTheme<ThemeDuZovo> registered{kThemeId};

}
