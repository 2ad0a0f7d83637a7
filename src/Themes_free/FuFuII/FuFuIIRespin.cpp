// The dynamite respin: the server's grids are played one by one, neighbouring dynamite merges into blocks, and at the
// end each block bursts into a red envelope. Every step is saved, down to the block being opened.

#include "Controllers/Login/LoginControl.h"
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/FuFuII/ThemeFuFuII.h"
#include "Themes_free/features/CollectQueue.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/WinLabel.h"
#include "UI/common/ShakyNode.h"
#include "Utils/CoinFlight.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Label.h"
#include "engine/widgets/Control.h"

namespace casino::fufu2 {

namespace {

// Respins in a game; the count falls before each grid is played, so the grids show 4, 3, 2, 1 and
// 0 left.
constexpr int kRespins = 5;
constexpr double kStepPause = 8.0 / 3, kEndPause = 1.5;
// The fresh intro must outlast kHeldAt: the held dynamite is put down at 5.8 s and the first
// respin starts at 6.5 s.
constexpr double kFreshIntro = 6.5, kResumedIntro = 2;
constexpr double kMusicAt = 4.5, kLookAt = 5, kHeldAt = 5.8;
constexpr double kStartStagger = 0.1, kFirstStopAfter = 1.5, kStopStagger = 0.3, kStepTime = 0.04;
// Merged pieces are gone at 0.5 + 0.3 = 0.8 s, just before their block appears at 5/6 s, so the
// two never overlap.
constexpr double kVanishAfter = 0.5, kVanishTakes = 0.3, kAppearAfter = 5.0 / 6, kIdleAfter = 0.5;
constexpr double kLandingHidden = 2.0 / 3;
// kLargeNext covers the wait for the envelope and the whole roll: 1 + (18 + 2) * 0.4 = 9 s.
// kSmallNext is just longer than the 2 s explosion.
constexpr double kEnvelopeAfter = 1, kExplodeTakes = 2, kSmallNext = 2.3, kLargeNext = 9;
constexpr double kShakeTime = 0.8, kFinalShake = 1.5, kTotalAfter = 2;
constexpr int kShakeAmplitude = 2;
constexpr double kFlyTime = 0.4, kCountAfter = 0.8, kJackpotNext = 1.8;
constexpr double kPulseLow = 0.59375, kPulseHigh = 0.65625, kPulseTime = 0.5;
// Envelopes and their reels lie below the dynamite, so an exploding block uncovers them; the
// button lies above both.
constexpr int kLandingZ = 11, kBlockZ = 10, kEnvelopeZ = 5, kButtonZ = 30, kReelZ = 5;
constexpr Vec2 kBoardCentre{400, 225}, kPayFrom{400, 105};
constexpr Color kDimmed = Color::grey(75);
// Also the dividing line between prizes: values from here up are paid as multiples of the bet,
// lower ones are jackpots.
constexpr int kNoPrize = -1;

// The name by which a cell's dynamite is found again: column 3, row 2 gives "32". It stays unique
// while rows are below 10.
std::string nodeName(int col, int row) {
    return std::to_string(col * 10 + row);
}

// Animation name from block key and step: key 3, step 2 gives "0302". Step 1 is the appearance, 2
// the idle loop, 3 the vanishing and 4 the explosion.
std::string phase(int key, int step) {
    return fmt::format("{:02d}{:02d}", key, step);
}

}

/// A window of one envelope of a block's size, rolling through random envelopes onto the server's award.
class AutoScaleReel final : public Node {
public:
    static constexpr double kStep = 0.4;
    static constexpr int kRollSteps = 18;

    // `aim` is the prize value the roll must end on; it plays no part in the random envelopes
    // before it.
    AutoScaleReel(ThemeFuFuII& owner, int type, int aim) : sbType(type), aimKey(aim), theme_(owner) {}

    /// Gives the roll's length.
    double toSpin() {
        // The strip grows upwards while baseNode moves down one envelope per step, so each new
        // envelope enters the window from above.
        theme_.playMusic("w_respin_hongbao_spin");
        // The first envelope sits in the window at height 0 and is needed only until the first
        // step has carried it out.
        place(theme_.getHbReelByType(sbType), kStep);
        for (int step = 0; step < kRollSteps; ++step)
            baseNode->run(act::sequence(act::delay(kStep * step), theme_.call([this] {
                // Two steps of life: one to slide in, one to slide out. A shorter life would leave
                // a gap in the window.
                place(theme_.getHbReelByType(sbType), 2 * kStep);
                baseNode->run(act::moveBy(kStep, {0, -symbolSizeH}));
            })));
        baseNode->run(act::sequence(act::delay(kStep * kRollSteps), theme_.call([this] {
            // The award goes to strip height 19, after the opening envelope and 18 rolled ones.
            // The extra envelope above it fills the window's top while the strip dips half an
            // envelope too far and springs back.
            place(aimKey, 0);
            place(theme_.getHbReelByType(sbType), 0);
            baseNode->run(act::sequence(act::moveBy(kStep, {0, -symbolSizeH}),
                                        act::moveBy(kStep / 2, {0, -symbolSizeH / 2}),
                                        act::moveBy(kStep / 2, {0, symbolSizeH / 2}),
                                        theme_.call([this] { theme_.playReelStopMusic(1, {}); })));
        })));
        // The last two steps' worth is the landing: one step down, then half a step each for the
        // dip and the return, 20 * 0.4 = 8 s in all.
        return (kRollSteps + 2) * kStep;
    }

    int sbType, aimKey;
    double symbolSizeW = 0, symbolSizeH = 0;
    Ref<ClipRect> clipLayer;
    Ref<Node> baseNode;

    /// The envelope of this reel's type that shows a value.
    Owned<Node> getSymbolByKey(int value) { return theme_.getHbSymbol(sbType, value); }

private:
    // The order matters: the clip needs the size, the strip hangs in the clip, and the roll places
    // envelopes on the strip. The roll starts by itself on creation.
    void init() override {
        initSymbolSize();
        initClipLayer();
        initBaseNode();
        toSpin();
    }

    void initSymbolSize() {
        const Size size = envelopeSize(sbType);
        symbolSizeW = size.width * kArtScale;
        symbolSizeH = size.height * kArtScale;
    }

    /// Centred on the reel's node.
    void initClipLayer() {
        clipLayer = add<ClipRect>(Rect{-symbolSizeW / 2, -symbolSizeH / 2, symbolSizeW, symbolSizeH});
    }

    void initBaseNode() { baseNode = clipLayer->add<Node>({.name = "baseNode"}); }

    /// At the strip's next height; `life` 0 keeps it.
    void place(int value, double life) {
        // The value only picks the envelope's face; the size always follows sbType, so every
        // envelope fills the window exactly.
        const Ref<Node> envelope = baseNode->addChild(getSymbolByKey(value));
        // count_ rises with every placing and never goes back, which keeps the spacing even
        // although old envelopes are removed.
        envelope->setPosition({0, symbolSizeH * count_++});
        if (life > 0) removeAfter(envelope, life);
    }

    ThemeFuFuII& theme_;
    int count_ = 0;
};

// The start.

void ThemeFuFuII::startDynamiteRespin(Value& rets) {
    if (!rets["win_lines"]) rets.set("win_lines", Value::list());
    // The respin's win joins the spin's own line win here, and total_win is then zeroed, so the
    // sum is paid once, at the end of the respin. A missing respin win counts as 0.
    respinWinCoins = rets["total_win"].asInt64() + replyCoins(rets["respin_all_win"], "respin win").value_or(0);
    rets.set("total_win", 0);
    rets.erase("big_win");
    rets.erase("mega_win");
    // The record shares the result's list of grids, and so loses each as it is played.
    respinData = Value::map({{"collectIndex", 0},
                             {"respinCount", kRespins},
                             {"theme_respin", rets["theme_respin"]},
                             {"item_list", rets["item_list"]},
                             {"win_respin_list", rets["win_respin_list"]},
                             {"cache_respin_list", rets["init_respin_list"]},
                             {"bet", ctl->bet},
                             {"jackpotPool", Value::list()}});
    // Must come before the save: a count left from an earlier game would overwrite the kRespins
    // just put in the record.
    respinCount.reset();
    saveRespinData();
    respinState = RESPIN_STATE::START;
    rets.set("spin_respin_list", true);
}

void ThemeFuFuII::saveRespinData() {
    // Without a running count the record keeps the one it already holds.
    if (respinCount) respinData.set("respinCount", *respinCount);
    LoginControl::getInstance().saveRespinData(themeid, respinData);
}

// The loop.

void ThemeFuFuII::spin_respin_list(Value& rets) {
    // The respin's driver, called for the start, after each landing and at the end. No wait means
    // that the state has arranged its own continuation or has none.
    const std::optional<double> wait = dealRespinState();
    if (!wait) return;
    after(*wait, [this, rets]() mutable {
        // The state is read again after the wait, as it may have changed in the meantime.
        if (respinState == RESPIN_STATE::PLAY) respin(rets);
    });
}

std::optional<double> ThemeFuFuII::dealRespinState() {
    switch (respinState) {
    // The state becomes PLAY before the intro runs, so the first respin follows as soon as the
    // intro's wait is over. The layer must exist before anything is shown on it.
    case RESPIN_STATE::START:
        respinCount = kRespins;
        respinState = RESPIN_STATE::PLAY;
        initRespinLayer();
        return showRespinLayer();
    // The reels have just landed: merge the dynamite, and leave time for it before the next grid.
    case RESPIN_STATE::PLAY: updateDynamite(); return kStepPause;
    case RESPIN_STATE::END:
        after(kEndPause, [this] {
            // The bar is set to 0 here because a full board can end the game with respins left.
            setRespinCount(0);
            ctl->rets.erase("spin_respin_list");
            respinState = RESPIN_STATE::NONE;
            hideRespinLayer();
        });
        break;
    case RESPIN_STATE::RESET: break;
    case RESPIN_STATE::NONE:
        // The key has come without a game, which must not hold the spin up.
        if (ctl->rets.take("spin_respin_list")) handOn();
        break;
    }
    return std::nullopt;
}

// Plays one grid, or ends the game when none is left or every reel is full. After the fifth grid
// lands, one more call finds the list empty and moves to END, which gives that grid's merge its
// full pause.
void ThemeFuFuII::respin(Value& rets) {
    Value grids = rets["theme_respin"];
    // Lists count from 1, so this takes the next grid off the front. The saved record shares the
    // list, and a resume therefore goes on with the grid after this one.
    const Value grid = grids.empty() ? Value() : grids.removeAt(1);
    respinCount = respinCount.value_or(kRespins) - 1;
    // A grid past the last respin still spins the reels, but lands nothing.
    if (grid && *respinCount >= 0) {
        // The grid is recorded before the reels move. The merge reads item_list, while a resume
        // and the collect read cache_respin_list, so both must be the same grid.
        respinData.set("cache_respin_list", grid);
        rets.set("item_list", grid);
        setRespinCount(*respinCount);
        addThemeParticles(*this, rsBar, "partical/particle_respin_3",
                          {.position = rsBar->descendant("Node")->position()});
        playMusic("w_respin_num");
    }
    saveRespinData();
    needSpinList.clear();
    // A reel spins while respinList holds fewer than kRows pieces for it; full reels stay still.
    for (int reel : range(1, kReels))
        if (std::ssize(respinList.valueOr(reel)) < kRows) needSpinList.push(reel);
    if (needSpinList.empty() || !grid) {
        respinState = RESPIN_STATE::END;
        return spin_respin_list(rets);
    }
    respinReel(toMatrix(grid));
}

void ThemeFuFuII::respinReel(const SymbolMatrix& matrix) {
    // Spinning reels are timed by their place in needSpinList, not their reel number, so skipped
    // reels leave no gap. The third one starts at 0.2 s and gets its stops at 1.5 + 0.6 = 2.1 s.
    for (int place : needSpinList.indices()) {
        const int reel = needSpinList[place];
        SymbolList stops;
        for (int row : range(1, kRows)) {
            const Symbol cell = matrix.valueOr(reel).valueOr(row, 0);
            // A 0 in the grid is an empty cell and gets a random picture from 0 to 8; anything
            // else stops as "c", the dynamite.
            stops.push(cell.isNumber() && cell.number() == 0 ? Symbol(rng().between(0, 8)) : Symbol("c"));
        }
        const Ref<ReelColumn> column = spinLayer->spins[reel];
        const Callback<> stopped = call([this, isLast = place == needSpinList.size()] {
            // Only the last reel carries the game on; if each did, one landing would play several
            // grids.
            if (isLast) spin_respin_list(ctl->rets);
        });
        after(
            kStartStagger * (place - 1), [this, column, stopped] { column->spin(kStepTime, inFreeSpins(), stopped); },
            column);
        after(
            kFirstStopAfter + kStopStagger * (place - 1), [column, stops] { column->setRet(stops); }, column);
    }
}

void ThemeFuFuII::setRespinCount(int left) {
    if (!rsBar) return;
    // A count below 0, as after the last grid, shows as 0.
    rsBar->descendant<Label>("conut")->setText(std::to_string(std::max(left, 0)));
    rsBar->descendant("s")->setVisible(left != 1);
}

// The intro.

void ThemeFuFuII::showRespinScenery() {
    switchBGAndFloor("respin");
    loadingBar.setVisible(false);
    frameNode->descendant("rs_line")->setVisible(true);
    // Stops a fade-out still running from an earlier respin, whose final hide would otherwise take
    // the bar away again.
    rsBar->stopAllActions();
    rsBar->setVisible(true);
    rsBar->setCascadeOpacity(true);
    rsBar->setOpacity(0);
    rsBar->run(act::fadeIn(0.3));
}

// Shows the recorded grid as merged blocks and enters each held cell in respinList, which decides
// the reels that still spin. The layer must already exist.
void ThemeFuFuII::putHeldDynamite() {
    BlockGrid held = toBlockGrid(respinData["cache_respin_list"]);
    const List<Block> blocks = getAboutBoomByList(held);
    showBoomByList(blocks);
    for (int col : range(1, kReels))
        for (int row : range(1, kRows))
            if (held[col][row] != 0) respinList[col][row] = held[col][row];
}

// On a resume the reels hold whatever they were built with, so their pictures are replaced:
// dynamite under held cells, random symbols elsewhere.
void ThemeFuFuII::dressResumedReels() {
    const BlockGrid held = toBlockGrid(respinData["cache_respin_list"]);
    for (int col : range(1, kReels))
        for (int row : range(1, kRows))
            if (const Ref<ReelCell> cell = retCell({col, row})) {
                const Symbol key = held[col][row] != 0 ? Symbol("c") : Symbol(rng().between(0, 8));
                cell->sprite->setPicture(getPic(fmt::format("i_{}.png", key.text())));
            }
}

// Gives the time until the first respin. A resume shows everything at once from the record; a
// fresh game plays its intro and reveals the board in steps on timers.
double ThemeFuFuII::showRespinLayer() {
    quor::stopBackgroundMusic();
    if (respinResumeState) {
        putHeldDynamite();
        showRespinScenery();
        // The bar takes the count from the record, because respinCount has just been set to the
        // full number by the START state.
        setRespinCount(respinData["respinCount"].asInt(kRespins));
        showItemsGreyWithOutC();
        dressResumedReels();
        return kResumedIntro;
    }
    addThemeClip(*this, *this, "xiaohai", {.position = onScreen(kBoardCentre), .z = 50});
    playMusic("w_biganimation_effect");
    after(kMusicAt, [this] { playMusic("s6"); });
    after(kLookAt, [this] {
        showItemsGreyWithOutC();
        showRespinScenery();
        setRespinCount(kRespins);
    });
    after(kHeldAt, [this] {
        // Until now only the reels showed the held pieces; from here the layer's dynamite covers
        // them, and the record is saved with the running count.
        respinData.set("cache_respin_list", ctl->rets["init_respin_list"]);
        saveRespinData();
        putHeldDynamite();
    });
    return kFreshIntro;
}

void ThemeFuFuII::showItemsGreyWithOutC() {
    // Held cells are set back to white as well as the others dimmed, so this can be called again
    // on a board that is already dimmed.
    const BlockGrid held = toBlockGrid(respinData["cache_respin_list"]);
    for (int col : range(1, kReels))
        for (int row : range(1, kRows))
            if (const Ref<ReelCell> cell = retCell({col, row}))
                cell->sprite->setColor(held[col][row] != 0 ? Color::white() : kDimmed);
}

// The dynamite.

Vec2 ThemeFuFuII::getBoomPos(const Block& block) const {
    const BlockShape shape = blockShape(block.key).value_or(BlockShape{});
    const Vec2 origin = getCellPos({block.col, block.row});
    const Vec2 corner = getCellPos({block.col + shape.reels - 1, block.row + shape.rows - 1});
    return (origin + corner) / 2;
}

// Reads the blocks back from the layer: a cell's node carries its position in its name and its key
// in its tag. Pieces that are vanishing or exploding have lost their name and are not found.
List<Block> ThemeFuFuII::shownBlocks() const {
    List<Block> shown;
    if (!respinLayer) return shown;
    for (int col : range(1, kReels))
        for (int row : range(1, kRows))
            if (const Ref<Node> node = respinLayer->findChild(nodeName(col, row)))
                if (node->tag() > 0) shown.push({col, row, node->tag()});
    return shown;
}

Ref<Node> ThemeFuFuII::getBoomAniByData(int key, int col, int row) {
    const Block block{col, row, key};
    const Ref<Clip> node = addThemeClip(
        *this, respinLayer, "bianpao_all",
        {.position = getBoomPos(block), .z = kBlockZ + key, .animation = phase(key, 1), .end = ClipEnd::Hold});
    // Name and tag are what every later lookup, comparison and explosion relies on.
    node->setName(nodeName(col, row));
    node->setTag(key);
    // The appearance holds its last frame until the idle loop takes over.
    node->after(kIdleAfter, [node, key] { node->play(phase(key, 2), true); });
    return node;
}

void ThemeFuFuII::showBoomByList(const List<Block>& blocks) {
    for (const Block& block : blocks) {
        const Ref<Node> old = respinLayer->findChild(nodeName(block.col, block.row));
        // The same block is already there; making it anew would replay its appearance.
        if (old && old->tag() == block.key) continue;
        if (old) old->removeFromParent();
        getBoomAniByData(block.key, block.col, block.row);
    }
}

void ThemeFuFuII::hideBoomByList(int col, int row) {
    const Ref<Node> node = respinLayer->findChild(nodeName(col, row));
    if (!node) return;
    // The name is freed at once, so a new block can take this cell while the old piece is still
    // fading. The tag stays, as it picks the vanishing animation.
    node->setName("");
    if (const Ref<Clip> clip = node.as<Clip>()) clip->play(phase(node->tag(), 3));
    removeAfter(node, kVanishTakes);
}

void ThemeFuFuII::addCashRespinBoom(int key, int col, int row) {
    getBoomAniOne(key, col, row);
    playMusic("w_cashrespin_land");
}

// The held single shows once the landing's burst has played over it.
Ref<Node> ThemeFuFuII::getBoomAniOne(int, int col, int row) {
    const Vec2 at = getCellPos({col, row});
    const Ref<Clip> held = addThemeClip(*this, respinLayer, "bianpao_all",
                                        {.position = at, .z = kLandingZ, .animation = "0102", .end = ClipEnd::Loop});
    // Named and tagged while still hidden, so a merge that looks the cell up already finds a
    // single with key 1.
    held->setName(nodeName(col, row));
    held->setTag(1);
    held->setVisible(false);
    held->after(kLandingHidden, [held] { held->setVisible(true); });
    addThemeClip(*this, respinLayer, "bianpao_yige", {.position = at, .z = kLandingZ, .animation = "0101"});
    return held;
}

// Singles that have merged vanish, and their block shows at its origin; blocks that did not change keep their node.
void ThemeFuFuII::updateDynamite() {
    // Merges the landed grid. A block is unchanged if its origin cell already shows the same key;
    // only those origins are spared, so singles swallowed by a larger block go, as does a smaller
    // block at the same origin.
    BlockGrid grid = toBlockGrid(ctl->rets["item_list"]);
    const List<Block> blocks = getAboutBoomByList(grid);
    std::set<std::pair<int, int>> unchanged;
    List<Block> changed;
    for (const Block& block : blocks) {
        const Ref<Node> node = respinLayer->findChild(nodeName(block.col, block.row));
        if (node && node->tag() == block.key)
            unchanged.insert({block.col, block.row});
        else
            changed.push(block);
    }
    after(kVanishAfter, [this, unchanged] {
        for (int col : range(1, kReels))
            for (int row : range(1, kRows))
                if (!unchanged.contains({col, row})) hideBoomByList(col, row);
    });
    if (changed.empty()) return;
    after(kAppearAfter, [this, changed] {
        showBoomByList(changed);
        playMusic("w_respin_dynamite_change");
    });
}

// The collect.

List<Block> ThemeFuFuII::collectOrder() {
    BlockGrid held = toBlockGrid(respinData["cache_respin_list"]);
    List<Block> blocks = getAboutBoomByList(held);
    sortForCollect(blocks);
    return blocks;
}

// The prize is stored at the block's origin cell. An entry without a number gives kNoPrize.
int ThemeFuFuII::prizeAt(const Block& block) const {
    return respinData["win_respin_list"][block.col][block.row].asInt(kNoPrize);
}

void ThemeFuFuII::hideRespinLayer() {
    stopMusic("rb1");
    quor::stopBackgroundMusic();
    const List<Block> blocks = collectOrder();
    const BlockGrid held = toBlockGrid(respinData["cache_respin_list"]);
    for (int col : range(1, kReels))
        for (int row : range(1, kRows))
            if (held[col][row] != 0)
                if (const Ref<ReelCell> cell = retCell({col, row})) cell->sprite->setVisible(false);
    // A resume that only collects can come here without a spin result; its record is then left as
    // it is. Otherwise the grids are emptied, so none can be played again.
    if (ctl->rets) {
        ctl->rets.erase("theme_respin");
        respinData.set("theme_respin", Value::list());
        saveRespinData();
    }
    rsBar->run(act::sequence(act::fadeOut(0.3), act::hide()));
    // collectIndex is the last block opened: 0 starts with block 1, and 4 goes on with block 5.
    openBlock(blocks, respinData["collectIndex"].asInt() + 1);
}

// Opens one block and passes on a callback for the next, so the blocks burst strictly one after
// another.
void ThemeFuFuII::openBlock(List<Block> blocks, int index) {
    if (index > blocks.size()) return finishOpening();
    const Block block = blocks[index];
    // Set here but saved by the opening itself: at once for a small block, on the press for a
    // large one.
    respinData.set("collectIndex", index);
    const Callback<> next = call([this, blocks, index] { openBlock(blocks, index + 1); });
    if (block.key < 4)
        openSmallBlock(block, next);
    else
        openLargeBlock(block, next);
}

void ThemeFuFuII::showEnvelope(const Block& block, int z) {
    // Small blocks use z 6 to 8, below every block's 10 + key, so the envelope waits behind the
    // explosion.
    const Ref<Node> envelope = respinLayer->addChild(getHbSymbol(block.key, prizeAt(block)), z);
    envelope->setPosition(getBoomPos(block));
    envelope->setName("envelope");
}

void ThemeFuFuII::openSmallBlock(const Block& block, Callback<> next) {
    saveRespinData();
    if (const Ref<Clip> node = respinLayer->findChild<Clip>(nodeName(block.col, block.row))) {
        // Without its name the exploding piece no longer counts as a shown block. The envelope
        // appears halfway through its 2 s explosion.
        node->setName("");
        node->play(phase(node->tag(), 4));
        removeAfter(node, kExplodeTakes);
    }
    playMusic("w_respin_dynamite_explode");
    after(kEnvelopeAfter, [this, block] {
        showEnvelope(block, kEnvelopeZ + block.key);
        shakyNode->shaky(kShakeTime, kShakeAmplitude);
    });
    after(kSmallNext, [next] { next(); });
}

// Waits for the player: no timer opens the block, so the chain stands still until the button is
// pressed.
void ThemeFuFuII::openLargeBlock(const Block& block, Callback<> next) {
    Owned<Layout> made = create<Layout>(getPic(fmt::format("hbCsb/btn_{}", block.key)));
    const Ref<Layout> holder = made;
    holder->setPosition(getBoomPos(block));
    holder->setScale(kArtScale);
    respinLayer->addChild(std::move(made), kButtonZ);
    holder->run(act::forever(act::scaleTo(kPulseTime, kPulseHigh), act::scaleTo(kPulseTime, kPulseLow)));
    const Ref<Control> button = holder->descendant<Control>("btn");
    const Size own = envelopeSize(block.key), single = envelopeSize(1);
    // The button is drawn for a single envelope and is stretched to this block's size, so the
    // whole block can be pressed.
    button->setScale(own.width / single.width, own.height / single.height);
    quor::addBtnEvent(button, call([this, block, holder, button, next] {
                          // An invisible holder means the button has been used; a second press
                          // would run the rest of the chain twice.
                          if (!holder->isVisible()) return;
                          button->setTouchEnabled(false);
                          // The block is recorded as opened before its reel rolls. A resume during
                          // the roll therefore shows its envelope straight away.
                          saveRespinData();
                          holder->setVisible(false);
                          playMusic("w_respin_press");
                          playMusic("w_respin_dynamite_explode");
                          if (const Ref<Clip> node = respinLayer->findChild<Clip>(nodeName(block.col, block.row))) {
                              node->setName("");
                              node->play(phase(node->tag(), 4));
                              removeAfter(node, kExplodeTakes);
                          }
                          after(kEnvelopeAfter, [this, block] {
                              shakyNode->shaky(kShakeTime, kShakeAmplitude);
                              Owned<AutoScaleReel> reel = create<AutoScaleReel>(*this, block.key, prizeAt(block));
                              reel->setPosition(getBoomPos(block));
                              reel->setName("envelope");
                              respinLayer->addChild(std::move(reel), kReelZ);
                          });
                          // The respin goes on when a collect has cleared the envelope first.
                          after(kLargeNext, [holder, next] {
                              if (holder) holder->removeFromParent();
                              next();
                          });
                      }));
}

void ThemeFuFuII::finishOpening() {
    shakyNode->shaky(kFinalShake, kShakeAmplitude);
    const Vec2 centre = toLocal(quor::scene()->toWorld(quor::layoutCenter()));
    const Ref<Particles> stars =
        addThemeParticles(*this, *this, "partical/qipan_xingxing", {.position = centre, .z = 50});
    removeAfter(stars, 2);
    addThemeClip(*this, *this, "yanwu", {.position = centre, .z = 51});
    playMusic("w_shakescreen");
    after(kTotalAfter, [this] {
        quor::stopBackgroundMusic();
        // Paying starts at the first block even after a resume, so the envelopes opened earlier
        // are counted too.
        collectAllRespinPrice(collectOrder(), 1, call([this] { showRespinTotal(); }));
    });
}

double ThemeFuFuII::flyJackpotEffects(Vec2 point) {
    Footer& footer = *ctl->footer;
    const Vec2 from = point;
    // The particle flies in the layer's coordinates, so the footer's win label has to be converted
    // into them.
    const Vec2 to = pointIn(*respinLayer, footer, footer.win->position());
    flyParticle(respinLayer,
                {.file = getPic("partical/particle_huoshan_shouji.plist"), .from = from, .to = to, .time = kFlyTime});
    playMusic("w_respin_fly");
    return kFlyTime;
}

// Goes through the blocks in opening order. Bet prizes call the next block at once, so their coins
// fly together; a jackpot holds the chain until its layer has been collected.
void ThemeFuFuII::collectAllRespinPrice(List<Block> blocks, int index, Callback<> done) {
    if (index > blocks.size()) return done();
    const Block block = blocks[index];
    const int prize = prizeAt(block);
    const Vec2 centre = getBoomPos(block);
    const auto countUp = [this](Coins coins) {
        CollectQueue counter(*this);
        counter.coinSum = ctl->footer->win->objString;
        counter.countUp(coins);
        addThemeClip(*this, ctl->footer, "fankui",
                     {.position = pointIn(*ctl->footer, *ctl->footer, ctl->footer->win->position()), .z = 100});
    };
    const Callback<> next = call([this, blocks, index, done] { collectAllRespinPrice(blocks, index + 1, done); });
    if (prize >= kNoPrize) {
        flyJackpotEffects(centre);
        // kNoPrize is raised to 0 and adds nothing. A prize of 3 at a total bet of 1000 gives
        // 3000.
        const Coins coins = roundCoins(static_cast<double>(std::max(prize, 0)) * ctl->getCurTotalBet());
        after(kCountAfter, [countUp, coins] { countUp(coins); });
        return next();
    }
    // Anything below kNoPrize names a jackpot, and the prize itself selects the amount.
    const Coins amount = jackpotAmount(prize);
    showJackpotLayer("jackpot", prize, amount, [this, centre, amount, countUp, next] {
        flyJackpotEffects(centre);
        after(kCountAfter, [countUp, amount] { countUp(amount); });
        // The next block starts 1.8 s after the collect, one second after this amount began to
        // count.
        after(kJackpotNext, [next] { next(); });
        return kCountAfter;
    });
}

void ThemeFuFuII::showRespinTotal() {
    showJackpotLayer("collect", 0, respinWinCoins, [this] { return payRespin(); });
}

// Runs when the total's layer is collected and returns how long the coins fly. In free spins
// nothing flies: the win joins the free spins' total and the respin ends without a wait.
double ThemeFuFuII::payRespin() {
    sendRespinWin();
    const double flight =
        inFreeSpins() ? 0
                      : quor::flyCoinsFrom(quor::scene()->toWorld(onScreen(kPayFrom)), quor::scene(), respinWinCoins);
    if (inFreeSpins()) *ctl->freewin += respinWinCoins;
    after(flight, [this] { endRespin(); });
    return flight;
}

// Undoes what the respin did to the board: colours, layer, count, bar, hidden symbols, background
// and music. Only then is control given back.
void ThemeFuFuII::endRespin() {
    for (const auto& column : spinLayer->spins)
        for (const auto& cell : column->cells)
            cell->sprite->setColor(Color::white());
    if (respinLayer) respinLayer->removeFromParent();
    respinCount.reset();
    frameNode->descendant("rs_line")->setVisible(false);
    rsBar->setVisible(false);
    showAllItem();
    const bool free = inFreeSpins();
    playMusic(free ? "s0" : "s4");
    switchBGAndFloor(free ? "freespin" : "normal");
    loadingBar.setVisible(!free);
    // Only a respin that came from a spin hands on; a resumed one goes straight to its callback.
    if (!respinResumeState) handOn();
    // Taking the callback out empties it, so it cannot be run a second time.
    respinCallback.take()();
}

// The resume.

void ThemeFuFuII::restoreBet() {
    preData = respinData["jackpotPool"];
    // Prizes are multiplied by the current bet, so the saved one has to be back before any is
    // counted. A bet that is not unlocked leaves the current one.
    if (const int saved = respinData["bet"].asInt(); ctl->unlockBets.has(saved)) ctl->changeBet(saved);
}

// Puts the record's remaining grids back into the spin result, where respin() looks for them, and
// enters the loop at START.
void ThemeFuFuII::resumeRespinGame() {
    hideShownTip();
    restoreBet();
    ctl->rets.set("theme_respin", respinData["theme_respin"]).set("item_list", respinData["item_list"]);
    const int savedCount = respinData["respinCount"].asInt(kRespins);
    respinState = RESPIN_STATE::START;
    spin_respin_list(ctl->rets);
    // Must follow the call above, which sets the count to kRespins. The first respin comes only
    // after the intro's wait, so it already counts from the saved number: 3 becomes 2.
    respinCount = savedCount;
    setRespinCount(savedCount);
}

// Resumes a respin whose grids are done. It either pays the win at once or rebuilds the board and
// goes on opening.
void ThemeFuFuII::directCollectRespinResumeCoins() {
    hideShownTip();
    int prizes = 0;
    const Value& grid = respinData["win_respin_list"];
    // Counts the blocks that carry a prize. Jackpots are below kNoPrize and count as well, hence
    // the test for inequality.
    for (int col : range(1, grid.size()))
        for (int row : range(1, grid[col].size()))
            prizes += grid[col][row].asInt(kNoPrize) != kNoPrize ? 1 : 0;
    const bool complete = respinData["bet"] && respinData["cache_respin_list"] && respinData.has("collectIndex") &&
                          respinData["win_respin_list"];
    const int opened = respinData["collectIndex"].asInt();
    // With a record too incomplete to rebuild the board, or every prize already opened, there is
    // nothing left to show. With 6 prizes and 4 opened, the opening goes on.
    if (!complete || opened >= prizes) {
        User::getInstance().addCoins(respinWinCoins);
        sendRespinWin();
        respinCallback.take()();
        return;
    }
    switchBGAndFloor("respin");
    loadingBar.setVisible(false);
    frameNode->descendant("rs_line")->setVisible(true);
    // Has to come before the dynamite and the envelopes, which are all added to this layer.
    initRespinLayer();
    restoreBet();
    showItemsGreyWithOutC();
    putHeldDynamite();
    dressResumedReels();
    const List<Block> blocks = collectOrder();
    // Blocks opened before show their envelope in place of their dynamite, without explosion or
    // roll. The smaller of the two counts keeps the index inside the list.
    for (int index = 1; index <= std::min(opened, blocks.size()); ++index) {
        const Block& block = blocks[index];
        showEnvelope(block, kEnvelopeZ + block.key);
        if (const Ref<Node> node = respinLayer->findChild(nodeName(block.col, block.row))) node->removeFromParent();
    }
    // Joins the normal ending, which opens the blocks after collectIndex and then pays.
    hideRespinLayer();
}

}
