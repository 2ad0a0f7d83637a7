#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelColumn.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel2.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "core/Random.h"

#include <fmt/core.h>

#include <deque>

namespace casino::queen_sheba {

constexpr int kThemeId = 10086;
constexpr int kSymbolFrames = 36;
/// A block is three cells of each of the middle reels; the middle one draws it.
constexpr int kBlockHeight = 3, kBlockReel = 3, kRaisedZ = 2;
/// One filler in eleven starts a block of its own on the middle reel.
constexpr int kRandomBlockDraws = 11;
constexpr double kFreeSpinCD = 2, kSpinCD = 0.6;

const SymbolList kBlockKeys{0, 1, 2, 3, 4, "w"};

Symbol blockOf(Symbol key) {
    return fmt::format("{}_r", key.text());
}

Symbol partOf(Symbol key, int part) {
    return fmt::format("{}_r_{}", key.text(), part);
}

bool isMiddleReel(int reel) {
    return reel >= 2 && reel <= 4;
}

/// A block of the result.
struct RectAction {
    Symbol key;
    std::vector<int> list;
    /// 0 or 4 when the centre lies outside the window.
    int centerRow = 2;
    bool isPlayEffect = false;
};

/// In free spins the three middle reels spin and stop as one, and giant blocks of a symbol pass through them, drawn by
/// the middle reel over its neighbours. A win that touches a block plays one effect over all of it.
class ThemeQueenSheba final : public ThemeModel2 {
    void init() override {
        up_pic = retain_pic = {"s"};
        big_pic = {"w"};
        reelBufferRows = 0;
        isShowWinNotify = isShowSlowWinEffect = true;
        notifyResIndex = 1;
        roundLightIndex = 2;
        framed = copiesInColumn = true;
        frameAnimate = {{"wild/%d.png", kSymbolFrames},
                        {"scatter/%d.png", kSymbolFrames},
                        {"action_4x4/%d.png", kSymbolFrames},
                        {"wild_rect/%d.png", kSymbolFrames}};
        for (Symbol key : kBlockKeys)
            addBar(blockOf(key), {1.0 / 6, 1.0 / 2, 5.0 / 6});
        ThemeModel2::init({.id = kThemeId,
                           .count = 10,
                           .lines = 30,
                           .grid = {5, 3, 114, 110},
                           .frameOffset = {1, 105},
                           .specialKeys = {"w", "s"}});
        duration = 0.05;
    }

    void initPics() override {
        ThemeModel2::initPics();
        for (Symbol key : kBlockKeys)
            specialPics[blockOf(key)] = getPic(fmt::format("i_{}.png", blockOf(key).text()));
    }

    // Drawing.

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        if (key == "c") {
            key = cRun(slot.col);
        } else {
            colCRandomKey.erase(slot.col);
        }
        if (slot.col == kBlockReel && slot.isResult() && inFreeSpins() && rectList.contains(slot.index))
            key = rectList.at(slot.index);
        ThemeModel2::updateCellSprite(cell, key, slot);
        ++colUpdateList[slot.col];
    }

    /// The symbol of the current run of "c" cells on a reel, drawn at its first cell.
    Symbol cRun(int reel) {
        const auto found = colCRandomKey.find(reel);
        if (found != colCRandomKey.end()) return found->second;
        return colCRandomKey[reel] = inFreeSpins() ? getFreeSymbols(reel) : getNormalSymbols(reel);
    }

    /// Each reel's two heavy symbols count twice, and its wilds by their own weight.
    static Symbol getNormalSymbols(int reel) {
        static const int wildWeights[] = {6, 10, 7, 10, 8};
        SymbolList pool;
        for (int symbol : range(0, 9)) {
            const bool heavy = symbol == reel - 1 || symbol == reel + 4;
            for (int copy = 0; copy < (heavy ? 20 : 10); ++copy)
                pool.push(symbol);
        }
        for (int copy = 0; copy < wildWeights[reel - 1]; ++copy)
            pool.push("w");
        return rng().pick(pool);
    }

    static Symbol getFreeSymbols(int) { return rng().pick(SymbolList{0, 1, 2, 3, 4, "w"}); }

    // The spin.

    void onSpinStart() override {
        ctl->setSpinCD(inFreeSpins() ? kFreeSpinCD : kSpinCD);
        ThemeModel2::onSpinStart();
        colCRandomKey.clear();
        colKeyCacheTemp.clear();
        colKeyCache.clear();
        cacheCnt1 = cacheCnt2 = 0;
        objUpdateCnt.reset();
        colUpdateList.clear();
    }

    std::optional<double> getSpinDelay(int reel) override {
        if (!inFreeSpins()) return std::nullopt;
        static const double delays[] = {0.2, 0, 0, 0, 0.4};
        return delays[reel - 1];
    }

    std::optional<double> getReelStopDelay(int reel, bool speedUp, bool fastStopped) override {
        if (!inFreeSpins()) return ThemeModel2::getReelStopDelay(reel, speedUp, fastStopped);
        if (reel == 1) return 1.5;
        return reel == col ? 0.3 : 0;
    }

    Symbol getAppointedKey(int reel) override {
        if (!inFreeSpins() || !isMiddleReel(reel)) return {};
        if (reel != kBlockReel) return nextRectKey ? getNormalKey(reel) : Symbol();
        if (nextRectKey) {
            const Symbol part = partOf(*nextRectKey, nextRectPos++);
            if (nextRectPos > kBlockHeight) nextRectKey.reset();
            return part;
        }
        if (!colKeyCache.empty()) {
            const Symbol front = colKeyCache.front();
            colKeyCache.pop_front();
            return front;
        }
        return generateTheKey();
    }

    /// Now and then the first part of a block of the middle reel's own, whose other parts follow.
    Symbol generateTheKey() {
        if (rng().between(0, kRandomBlockDraws - 1) != 1) return {};
        nextRectKey = kBlockKeys[rng().between(1, kBlockKeys.size())];
        nextRectPos = 2;
        return partOf(*nextRectKey, 1);
    }

    // The middle reels stop together, once the middle one has fed what must pass below the window.
    bool checkColEnterStop(const SymbolList& result, int reel) override {
        if (!ThemeModel2::checkColEnterStop(result, reel)) return false;
        if (!inFreeSpins() || !isMiddleReel(reel)) return true;
        if (!objUpdateCnt) {
            if (nextRectKey) {
                for (int part = nextRectPos; part <= kBlockHeight; ++part)
                    colKeyCache.push_back(partOf(*nextRectKey, part));
                nextRectKey.reset();
            } else {
                colKeyCache.push_back(getNormalKey(kBlockReel));
            }
            colKeyCache.push_back(getNormalKey(kBlockReel));
            colKeyCache.insert(colKeyCache.end(), colKeyCacheTemp.begin(), colKeyCacheTemp.end());
            objUpdateCnt = colUpdateList[kBlockReel] + static_cast<int>(colKeyCache.size()) - cacheCnt2;
        }
        return colUpdateList[reel] >= *objUpdateCnt;
    }

    // The result.

    void onSpinStop(Value& rets) override {
        ThemeModel2::onSpinStop(rets);
        stopOrder = inFreeSpins() ? List<int>{2, 3, 4, 1, 5} : List<int>{1, 2, 3, 4, 5};
        rectList.clear();
        rectActionList.clear();
        const Value rows = rets["row_rect_list"];
        if (inFreeSpins() && rows.size() == kBlockHeight) readBlocks(rows);
    }

    static std::optional<Symbol> blockKey(const Value& entry) {
        if (!entry || entry == Value(-1)) return std::nullopt;
        return Symbol::fromValue(entry);
    }

    void readBlocks(const Value& rows) {
        const std::optional<Symbol> e1 = blockKey(rows[1]), e2 = blockKey(rows[2]), e3 = blockKey(rows[3]);
        bool filled = false;
        if (e1) {
            const Symbol a = *e1;
            const int p = kBlockHeight - (e2 == a) - (e3 == a);
            RectAction block{.key = a, .centerRow = 3 - p};
            for (int r = 1; r <= 4 - p; ++r) {
                rectList[r] = partOf(a, p + r - 1);
                block.list.push_back(r);
            }
            for (int part = 1; part < p; ++part)
                colKeyCacheTemp.push_back(partOf(a, part));
            cacheCnt1 = p - 1;
            filled = p == 1;
            rectActionList.push_back(block);
        }
        if (!filled && e3) {
            const Symbol b = *e3;
            const int q = 1 + (e2 == b) + (e1 == b);
            if (q < kBlockHeight) {
                RectAction block{.key = b, .centerRow = q == 1 ? 4 : 3};
                for (int r = 4 - q; r <= kBlockHeight; ++r) {
                    rectList[r] = partOf(b, r - (3 - q));
                    block.list.push_back(r);
                }
                for (int part = q + 1; part <= kBlockHeight; ++part)
                    colKeyCacheTemp.push_back(partOf(b, part));
                cacheCnt2 = kBlockHeight - q;
                rectActionList.push_back(block);
            }
        }
    }

    // Wins.

    RectAction* blockAt(CellPos pos) {
        if (!isMiddleReel(pos.col)) return nullptr;
        for (RectAction& block : rectActionList)
            if (std::ranges::find(block.list, pos.row) != block.list.end()) return &block;
        return nullptr;
    }

    bool checkIsRectPos(CellPos pos) { return blockAt(pos) != nullptr; }

    /// A covered cell has no animation of its own; the first of a block plays the block's effect.
    void checkPlayRectEffect(CellPos pos, bool looping) {
        RectAction* block = blockAt(pos);
        if (!block || block->isPlayEffect) return;
        block->isPlayEffect = true;
        playRectEffect(block->centerRow, block->key, looping);
    }

    double playRectEffect(int centerRow, Symbol key, bool looping) {
        const bool wild = key == "w";
        playMusic(wild ? "w1" : "w2", true);
        return addFrameAnimation(animateNode(), {.pattern = getPic(wild ? "wild_rect/%d.png" : "action_4x4/%d.png"),
                                                 .count = kSymbolFrames,
                                                 .position = getCellPos({kBlockReel, centerRow}),
                                                 .end = looping ? FrameEnd::Loop : FrameEnd::Remove})
            .duration;
    }

    ItemAnimation getItemAnimate(Symbol, CellPos pos, const WinShow& show) override {
        if (inFreeSpins() && show.stage == WinStage::Skip) return {};
        if (checkIsRectPos(pos)) {
            checkPlayRectEffect(pos, show.stage == WinStage::Forever);
            return {};
        }
        return show.cycling ? getSingleItemAnimate() : getItemAnimate_4(0);
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        Theme::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        if (inFreeSpins() && checkIsRectPos(pos)) return checkPlayRectEffect(pos, show.stage == WinStage::Forever);
        addFrameAnimation(animateNode(), {.pattern = getPic("wild/%d.png"),
                                          .count = kSymbolFrames,
                                          .position = getCellPos(pos),
                                          .end = show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove});
    }

    bool checkIsPlayNotify(CellPos pos) override {
        static const SymbolSet spared{0, 1, 2, 3, 4, "0_r", "1_r", "2_r", "3_r", "4_r", "w", "w_r"};
        if (checkIsRectPos(pos) || spared.contains(retCell(pos)->key)) return false;
        return ThemeModel2::checkIsPlayNotify(pos);
    }

    // Free spins.

    void enterFreeSpin() override {
        if (!isEnteredFree) {
            isEnteredFree = true;
            spinLayer->spins[kBlockReel]->setZOrder(kRaisedZ);
        }
        ThemeModel2::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        isEnteredFree = false;
        spinLayer->spins[kBlockReel]->setZOrder(0);
        ThemeModel2::hideFreeSpinNode();
    }

    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {1, 5}},
                         {.keys = {"s"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};

    /// By reel: the symbol of its current run of "c" cells, and the cells redrawn since the spin started.
    std::map<int, Symbol> colCRandomKey;
    std::map<int, int> colUpdateList;
    /// The middle reel's parts that must pass by, below the window and then above it, and its whole queue once it
    /// is to stop.
    std::deque<Symbol> colKeyCacheTemp, colKeyCache;
    int cacheCnt1 = 0, cacheCnt2 = 0;
    std::optional<int> objUpdateCnt;
    /// A block of the middle reel's own, under way, and its next part.
    std::optional<Symbol> nextRectKey;
    int nextRectPos = 1;
    /// The middle reel's part keys by row, and the blocks, of the latest result.
    std::map<int, Symbol> rectList;
    std::vector<RectAction> rectActionList;
    bool isEnteredFree = false;
};

const RegisterTheme<ThemeQueenSheba> registered{kThemeId};

}
