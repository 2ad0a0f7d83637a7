/*
 * Sets up the slot machine and joins its parts: the base reels, the respin board, the free spin
 * series and the top bar. A result goes through onSpinStop(), where dealRetData() notes the long
 * wilds and the cash symbols to announce; onReelStop(), the start effects and the win display then
 * work from those notes. changeSpinLayer() moves between the modes and decides which layer, grid
 * and art scale are in use. Cells pass through finishCell(), which settles their amount and
 * brightness.
 */
#include "Themes_free/VaviZivaze/ThemeVaviZivaze.h"
#include "Model/Numbers.h"

#include "Themes_free/features/CashMachine.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Nodes.h"

#include <algorithm>

namespace casino::vavi_zivaze {

namespace {

constexpr int kThemeId = 40074;
// Columns come first, then rows.
constexpr Grid kBaseGrid{3, 5, 165, 63}, kRespinGrid{3, 3, 151, 83};
constexpr double kBaseArtScale = 0.3125, kRespinArtScale = 0.2875;
constexpr Vec2 kReelsDrop{0, 40}, kRespinLift{0, 11};
/// The respin board lies under the base reels, which fade to show it.
constexpr int kRespinLayerZ = -3;
constexpr double kFadeTime = 0.3;
// One tag for both fades, so that changeSpinLayer() can stop whichever is still running.
constexpr int kFadeTag = 1;
constexpr int kCellEffectZ = 5;
constexpr double kStartEffectTime = 2;

// Paths of the clip textures, which init() hands over in specialPicFileList.
std::vector<std::string> clipTextures() {
    std::vector<std::string> files;
    for (const char* name : {"respin_start1/cash_respin_1",
                             "respin_start2/cash_respin_2",
                             "jiesuankuang/Jackpot_shouji_kuang",
                             "jiesuan/jiesuan",
                             "notify/tishi_bu",
                             "jackpot_special/dengdengdengdeng",
                             "jackpot_normal/dengdengdengdeng_2",
                             "jackpot/baoxianxiang",
                             "jackpot_tiao_guang/jackpot_tiao_guang",
                             "jackpot_notify/21/hong_tishi",
                             "jackpot_notify/22/lan_tishi",
                             "jackpot_notify/23/jin_tishi",
                             "jackpot_notify/j/lv_tishi",
                             "symbol/1-4",
                             "s1/s1",
                             "wild/wild_2ani",
                             "wild_long/dawild",
                             "wild_long/dawild2",
                             "wild_convert/wild_chuxian",
                             "freespin_bar/freespin_banshanguang_1",
                             "house/fangzi",
                             "house_notify/fangzi_tishi",
                             "house_jump/fangzi_DDH",
                             "plane/feiji",
                             "plane_notify/feiji_tishi",
                             "plane_fly/dadonghua_feiji",
                             "ship/chuan",
                             "ship_notify/chuan_tishi",
                             "ship_wild/chuan_DDH",
                             "car/che",
                             "car_notify/che_tishi",
                             "car_drive/dadonghua_cheche"})
        files.push_back(fmt::format("spine/{}.png", name));
    return files;
}

/// The animation of "spine/jackpot" for a value or a jackpot symbol.
std::string_view safeColor(const CashWorth& worth) {
    if (!worth.tier) return "lv";
    return worth.tier == JackpotTier::Mini ? "hong" : worth.tier == JackpotTier::Minor ? "lan" : "jin";
}

const RegisterTheme<ThemeVaviZivaze> registered{kThemeId};

}

void ThemeVaviZivaze::init() {
    up_pic = {kValue, 21, 22, 23, 25, 26, 27, 28};
    big_pic = {"w", "w2"};
    // Three entries for the three cells that a long wild takes on a strip. updateCellSprite()
    // numbers the parts by this bar's length.
    addBar(kLongWild, {0.21, 0.5, 0.79});
    featurelines = 91;
    cellSpriteScale = kBaseArtScale;
    reelStopDur = 0.04;
    showsFastSpeed = true;
    bgm = {"s_respin", "s9", "s6", "s7", "s8"};
    baseMusic = "s4";
    theme_musics_add = {"w_car_appear",
                        "w_cashrespin_boat_effect",
                        "w_plane_wildappear",
                        "w_lightlink",
                        "w_respin_reset",
                        "w_cashrespin_house_effect",
                        "s_respin",
                        "grandButton",
                        "w_cashrespin_plane_effect",
                        "w_cashrespin_effect",
                        "w_boat_cross",
                        "s9",
                        "w_plane_fly",
                        "s8",
                        "s10",
                        "w_cashrespin_car_effect",
                        "s4",
                        "w_respin_num",
                        "w_house_fly",
                        "w_house_duang",
                        "w_cashrespin_anticipate",
                        "s3_2"};
    specialPicFileList = clipTextures();
    ThemeModel7::init(
        {.id = kThemeId,
         .count = 6,
         .lines = 9,
         .grid = kBaseGrid,
         .frameOffset = {49, 36},
         .specialKeys = {"w", kValue, "w2", kLongWild, 21, 22, 23, 25, 26, 27, 28},
         .lineTable =
             {{2, 2, 2}, {1, 1, 1}, {3, 3, 3}, {1, 2, 3}, {3, 2, 1}, {2, 1, 2}, {2, 3, 2}, {1, 2, 1}, {3, 2, 3}},
         .paytablePages = 4});
    openNewScatterEffect();
    topBar.lock.minBet = Bet::of(1);

    // Each of the two steps erases its own key from the result as it begins, so the key does not
    // ask for it again.
    defineStep("theme_deal_show", [this](Value& rets) { theme_deal_show(rets); });
    defineStep("theme_deal_delay_after_win", [this](Value& rets) {
        rets.erase("theme_deal_delay_after_win");
        series.afterWin();
    });
}

void ThemeVaviZivaze::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    originSpinLayer = spinLayer;
    originSpinLayer->setName("normal");
    initFrameNodeSelf();
    // The pictures of the lines lie just under the effects, and the frame just over them.
    symbolLines_ =
        addScreenLayout(*this, spinLayer, "theme_frame/paytables", SpinLayer::kEffectsZ - 1)->child("lines_bg");
    frameNode = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ + 1);
    // Needs symbolLines_, whose children it hides.
    clearAnimate();

    topBar.initTopBar();
    tip.attach(topBar.node->findDescendant("clickArea"));
    // No tip while the respin game is open or free spins are being played.
    tip.isAllowed = call([this] { return !game.isOpen() && !inFreeSpins(); });
    tip.show();
}

void ThemeVaviZivaze::initFrameNodeSelf() {
    spinLayer->setPosition(spinLayer->position() - kReelsDrop);
    const Ref<Layout> floor = addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    // The floor's layout holds the art for both boards, and mode_ picks the one to show.
    // changeSpinLayer() therefore sets mode_ before any layer is built.
    floor->child("Node_3x3")->setVisible(mode_ == ReelMode::Respin);
    floor->child("Node_3x2")->setVisible(mode_ != ReelMode::Respin);
}

void ThemeVaviZivaze::adjustTheme(Value& reply) {
    // A reply without a minimum bet counts as 1.
    topBar.lock.minBet = Bet::of(reply["min_bet"].asDouble(1));
    ThemeModel7::adjustTheme(reply);
}

/// The board is always the server's; the saved record adds the respins that were still to come.
bool ThemeVaviZivaze::prepareResumedRespin(const Value& reply) {
    series.noteNextSeries(reply);
    // Free spins in the reply while the record has no respins left: the game had got as far as a
    // series within its collect.
    const bool wasInFreeSpins = reply["free_spins"] && respinData["theme_respin"].empty();
    if (wasInFreeSpins) ctl->footer->setWinCoins(0, respinWinCoins);
    if (!reply["respin_result"]) return false;

    // Respin::playIntro() looks at this win when it resumes the board.
    if (wasInFreeSpins) ctl->freewin = respinWinCoins;
    respinData.set("item_list", reply["respin_result"]);
    if (!respinData["theme_respin"]) respinData.set("theme_respin", Value::list());
    // The saved bet goes first, then the reply's bet, then its default.
    if (!respinData["bet"])
        respinData.set("bet", ctl->getBetIndex(Bet::of(reply["bet"].asDouble(reply["default_bet"].asDouble()))));
    return true;
}

void ThemeVaviZivaze::playMusic(std::string_view name, bool once, bool loop) {
    // The name "s0" stands for whatever music the current series plays; other names pass through
    // unchanged.
    ThemeModel7::playMusic(name == "s0" ? series.music() : name, once, loop);
}

// Does nothing if the mode is already the one asked for. mode_ changes at once, because the
// strips, the floor and the brightness of cells are all chosen by it, while the old layer's
// effects are cleared before spinLayer moves on.
void ThemeVaviZivaze::changeSpinLayer(ReelMode mode) {
    if (std::exchange(mode_, mode) == mode) return;
    clearAnimate();
    showAllItem();
    ctl->stopCaches.clear();
    // A fade-out left running would end by hiding the base reels after they had come back.
    originSpinLayer->stopActionsByTag(kFadeTag);
    // Lets the fade reach everything on the layer, not just the layer itself.
    quor::setEnableRecursiveCascading(*originSpinLayer, true);
    mode == ReelMode::Respin ? showRespinReels() : showBaseReels();
    topBar.changeMode(mode);
    // The respin board spans other columns than the base reels: the widgets beside them look again once it stands.
    if (sidesStand()) after(0, [this] { placeSideWidgets(*this); });
}

void ThemeVaviZivaze::showRespinReels() {
    setGrid(kRespinGrid);
    cellSpriteScale = kRespinArtScale;
    // The board outlives the free spins played within the collect; coming back from them shows the
    // same board again. It is built anew only after Respin::close() has dropped it.
    if (!respinSpinLayer) {
        ctl->resetCurrentReels();
        respinSpinLayer = shakyNode->add<SpinLayer>(
            {.position = boardPosition() + kRespinLift, .z = kRespinLayerZ, .name = "respin"}, *this);
        initFrameNodeSelf();
    }
    spinLayer = respinSpinLayer;
    spinLayer->setVisible(true);
    // The board is already visible underneath, so the base reels can fade away without a gap.
    originSpinLayer->run(act::sequence(act::fadeOut(kFadeTime), act::hide()), kFadeTag);
}

// Serves both the normal and the free spin mode, and the flag given to resetCurrentReels() tells
// them apart. respinSpinLayer must still exist, as the callback that hides it is made on it.
void ThemeVaviZivaze::showBaseReels() {
    setGrid(kBaseGrid);
    cellSpriteScale = kBaseArtScale;
    spinLayer = originSpinLayer;
    if (mode_ == ReelMode::Normal) series.removeBackground();
    ctl->resetCurrentReels(mode_ == ReelMode::FreeSpin);
    const Callback<> hideBoard = respinSpinLayer->call([this] { respinSpinLayer->setVisible(false); });
    // The board is hidden last, so that it stays behind the reels until they are opaque.
    spinLayer->run(act::sequence(act::show(), act::fadeIn(kFadeTime), hideBoard), kFadeTag);
}

// Outside the respin mode this gives no strips of its own.
std::optional<SymbolMatrix> ThemeVaviZivaze::getMainReel() {
    return mode_ == ReelMode::Respin ? std::optional(respinReels()) : std::nullopt;
}

// A reel may not begin to stop while the next key on its strip is a long wild. After the strip's
// last key the look ahead wraps round to its first.
bool ThemeVaviZivaze::checkColEnterStop(const SymbolList& result, int reel) {
    const SymbolList& strip = ctl->currentReels[reel];
    const Symbol next = strip[wrapIndex(ctl->currentReelsIndex[reel] + 1, strip.size())];
    return next != kLongWild && ThemeModel7::checkColEnterStop(result, reel);
}

/// A long wild that began just before the result would reach into it.
void ThemeVaviZivaze::adjustStopColKeyCache(int reel, int leadIn, const SymbolList& result) {
    ThemeModel7::adjustStopColKeyCache(reel, leadIn, result);
    std::ranges::replace(ctl->stopCaches[reel], Symbol(kLongWild), Symbol(kBlank));
}

// The offset follows the art scale, so the amount keeps its place on the picture: about 28.9 down
// on the base reels and 26.6 on the respin board.
CashStyle ThemeVaviZivaze::cashStyle() const {
    return {.font = "lvse.fnt", .labelScale = cellSpriteScale, .labelOffset = {0, -92.5 * cellSpriteScale}};
}

// Keys 9 to 18 share one picture, since their multiple is above 0. Jackpot and feature symbols
// have a worth too, but keep their own pictures.
Symbol ThemeVaviZivaze::pictureKey(Symbol key) const {
    const std::optional<CashWorth> worth = cash.find(key);
    return worth && worth->multiple > 0 ? kValue : key;
}

Owned<ReelCell> ThemeVaviZivaze::createCellSprite(Symbol key, const CellSlot& slot) {
    // A new cell has no count of parts to go by, so an ordinary symbol takes the long wild's
    // place.
    if (key == kLongWild) key = getNormalKey(slot.col);
    Owned<ReelCell> cell = ThemeModel7::createCellSprite(pictureKey(key), slot);
    // Takes the key itself, not the shared picture, which no longer tells the amount.
    finishCell(*cell, key);
    return cell;
}

void ThemeVaviZivaze::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // The strips give a long wild as three alike keys, and each cell must know which part of it to be.
    int& part = rollingPart_[slot.col];
    // Each column keeps its own count: three long wild keys in a row give parts 1, 2 and 3, and a
    // fourth would start again at 1. Any other key, or a cell of the result, sets it back to 0.
    part = key == kLongWild && !slot.isResult() ? wrapIndex(part + 1, bar_len.at(kLongWild)) : 0;
    // A marked cell rolls in as its plain symbol: 33 is drawn as 3 until it is turned wild.
    key = part > 0 ? barPartKey(kLongWild, part) : unmarked(key);
    updateCellSprite_2(cell, pictureKey(key), slot);
    finishCell(cell, key);
}

// Must run after each change of a cell's picture, because a cell is used again for other symbols
// and would otherwise keep the last one's amount and colour.
void ThemeVaviZivaze::finishCell(ReelCell& cell, Symbol key) {
    const std::optional<CashWorth> worth = cash.find(key);
    CashFace& face = CashCell::faceOf(cell);
    if (cell.key == kValue)
        face.show(worth ? *worth : cash.randomMultiple());
    else
        face.hide();
    // On the respin board only symbols with a worth stay bright, and a bare value counts as one.
    const bool isBright = mode_ != ReelMode::Respin || worth || cell.key == kValue;
    cell.sprite->setColor(isBright ? Color::white() : kDimmed);
}

void ThemeVaviZivaze::onSpinStop(Value& rets) {
    dealRetData(toMatrix(rets["item_list"]));
    ThemeModel7::onSpinStop(rets);
    // The key asks for the step that plays the start effects.
    if (respinState == RESPIN_STATE::START) rets.set("theme_deal_show", true);
    if (const Value all = rets["respin_all_win"]) respinWinCoins = replyCoins(all, "respin win").value_or(0);
    // The respin's own total takes the place of the spin's.
    if (rets["respin_total_win"]) rets.set("total_win", rets["respin_total_win"]);
}

// Refreshes what the reel stops and win clips read. The order of the last steps matters: the test
// for the last reel looks at all five rows, and only then are the rows that do not pay dropped. So
// a symbol in row 1 of the first reel still lets one in row 3 of the last be announced, though it
// is not announced itself.
void ThemeVaviZivaze::dealRetData(const SymbolMatrix& matrix) {
    longWildRows_.clear();
    for (int reel : matrix.indices())
        if (const auto middle = longWildRow(matrix[reel])) longWildRows_[reel] = *middle;

    JPNotifyList_ = cash.cellsIn(matrix);
    // With nothing on the earlier reels, the last reel's symbols are not announced. An empty list
    // passes the test too, which does no harm.
    const bool onlyLastReel = std::ranges::all_of(JPNotifyList_, [this](CellPos pos) { return pos.col == col; });
    if (onlyLastReel || inFreeSpins()) JPNotifyList_.clear();
    JPNotifyList_.removeIf([](CellPos pos) { return pos.row < kLowestPayRow || pos.row > kHighestPayRow; });
}

void ThemeVaviZivaze::onReelStop(int reel) {
    ThemeModel7::onReelStop(reel);
    // A fast stop skips the announcements, and the respin board makes its own through
    // Respin::addRespinLayerSymbol().
    if (ctl->isFastStopped || mode_ == ReelMode::Respin) return;
    for (CellPos pos : JPNotifyList_) {
        if (pos.col != reel) continue;
        playLanding(*addAnimateNode(retCell(pos), kCellEffectZ), retSymbol(pos), {});
        playMusic("w_cashrespin_anticipate");
    }
}

// Also used by Respin for its held symbols. Two clips play together, one for the kind of symbol
// and one common to all: key 28 plays "car_notify", 22 plays "jackpot_notify/22", and any value
// plays "jackpot_notify/j".
void ThemeVaviZivaze::playLanding(Node& parent, Symbol key, const ThemeClip& clip) {
    const int feature = cash.find(key).value_or(CashWorth()).feature;
    addThemeClip(*this, parent,
                 feature != 0 ? fmt::format("{}_notify", featureName(static_cast<Feature>(feature)))
                              : fmt::format("jackpot_notify/{}", pictureKey(key).text()),
                 clip);
    addThemeClip(*this, parent, "notify", clip);
}

void ThemeVaviZivaze::theme_deal_show(Value& rets) {
    rets.erase("theme_deal_show");
    // The start effects' time is passed on as a delay, so the series' effects come after them, and
    // the result covers both.
    const double delay = series.playEffects(respinState == RESPIN_STATE::START ? playRespinStartEffects() : 0);
    handOn(delay > 0 ? std::optional(delay) : std::nullopt);
}

double ThemeVaviZivaze::playRespinStartEffects() {
    for (CellPos pos : JPNotifyList_) {
        // The list holds only cells that the cash table knows, so a worth is always found.
        const CashWorth worth = cash.find(retSymbol(pos)).value();
        const Ref<Node> effect = addAnimateNode(retCell(pos), kCellEffectZ);
        if (worth.feature != 0)
            addThemeClip(*this, effect, featureName(static_cast<Feature>(worth.feature)));
        else
            addThemeClip(*this, effect, "jackpot", {.animation = safeColor(worth)});
        playMusic("w_cashrespin_effect", true);
    }
    // The effects begin together, so one length serves for any number of them. In free spins the
    // list is empty and nothing is waited for.
    return JPNotifyList_.empty() ? 0 : kStartEffectTime;
}

void ThemeVaviZivaze::clearAnimate() {
    ThemeModel7::clearAnimate();
    // Forgets which cells have a running loop, so that the next win can start its own.
    playSymbolList_.clear();
    for (const Ref<Node>& line : symbolLines_->children())
        line->setVisible(false);
}

/// A win is shown by the pictures of its lines, and no cell gets a frame. The symbol is read off the cell, as a respin
/// game leaves its own board in the result.
Owned<Node> ThemeVaviZivaze::drawPayLineItem(CellPos pos, const WinShow& show) {
    for (const Value& win : ctl->rets["win_lines"])
        if (const Ref<Node> line = symbolLines_->findChild(win["line"].asText())) line->setVisible(true);

    // A marked cell counts as a plain wild, whatever key lies under the mark.
    const Symbol key = isMarkedWild(retSymbol(pos)) ? Symbol("w") : retCell(pos)->key;
    if (key == "w")
        runWildAction(pos, show);
    else if (!playSymbolList_.contains(pos))
        playWinLoop(pos, key);
    // The loops take the place of these cells' pictures, so the pictures are hidden. Plain wilds
    // are not in the list and stay visible under their flash.
    for (CellPos covered : playSymbolList_)
        hideTheItem(covered);
    return nullptr;
}

// Starts a cell's loop and lists the cell, which both hides its picture and prevents a second
// loop. A key that has no loop returns before it is listed, so its picture stays.
void ThemeVaviZivaze::playWinLoop(CellPos pos, Symbol key) {
    const auto loop = [this](std::string_view clip, std::string_view animation, Vec2 place) {
        addThemeClip(*this, animateNode(), clip,
                     {.position = place, .z = kCellEffectZ, .animation = animation, .end = ClipEnd::Loop});
    };
    // The plain wild's own flash is silent; the other two wilds ring as their loop begins.
    if (key == kLongWild && longWildRows_.contains(pos.col)) {
        // One clip covers the whole long wild, centred on its middle row even when that lies
        // outside the grid.
        loop("wild_long", "animation", getCellPos(longWildRows_[pos.col], pos.col));
        playMusic("w1", true);
        // All the cells it covers are listed at once, or each would start the same clip again.
        for (int place : range(1, row))
            if (retCell({pos.col, place})->key == kLongWild) playSymbolList_.push({pos.col, place});
        return;
    }
    if (key == "w2") {
        loop("wild", "animation2", getCellPos(pos));
        playMusic("w1", true);
    } else if (key == 0)
        loop("s1", "animation", getCellPos(pos));
    else if (key.isNumber() && key.number() < kBlank)
        loop("symbol", key.text(), getCellPos(pos));
    else
        return;
    playSymbolList_.push(pos);
}

void ThemeVaviZivaze::runWildAction(CellPos pos, const WinShow& show) {
    // Only the last stage loops; in the earlier ones the flash plays once and is removed.
    if (show.stage == WinStage::Skip) return;
    addThemeClip(*this, addAnimateNode(retCell(pos)), "wild",
                 {.animation = "animation1", .end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove});
}

void ThemeVaviZivaze::showFreeSpinNode(int spinsLeft, bool) {
    series.showSpinsLeft(spinsLeft);
    ThemeModel7::showFreeSpinNode(spinsLeft, false);
}

DialogAnswer ThemeVaviZivaze::getFreeSpinMoreDialog(const FreeSpinData&) {
    // More spins are marked by the series' music alone, with no dialog.
    playMusic("s0");
    return DialogAnswer::IgnoreDialog;
}

DialogAnswer ThemeVaviZivaze::getFreeSpinCollectDialog(const FreeSpinData& data) {
    // The series keeps the data and the controller stops here, as the win is paid with the
    // respin's total.
    series.collect(data);
    return DialogAnswer::Break;
}

}
