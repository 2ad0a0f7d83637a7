/*
 * Runs a row of turkeys above the reels and the prizes they leave on wilds. The turkey methods
 * share turkeyList, which maps a column to the turkey standing there. onSpinStart sends column 1
 * away and shifts the rest left, onSpinStop matches the row to the result, and onReelStop sends a
 * dealt turkey to a wild, where showPrize adds the prize. Each deal can push objTime later, and
 * the theme_deal_delay step waits for it. Wild reels stay in wildBarList until the next spin, and
 * the win methods look there before animating single cells.
 */
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/Footer.h"
#include "Utils/CoinFlight.h"
#include "Utils/Effects.h"
#include "Utils/NumberText.h"
#include "Utils/Packs.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "core/Runtime.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/particles/Particles.h"
#include "shell/Files.h"

#include <algorithm>
#include <fmt/core.h>
#include <map>
#include <set>

namespace casino::zid_erovaz {

constexpr int kThemeId = 9069;

// These are the kinds as the server sends them. They must stay an unbroken run, since turkeyOf and
// onReelStop use the first and the last as limits.
constexpr int TURKEY_NO = 1, TURKEY_FREESPIN = 2, TURKEY_CASH = 3, TURKEY_REEL = 4, TURKEY_RANDOM = 5;

/// The turkey layer is drawn at a third of its size, so its points are reel units times this.
constexpr double kAdjustScale = 3;
// Columns count from 1, so the entry at index 0 is only a filler.
constexpr double kSlotX[] = {0, 66, 181, 293, 408, 521};
constexpr double kSlotY = 38;
constexpr Vec2 kTagPos{55.5, 30};
constexpr double kFlameAboveTag = 10;
constexpr Vec2 kLayerCentre{285, 291.5};
constexpr Vec2 kBoardPos{115, 74};
constexpr double kFlameMoving = 58;
constexpr double kFlightSpeed = 900;
// Counted from the moment a cell turns: the title starts at 0.42 s and is full at 0.92 s, so the
// coins leave at 1 s from a title that can be read.
constexpr double kPrizeAfter = 5.0 / 12, kTitleFade = 0.5, kCoinsAfter = 1;
// The middle is half of three rows of 83, which is 124.5.
constexpr double kColumnWidth = 114, kColumnMiddle = 124.5;
constexpr double kFreeSpinParticles = 1.2;

/// The cash's coins: where on the footer they land, how long a coin takes for each 300 units of the way, and the
/// animated coins or, until their pack has come, the plain ones.
constexpr Vec2 kCashCoinsLand{527, 50};
constexpr double kCoinSecondsPer300 = 0.7;
constexpr int kAnimatedCoins = 30, kPlainCoins = 7;
constexpr double kAnimatedCoinScale = 0.37, kAnimatedCoinInterval = 0.12, kPlainCoinScale = 0.6;

// objTime is a point on this clock, so it may be compared only with values from here.
double now() {
    return Runtime::current().clock().elapsed();
}

/// A reel cell whose wild may have turned into a turkey, with the prize's title over it.
class TurkeyCell final : public ReelCell {
public:
    // Chooses the winning sequence in runWildAction. updateCellSprite clears it when the cell
    // takes another symbol.
    bool isTurkey = false;
    Ref<Node> addTitle;
};

struct TurkeyTag {
    /// Empty for an empty slot.
    std::string tagPic;
};

/// One turkey of the row above the reels: its body, its tag and its flame.
struct Turkey {
    // The tag and the flame are children of the body, so moving, fading or removing the body takes
    // them along. Copying a Turkey copies the handles and not the sprites.
    Ref<Sprite> body;
    Ref<Sprite> tag;
    // May be empty, so test it before use.
    Ref<Particles> particle;
};

/// Fifty lines on 5 x 3 under a row of turkeys, one a column, that moves left at each spin. A turkey that the server
/// deals flies onto a wild of its column, which becomes a turkey with the prize of its tag: free spins, cash or a wild
/// reel. The spin waits until every deal has played.
class ThemeZidErovaz final : public ThemeModel7 {
    void init() override {
        specialItemConfig = {{"s", {.minCnt = 5, .colSet = {0, 0, 0, 0, 0}}}};
        // A point of the phone's design screen, which a taller screen lifts by its vertical offset.
        boardPos = kBoardPos + Vec2{0, quor::winFixY()};
        theme_musics_add = {"w_1", "w_2", "w3", "w4", "w5"};
        frameAnimate = {{"wild/%d.png", 36},
                        {"wild_turkey/%d.png", 36},
                        {"toTurkey/%d.png", 15},
                        {"wild_bar/%d.png", 36},
                        {"wild_bar_show/%d.png", 23}};
        blinksWinners = true;
        animatesWilds = false;
        ThemeModel7::init({.id = kThemeId,
                           .count = 11,
                           .lines = 50,
                           .grid = {.col = 5, .row = 3, .cellw = 114, .cellh = 83},
                           .frameOffset = {62, 36},
                           .specialKeys = {"w", "d"},
                           .paytablePages = 4});
        roundLightIndex = 7;
        duration = 0.07;
        stopInterval = 0;
        reelStopDur = 0.04;
        // Comes after the base init, because it fills one slot for each column and needs col for
        // that.
        initTurkeyConfig();
        // The step goes by the key that onSpinStop puts into the result.
        defineStep("theme_deal_delay", [this](Value& rets) { theme_deal_delay(rets); });
    }

    void initCellSize() override {
        ThemeModel7::initCellSize();
        winCellScaleX = 1;
        winCellScaleY = 83.0 / 110;
    }

    // Each cell has to be a TurkeyCell, because updateCellSprite casts to it without a check.
    Owned<ReelCell> makeCell() override { return create<TurkeyCell>(); }

    void setControl(ThemeControl& control) override {
        ThemeModel7::setControl(control);
        // Measured from the spin layer, so the row stays over the reels wherever the board is
        // placed.
        const Vec2 centre = spinLayer->position() + kLayerCentre;
        turkeyBg = shakyNode->add<Sprite>(
            {.position = centre, .scale = 1 / kAdjustScale, .z = left->zOrder() + 1, .name = "turkeys"},
            getPic("turkey/new_bg.png"));
    }

    void adjustTheme(Value& reply) override {
        ThemeModel7::adjustTheme(reply);
        // Separators, reel backs and the two side pictures are drawn at the same third as the
        // turkey layer.
        for (const Ref<Sprite>& separator : spinLayer->sepLines)
            if (separator) separator->setScale(1 / kAdjustScale);
        for (const Ref<Sprite>& back : spinLayer->reelBack)
            if (back) back->setScale(1 / kAdjustScale);
        left->add<Sprite>({.anchor = anchors::bottomLeft, .scale = 1 / kAdjustScale}, getPic("back_left_modify.png"));
        right->add<Sprite>({.anchor = anchors::bottomLeft, .scale = 1 / kAdjustScale}, getPic("back_right_modify.png"));
    }

    EntryAnswer onEnterTheme(Value& reply) override {
        ThemeModel7::onEnterTheme(reply);
        const Value listed = reply["theme_data"]["turkey_list"];
        // Without a list the caller carries on as usual. With one, this method passes the reply to
        // the control itself and answers Ignore.
        if (!listed) return EntryAnswer::GoOn;
        after(0.2, [this, listed] {
            for (int column : range(1, col))
                if (const Value tag = listed[column]; tag)
                    if (const auto kind = turkeyOf(tag)) showTurKey(*kind, column, false, false);
        });
        ctl->onEnterTheme(reply);
        return EntryAnswer::Ignore;
    }

    // The row of turkeys.

    void initTurkeyConfig() {
        // There is an entry for each kind from 1 to 5, so the at() calls find whatever turkeyOf
        // lets through.
        turkeyConfig = {{TURKEY_NO, {}},
                        {TURKEY_FREESPIN, {.tagPic = "turkey/new_t_freespin.png"}},
                        {TURKEY_CASH, {.tagPic = "turkey/new_t_cash.png"}},
                        {TURKEY_REEL, {.tagPic = "turkey/new_t_reel.png"}},
                        {TURKEY_RANDOM, {.tagPic = "turkey/new_t_random.png"}}};
        for (int column : range(1, col))
            turkeyPosConfig[column] = Vec2{kSlotX[column], kSlotY} * kAdjustScale;
        // Seconds that a deal of each kind keeps the spin waiting, counted from the stop of its
        // reel. They have to cover the flight and the prize's show, so lengthen them if those
        // grow.
        turkeyDealDelays = {
            {TURKEY_NO, 0.01}, {TURKEY_FREESPIN, 2.2}, {TURKEY_CASH, 2}, {TURKEY_REEL, 3.2}, {TURKEY_RANDOM, 0.01}};
        turkeyTagPos = kTagPos * kAdjustScale;
    }

    Vec2 slotOf(int column) const { return turkeyPosConfig.at(column); }

    /// A turkey's kind; one that no turkey has is a bad reply's, and the column keeps what it showed.
    static std::optional<int> turkeyOf(const Value& tag) {
        return replyInt(tag, TURKEY_NO, TURKEY_RANDOM, "turkey kind");
    }

    void showTurKey(int tag, int column = 5, bool animateIn = false, bool keepPlace = false) {
        // Here "no turkey" means an empty slot, so the column is cleared and no body is made.
        if (tag == TURKEY_NO) return removeTurkey(column);
        const auto found = turkeyList.find(column);
        // animateIn matters only on this path; a turkey that already stands in the column just
        // changes its tag.
        if (found == turkeyList.end() || !found->second.body) return addTurkey(tag, column, animateIn);
        Turkey& turkey = found->second;
        turkey.body->setVisible(true);
        turkey.body->setOpacity(255);
        turkey.tag->setPicture(getPic(turkeyConfig.at(tag).tagPic));
        // onSpinStop passes true because the turkey may still be on its one-second way to this
        // slot. Going on would stop the move and make it jump.
        if (keepPlace) return;
        // Stopped before the position is set, or a move still running would carry the turkey off
        // its slot again.
        turkey.body->stopAllActions();
        turkey.body->setPosition(slotOf(column));
        if (turkey.particle) turkey.particle->setVisible(false);
    }

    void addTurkey(int tag, int column, bool animateIn) {
        Turkey turkey;
        turkey.body = turkeyBg->add<Sprite>({.position = slotOf(column)}, getPic("turkey/new_turkey.png"));
        turkey.body->setCascadeOpacity(true);
        turkey.tag = turkey.body->add<Sprite>({.position = turkeyTagPos}, getPic(turkeyConfig.at(tag).tagPic));
        turkey.particle = quor::addParticle(turkey.body, getPic("turkey/huoji.plist"),
                                            turkeyTagPos + Vec2{0, kFlameAboveTag * kAdjustScale}, 0, kAdjustScale);
        if (turkey.particle) turkey.particle->setVisible(false);
        // Listed before the entrance plays, so the other methods find the turkey while it is still
        // hidden.
        turkeyList[column] = turkey;
        if (!animateIn) return;
        playMusic("w5");
        // Hidden for 0.2 s, until the entrance frames have begun to cover the slot.
        turkey.body->setVisible(false);
        addFrameAnimation(turkeyBg, {.pattern = getPic("turkey_show/%d.png"),
                                     .count = 19,
                                     .position = slotOf(column) - Vec2{0, 10 * kAdjustScale},
                                     .blend = Blend::Additive});
        turkey.body->run(act::sequence(act::delay(0.2), act::show()));
    }

    void removeTurkey(int column) {
        const auto found = turkeyList.find(column);
        if (found == turkeyList.end()) return;
        if (found->second.body) found->second.body->removeFromParent();
        turkeyList.erase(found);
    }

    static void lightFlame(Turkey& turkey, double rate) {
        if (!turkey.particle) return;
        turkey.particle->setVisible(true);
        turkey.particle->setEmissionRate(rate);
    }

    // Takes the turkey by value, so the caller can erase its list entry at once while the sprite
    // flies on.
    void flyOut(Turkey turkey) {
        if (!turkey.body) return;
        lightFlame(turkey, kFlameMoving);
        Sprite& body = *turkey.body;
        body.run(act::moveBy(3, Vec2{-456, 0} * kAdjustScale));
        // The drop ends at 1.37 s and removes the body. The three-second drift therefore covers
        // less than half of its way, and the fade gets about halfway.
        body.run(act::sequence(act::delay(0.37), act::moveBy(1, Vec2{0, -500} * kAdjustScale).ease(ease::in(2.5)),
                               act::removeSelf()));
        body.run(act::sequence(act::delay(0.3), act::fadeOut(2)));
    }

    // Only starts the move and lights the flame; the caller has to put the turkey under its new
    // column.
    double moveTurkey(Turkey& turkey, int column) {
        if (!turkey.body) return 1;
        lightFlame(turkey, kFlameMoving);
        turkey.body->run(act::moveTo(1, slotOf(column)));
        return 1;
    }

    void cleanTurkey() {
        for (auto& [column, turkey] : turkeyList)
            if (turkey.body) turkey.body->run(act::sequence(act::fadeOut(0.3), act::removeSelf()));
        // The list is emptied at once while the bodies are still fading, so a turkey shown in the
        // meantime gets a new body.
        turkeyList.clear();
    }

    // The spin.

    void onSpinStart() override {
        ThemeModel7::onSpinStart();
        // Column 1 must be cleared before the shift below, which puts the turkey of column 2
        // there.
        if (const auto first = turkeyList.find(1); first != turkeyList.end()) {
            flyOut(first->second);
            turkeyList.erase(first);
        }
        // Goes upwards so that each target is already free: 2 moves to 1, then 3 to 2, up to 5 to
        // 4. Going downwards would overwrite a neighbour that had not moved yet. Column 5 ends up
        // empty for a newcomer.
        for (int column : range(2, col)) {
            const auto found = turkeyList.find(column);
            if (found == turkeyList.end()) continue;
            Turkey turkey = found->second;
            turkeyList.erase(found);
            moveTurkey(turkey, column - 1);
            turkeyList[column - 1] = turkey;
        }
        // The bars are dropped from the list at once, so the new spin's wins no longer see them
        // while they fade.
        for (auto& [column, bar] : wildBarList)
            if (bar) bar->run(act::sequence(act::fadeOut(0.3), act::removeSelf()));
        wildBarList.clear();
        barsAnimated.clear();
    }

    void onSpinStop(Value& rets) override {
        ThemeModel7::onSpinStop(rets);
        rets.set("theme_deal_delay", true);
        // Kept for enterFreeSpin, which swaps in this row when the free spins begin.
        fsTurkeyList = rets["turkey_fs_list"];
        const Value listed = rets["turkey_list"];
        for (int column : range(1, col)) {
            const Value tag = listed[column];
            // An absent entry leaves the column as it is, while a present but false one clears it.
            if (tag.isAbsent()) continue;
            if (!tag)
                removeTurkey(column);
            else if (const auto kind = turkeyOf(tag))
                showTurKey(*kind, column, column == 5 && *kind != TURKEY_NO, true);
        }
        // The deals of this spin are timed from here. This has to run before the reels stop, or it
        // would wipe out the waits that onReelStop adds.
        objTime = now();
    }

    void onReelStop(int reel) override {
        ThemeModel7::onReelStop(reel);
        // The turkey's flame, lit when it began to move, gives off nothing more once the reel
        // below it has stopped.
        if (const auto found = turkeyList.find(reel); found != turkeyList.end() && found->second.particle)
            found->second.particle->setEmissionRate(0);
        const Value deal = ctl->rets["turkey_deal"][reel];
        if (!deal.isTable()) return;
        const int type = deal["turkey_type"].asInt();
        // Keeps the latest end of the deals. If cash lands at 1.0 s and free spins at 1.5 s, the
        // ends are 3.0 and 3.7, so the spin waits until 3.7. The clamp keeps at() from throwing on
        // an unknown kind.
        objTime = std::max(objTime, now() + turkeyDealDelays.at(std::clamp(type, TURKEY_NO, TURKEY_RANDOM)));
        showTurkeyDeal(reel, type, deal["data"], retColumn(reel));
    }

    bool showTurkeyDeal(int column, int type, const Value& data, const SymbolList& columnKeys) {
        // Returns false when the column holds no wild to land on. With several wilds, the last one
        // in the column's order is taken.
        std::optional<int> wildRow;
        for (int place : columnKeys.indices())
            if (columnKeys[place] == "w") wildRow = place;
        if (!wildRow) return false;
        const CellPos pos{column, *wildRow};
        const auto found = turkeyList.find(column);
        // With no turkey to fly, the prize appears on the wild straight away.
        if (found == turkeyList.end() || !found->second.body) {
            showPrize(pos, type, data);
            return true;
        }
        const Ref<Sprite> body = found->second.body;
        // Unlisted before it fades, so the next spin's shift cannot pick up a turkey that has been
        // spent.
        turkeyList.erase(found);
        const Vec2 from = body->position();
        // The way down in layer units: row 3 is nearest at 76 * 3 = 228, and row 1 is farthest at
        // (2 * 83 + 76) * 3 = 726.
        const Vec2 to = from - Vec2{0, ((3 - pos.row) * 83.0 + 76) * kAdjustScale};
        body->run(act::sequence(act::fadeOut(0.3), act::removeSelf()));
        playMusic("w4");
        const auto flight =
            flyParticle(*turkeyBg, {.file = getPic("turkey/fly.plist"),
                                    .from = from,
                                    .to = to,
                                    .speed = kFlightSpeed,
                                    .arrived = call([this, pos, type, data] { showPrize(pos, type, data); })});
        if (flight.node) flight.node->setScale(kAdjustScale);
        return true;
    }

    void showPrize(CellPos pos, int type, const Value& data) {
        // A kind other than these three changes nothing on the reels.
        if (type == TURKEY_FREESPIN) return showTurkeyFreespin(pos, data);
        if (type == TURKEY_CASH) return showTurkeyCash(pos, data.asInt64());
        if (type == TURKEY_REEL) return showTurkeyReel(pos, data);
    }

    // Turns the wild for good as far as this spin goes: the sequence holds its last frame, and the
    // flag keeps later wins on the turkey pictures.
    Ref<TurkeyCell> toTurkey(CellPos pos) {
        Ref<TurkeyCell> cell = retCell(pos).as<TurkeyCell>();
        cell->isTurkey = true;
        cell->sprite->setScale(1);
        playSelfFrameAnimation(*cell->sprite,
                               {.pattern = getPic("toTurkey/%d.png"), .count = 20, .fps = 18, .end = FrameEnd::Hold});
        return cell;
    }

    void titleFadesIn(TurkeyCell& cell, Ref<Node> title) {
        title->setOpacity(0);
        title->run(act::sequence(act::delay(kPrizeAfter), act::fadeIn(kTitleFade)));
        // The cell remembers its title so that updateCellSprite can take it off when the next
        // symbol comes.
        cell.addTitle = title;
    }

    void showTurkeyFreespin(CellPos pos, const Value&) {
        const Ref<TurkeyCell> cell = toTurkey(pos);
        playMusic("w3");
        titleFadesIn(*cell, cell->add<Sprite>({.position = {4.5, 6}, .z = 1}, getPic("turkey/s_freespin.png")));
    }

    void showTurkeyCash(CellPos pos, Coins amount) {
        const Ref<TurkeyCell> cell = toTurkey(pos);
        playMusic("w_3");
        const Ref<Label> label =
            cell->add<Label>({.position = {0, -10}, .z = 1}, "$" + FONTS::format(amount, NumberStyle::TwoDecimals),
                             Font{.file = getPic("turkey/zi7.fnt")});
        label->setScale(0.3, 0.35);
        titleFadesIn(*cell, label);
        cell->after(kCoinsAfter, [this, cell] { flyCashCoins(*cell); });
    }

    // Only a show: the cash is in the result's win, which the spin pays.
    void flyCashCoins(const TurkeyCell& cell) {
        quor::playMusic("game3");
        const Ref<Footer> footer = ctl->footer;
        // Without a footer there is nowhere for the coins to land, so the flight is skipped.
        if (!footer) return;
        const Vec2 from = footer->toLocal(cell.worldPosition());
        // The time grows with the way, so the speed stays the same: 450 units take 0.7 * 450 / 300
        // = 1.05 s.
        const double time = kCoinSecondsPer300 * (kCashCoinsLand - from).length() / 300;
        if (files().exists("newcoins/1.png")) {
            ANIMATE::bezierForNewCoins(footer, from, kCashCoinsLand,
                                       {.count = kAnimatedCoins,
                                        .time = time,
                                        .image = "newcoins/%d.png",
                                        .scale = kAnimatedCoinScale,
                                        .interval = kAnimatedCoinInterval});
            return;
        }
        // Asks for the pack now, so a later cash can use it, and shows the plain coins this time.
        quor::downloadZip("newcoins", "res/newcoins");
        ANIMATE::bezier(footer, from, kCashCoinsLand,
                        {.count = kPlainCoins, .time = time, .image = "coin.png", .scale = kPlainCoinScale});
    }

    void showTurkeyReel(CellPos pos, const Value&) {
        toTurkey(pos);
        const Ref<Sprite> bar = spinLayer->add<Sprite>({.position = {kColumnWidth * (pos.col - 0.5), kColumnMiddle},
                                                        .z = SpinLayer::kEffectsZ - 1,
                                                        .name = "wildReel"});
        // Entered before its picture appears, so a win already treats the column as a wild reel.
        // Column 3 puts the bar at 114 * 2.5 = 285, the middle of the reels.
        wildBarList[pos.col] = bar;
        bar->after(kPrizeAfter, [this, bar] {
            playMusic("w_2", true);
            playSelfFrameAnimation(
                *bar, {.pattern = getPic("wild_bar_show/%d.png"), .count = 36, .fps = 18, .end = FrameEnd::Hold});
        });
    }

    void theme_deal_delay(Value& rets) {
        rets.erase("theme_deal_delay");
        // If the last deal has already ended, the difference is negative and the limit makes the
        // wait zero.
        handOn(std::max(0.0, objTime - now()));
    }

    // Free spins.

    void enterFreeSpin() override {
        // May run more than once in a round of free spins; the flag starts the particles only the
        // first time, until hideFreeSpinNode resets it.
        if (!isEnteredFree) {
            isEnteredFree = true;
            playParticle();
        }
        if (fsTurkeyList) {
            for (int column : range(1, col)) {
                const Value tag = fsTurkeyList[column];
                if (tag.isAbsent()) continue;
                if (!tag)
                    removeTurkey(column);
                else if (const auto kind = turkeyOf(tag))
                    showTurKey(*kind, column, false, false);
            }
            // Used once, so entering again does not put the opening row back over turkeys that
            // have moved since.
            fsTurkeyList = Value();
        }
        ThemeModel7::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        isEnteredFree = false;
        destoryParticle();
        // The free spins' turkeys go with them; later rows come from the next results.
        cleanTurkey();
        ThemeModel7::hideFreeSpinNode();
    }

    void playParticle() {
        // The middle one is started last, so finding it set means the other two have been started
        // as well.
        if (particle_c) return;
        const double top = quor::layoutCenter().y * 2;
        const double width = quor::layoutCenter().x * 2;
        const auto start = [this](std::string_view file, Vec2 at) {
            Ref<Particles> particles = quor::addParticle(*this, getPic(file), at);
            if (particles) particles->setEmissionRate(kFreeSpinParticles);
            return particles;
        };
        particle_l = start("freespin/liangbian.plist", {0, top});
        particle_r = start("freespin/liangbian.plist", {width, top});
        particle_c = start("freespin/zhongjian.plist", {width / 2, top});
    }

    void destoryParticle() {
        // Works through pointers so that reset empties the members themselves, and playParticle
        // can start anew.
        for (Ref<Particles>* particles : {&particle_l, &particle_r, &particle_c}) {
            if (*particles) (*particles)->removeFromParent();
            particles->reset();
        }
    }

    // Wins: a wild reel's column plays the reel's loop in place of its cells'.

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        if (!wildBarList.contains(pos.col)) return ThemeModel7::getItemAnimate(key, pos, show);
        // The cells of the column report no animation of their own, but any of them can start the
        // bar's.
        if (show.stage != WinStage::Skip) runWildBarAnimate(pos.col, show.stage == WinStage::Forever);
        return {};
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        ThemeModel7::runWildAction(pos, show);
        if (show.stage == WinStage::Skip) return;
        const bool loops = show.stage == WinStage::Forever;
        playMusic("w_1", true);
        // The bar covers the whole column, so the single wild beneath it is neither animated nor
        // hidden.
        if (wildBarList.contains(pos.col)) {
            runWildBarAnimate(pos.col, loops);
            return;
        }
        const bool turkey = retCell(pos).as<TurkeyCell>()->isTurkey;
        addFrameAnimation(addAnimateNode(retCell(pos)),
                          {.pattern = getPic(turkey ? "wild_turkey/%d.png" : "wild/%d.png"),
                           .count = turkey ? 33 : 54,
                           .fps = 18,
                           .end = loops ? FrameEnd::Loop : FrameEnd::Remove});
        hideTheItem(pos);
    }

    double runWildBarAnimate(int column, bool loops) {
        if (!wildBarList.contains(column)) return 0;
        // Several cells of a column ask during one win, and only the first adds the sequence. The
        // rest still get the three seconds, so their timing agrees.
        if (!barsAnimated.insert(column).second) return 3;
        addFrameAnimation(animateNode(), {.pattern = getPic("wild_bar/%d.png"),
                                          .count = 36,
                                          .position = getCellPos({column, 2}),
                                          .end = loops ? FrameEnd::Loop : FrameEnd::Remove});
        return 3;
    }

    std::optional<double> animateItem(Symbol, CellPos, bool) override { return 0; }

    void cleanStatus(bool keepSounds) override {
        ThemeModel7::cleanStatus(keepSounds);
        // Lets the bars play again for the next win shown.
        barsAnimated.clear();
    }

    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override {
        // Stopped before the new picture is set, or a turkey sequence still running would draw its
        // frames over the new symbol.
        cell.sprite->stopAllActions();
        ThemeModel7::updateCellSprite(cell, key, slot);
        cell.sprite->removeAllChildren();
        auto& turkey = static_cast<TurkeyCell&>(cell);
        turkey.isTurkey = false;
        if (turkey.addTitle) turkey.addTitle->removeFromParent();
        turkey.addTitle.reset();
    }

    Ref<Sprite> turkeyBg;
    // Keyed by column from 1. An empty slot has no entry.
    std::map<int, Turkey> turkeyList;
    std::map<int, TurkeyTag> turkeyConfig;
    std::map<int, Vec2> turkeyPosConfig;
    std::map<int, double> turkeyDealDelays;
    Vec2 turkeyTagPos;
    Value fsTurkeyList;
    double objTime = 0;
    // The wild reels of the current spin, by column.
    std::map<int, Ref<Sprite>> wildBarList;
    std::set<int> barsAnimated;
    bool isEnteredFree = false;
    Ref<Particles> particle_l, particle_r, particle_c;
};

const RegisterTheme<ThemeZidErovaz> registered{kThemeId};

}
