/*
 * Plays the linked cash respin on top of HoldAndSpin: the entry, the held symbols with lightning
 * round their outline, the counter, and the bolts that carry the wins to the footer. playIntro
 * clears what the last round left and showBoard lays out the board; the overrides then add symbols
 * and edges to it, until beginCollect, fly and close wind it up. heldNodes and faces are keyed by
 * cell, filled as a symbol lands and used again at the collection. symbolLines counts the linked
 * cells at an edge, and anis holds the lightning drawn from those counts. attachCounter has to run
 * before the first round, because showBoard uses the counter.
 */
#include "Themes_free/features/LinkedCashRespin.h"

#include "Themes_free/features/LinkedCashFamily.h"
#include "Utils/Effects.h"
#include "Utils/Nodes.h"
#include "Utils/Stage.h"
#include "engine/Label.h"

namespace casino {

namespace {

constexpr double kFlightTime = 0.8;
constexpr double kOutlineDelay = 0.5;

// The look decides the dialog, the saving, the respin win and the dimming; the other three rules
// are the same for every look.
HoldAndSpin::Rules rules(const LinkedCashRespin::Look& look) {
    return {.dialog = look.dialog,
            .saved = look.saved,
            .addsRespinWin = look.addsRespinWin,
            .joinsFreeSpinWin = false,
            .jackpotsFly = true,
            .countsApart = true,
            .dimmed = look.dimmed};
}

}

// The target ends at the scale it had at the start: from 1 it goes to 1.159 and back to 1. The
// quick form takes 1/6 + 0.533, about 0.7 s, the slow one 1/3 + 1.667 + 1 = 3 s.
void runJackpotAction(Node& target, bool fast) {
    constexpr double kSwell = 1.159, kDrop = 5;
    const double scale = target.scaleX();
    const double out = fast ? 1.0 / 6 : 1.0 / 3, rest = fast ? 0 : 1.667, back = fast ? 0.533 : 1;
    target.run(act::sequence(act::spawn(act::scaleTo(out, scale * kSwell), act::moveBy(out, {0, -kDrop})),
                             act::delay(rest), act::spawn(act::scaleTo(back, scale), act::moveBy(back, {0, kDrop}))));
}

CollectBolts linkedCashBolts() {
    // By reel and row.
    return {
        {{479, 122, 0.68, -69}, {479, 181, 0.80, -53}, {479, 240, 0.96, -42}, {479, 299, 1.15, -34}},
        {{560, 122, 0.40, -53}, {560, 181, 0.58, -34}, {560, 240, 0.79, -24}, {560, 299, 1.01, -19}},
        {{640, 122, 0.25, 0}, {640, 181, 0.48, 0}, {640, 240, 0.72, 0}, {640, 299, 0.96, 0}},
    };
}

// The base is built before look_, so rules reads the look before it is moved from.
LinkedCashRespin::LinkedCashRespin(LinkedCashFamily& owner, Look look)
    : HoldAndSpin(owner, owner.cashValues, owner.topBar.pools, owner.topBar.lock, rules(look)), slot(owner),
      look_(std::move(look)) {}

// A look with a pluralPicture must name a singular node too, since the picture is added beside it
// at the same place and depth. The picture wins over a pluralNode if both are given. The counter
// stays hidden until showBoard.
void LinkedCashRespin::attachCounter(Ref<Node> counter) {
    respinNode = counter;
    if (!look_.singular.empty()) singular = counter->descendant(look_.singular);
    if (!look_.pluralNode.empty()) plural = counter->descendant(look_.pluralNode);
    if (!look_.pluralPicture.empty())
        plural = singular->parent()->add<Sprite>({.position = singular->position(), .z = singular->zOrder()},
                                                 slot.getPic(look_.pluralPicture));
    counter->setVisible(false);
}

// Returns how long the entry lasts. The edge counts only ever grow in onCharged, so they must be
// emptied before holdBoard, or cells of the last round would still count.
double LinkedCashRespin::playIntro() {
    symbolLines.clear();
    anis.clear();
    slot.needSpinList.clear();
    slot.stopMusic("s4");
    heldNodes.clear();
    faces.clear();
    holdBoard();
    // The flag is used up whichever way the test goes, so it cannot shorten a later entry. The
    // short entry also needs the look's consent, and it returns 0 because the board is already
    // there.
    if (!std::exchange(skipsEntry, false) || !look_.shortEntry) {
        slot.after(1.5, [this] { playEntryScene(); });
        return look_.introLength;
    }
    slot.playMusic("s5");
    // Where the start game has not brought the respin's scenery, its short entry does.
    slot.showRespinScenery();
    showBoard();
    return 0;
}

// It starts 1.5 s into the intro, so the board changes at 4.5 s and the scene goes at 4.5833 s.
// The waits are set on the slot, not on the scene, because the change must happen even if the
// scene is gone.
void LinkedCashRespin::playEntryScene() {
    const Ref<Layout> rsNode = addScreenLayout(slot, slot, "Dialogs/Scene", 60);
    rsNode->play(0, 60);
    quor::exShadow(rsNode);
    if (!look_.enterSparks.empty()) addThemeParticles(slot, rsNode, look_.enterSparks, {.position = {640, 360}});
    if (!look_.introClip.empty())
        addThemeClip(slot, rsNode->descendant("root"), look_.introClip,
                     {.position = {640, 363}, .scale = 2, .end = ClipEnd::Loop});
    if (!look_.introSparks.empty())
        slot.after(1, [this, rsNode] {
            if (rsNode) addThemeParticles(slot, rsNode, look_.introSparks, {.position = {640, 360}});
        });
    slot.playMusic(look_.introSound);
    slot.after(3, [this, rsNode] {
        slot.playMusic("w_screenchange");
        if (!look_.switchClip.empty())
            addThemeClip(slot, slot, look_.switchClip, {.position = onScreen({400, 225}), .z = 100});
        if (!look_.switchSparks.empty())
            addThemeParticles(slot, slot.frameNode, look_.switchSparks, {.position = {640, 100}});
        // The intro may be gone already; the respin goes on without it.
        if (rsNode) rsNode->play(100, 105);
        slot.showRespinScenery();
        showBoard();
    });
    slot.after(3.0833, [this, rsNode] {
        slot.playMusic("s5");
        if (rsNode) rsNode->removeFromParent();
    });
}

void LinkedCashRespin::showBoard() {
    const auto addLine = [this](std::string_view picture, double row, double col) {
        slot.respinLayer->add<Sprite>({.position = slot.getCellPos(row, col), .scale = kArtScale, .z = 5},
                                      slot.getPic(picture));
    };
    // The ranges include their last number, so five reels get four lines, at columns 1.5 to 4.5,
    // and four rows get three, at rows 1.5 to 3.5. A line stands halfway between two cells.
    for (int col : range(1, slot.col - 1))
        if (!look_.columnLines.empty()) addLine(look_.columnLines, 2.5, col + 0.5);
    for (int row : range(1, slot.row - 1))
        if (!look_.rowLines.empty()) addLine(look_.rowLines, row + 0.5, 3);
    RespinFlags::showCounter(*respinNode, true);
    setRespinCount(3);
    sparkleCounter();
}

// From back to front stand the back, the symbol and its worth. Without a heldPicture the landing
// clip holds its last frame and becomes the held node; with one, the clip removes itself.
void LinkedCashRespin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    const Vec2 place = slot.getCellPos(symbol.pos);
    Node& layer = *slot.respinLayer;
    layer.add<Sprite>({.position = place - Vec2{0, look_.heldBackDrop}, .scale = look_.heldBackScale},
                      slot.getPic(look_.heldBack));
    // Rows count upwards, so row 1 gets depth 9 and row 4 depth 6: a lower symbol covers the foot
    // of the one above it.
    if (!look_.heldPicture.empty())
        heldNodes[symbol.pos] = layer.add<Sprite>(
            {.position = place, .scale = slot.cellSpriteScale, .z = 10 - symbol.pos.row, .name = "held"},
            slot.getPic(look_.heldPicture));
    const Ref<CashFace> face = layer.add<CashFace>({.position = place, .z = 20}, slot, slot.family_.cash);
    face->show(symbol.worth);
    faces[symbol.pos] = face;
    const bool stays = look_.heldPicture.empty();
    const Ref<Clip> landing = addThemeClip(
        slot, layer, "jackpot_notify",
        {.position = place, .z = 10, .animation = "chufa", .end = stays ? ClipEnd::Hold : ClipEnd::Remove});
    if (stays) {
        landing->setName("held");
        heldNodes[symbol.pos] = landing;
    }
    if (look_.heldPulse) pulse(symbol.pos, true);
    slot.playMusic(look_.heldSound);
}

// An edge is named by the cell above it or to its right, so neighbours share one key. Cells at
// reels 2 and 3 of row 1 both raise the upright edge of reel 3, which then counts 2, while their
// six outer edges count 1.
void LinkedCashRespin::onCharged(CellPos pos) {
    for (const Edge& edge :
         {Edge{pos, false}, Edge{{pos.col, pos.row + 1}, false}, Edge{pos, true}, Edge{{pos.col + 1, pos.row}, true}})
        ++symbolLines[edge];
}

// Only the last reel to stop redraws the outline, once for the whole respin. With an empty
// needSpinList that is the last reel of the board.
void LinkedCashRespin::onReelHeld(int reel, bool) {
    if (reel == (slot.needSpinList.empty() ? slot.col : slot.needSpinList.back()))
        slot.respinLayer->after(kOutlineDelay, [this] { dealSymbolLinesAnimation(); });
}

// An edge with one linked cell lies on the outline and gets lightning if it has none; with two it
// has become an inner edge and loses it. Lightning already in place is left running, and the sound
// plays once however many edges are new.
void LinkedCashRespin::dealSymbolLinesAnimation() {
    bool anyNew = false;
    for (const auto& [edge, cells] : symbolLines) {
        Ref<Node>& lightning = anis[edge];
        if (cells == 1 && !lightning) {
            lightning = addLightning(edge);
            anyNew = true;
        } else if (cells > 1 && lightning) {
            std::exchange(lightning, {})->removeFromParent();
        }
    }
    if (anyNew) slot.playMusic("w_lightningaround");
}

Ref<Node> LinkedCashRespin::addLightning(const Edge& edge) {
    const auto [col, row] = edge.cell;
    // Half a cell back from the named cell: the upright edge of reel 3 stands at column 2.5, the
    // lower edge of row 1 at row 0.5.
    const Vec2 middle = edge.vertical ? slot.getCellPos(row, col - 0.5) : slot.getCellPos(row - 0.5, col);
    const bool turned = edge.vertical && look_.sideBolt.empty();
    const Ref<Clip> lightning =
        addThemeClip(slot, slot.respinLayer, edge.vertical && !turned ? look_.sideBolt : look_.bolt,
                     {.position = middle, .z = 30, .end = ClipEnd::Loop});
    lightning->setName("outline");
    lightning->setRotation(turned ? 90 : 0);
    // A cell is less high than wide, so a turned bolt is shortened: 0.65625 x 0.7 = 0.459375.
    lightning->setScaleX(0.65625 * (turned ? 0.7 : 1));
    lightning->setCascadeOpacity(true);
    lightning->setOpacity(0);
    lightning->run(act::fadeIn(0.5));
    return lightning;
}

// Either the label or the picture shows the worth, and the visible one is moved. Its running
// actions are stopped first, so two pulses never pull at it together.
void LinkedCashRespin::pulse(CellPos pos, bool fast) {
    const Ref<CashFace> face = faces[pos];
    if (!face) return;
    Node& target = face->label->isVisible() ? static_cast<Node&>(*face->label) : *face->pic;
    target.stopAllActions();
    runJackpotAction(target, fast);
}

void LinkedCashRespin::onRespin() {
    if (!look_.ticksOnEveryCount) slot.playMusic("w_changenum");
}

// The tick sounds either here or in onRespin, depending on the look, but not in both. A count of 0
// takes the plural form, like 2 or 3.
void LinkedCashRespin::setRespinCount(int left) {
    if (look_.ticksOnEveryCount) slot.playMusic("w_changenum");
    respinNode->descendant<Label>(look_.counterLabel)->setText(std::to_string(left));
    if (singular) singular->setVisible(left == 1);
    if (plural) plural->setVisible(left != 1);
}

void LinkedCashRespin::showRespinResetEffect() {
    // Where each count ticks, the tick is cut off so that it does not sound over the reset.
    if (look_.ticksOnEveryCount) slot.stopMusic("w_changenum");
    slot.playMusic("w_respinreset");
    sparkleCounter();
}

void LinkedCashRespin::sparkleCounter() {
    for (int effect : range(1, look_.counterSparks))
        addThemeParticles(slot, respinNode, fmt::format("particle/particle_respin_{}", effect),
                          {.position = look_.counterSparksAt});
}

// Returns the time until the bolts may start, by default 1 + 3.5 = 4.5 s. Where the highlight
// hides the symbols, they show again at that same moment.
double LinkedCashRespin::beginCollect() {
    constexpr double kHighlightTime = 3.5;
    slot.stopMusic("s5");
    slot.after(look_.highlightAfter, [this] {
        for (const HeldSymbol& symbol : queue.waiting()) {
            // A waiting entry without a cell has no place on the board to light up.
            if (!symbol.hasCell()) continue;
            addThemeClip(slot, slot.respinLayer, "jackpot", {.position = slot.getCellPos(symbol.pos), .z = 5});
            slot.playMusic(look_.highlightSound, true);
            if (!look_.highlightHides) continue;
            pulse(symbol.pos, false);
            if (const Ref<Node> held = heldNodes[symbol.pos]) held->setVisible(false);
        }
    });
    if (look_.highlightHides)
        slot.after(look_.highlightAfter + kHighlightTime, [this] {
            for (const auto& [pos, held] : heldNodes)
                if (held) held->setVisible(true);
        });
    return look_.highlightAfter + kHighlightTime;
}

// The win counts up when the bolt hits, 1/6 s after it leaves, while the returned 0.8 s spans the
// whole flight. The coin is copied into the closure because the symbol is only lent to this call.
double LinkedCashRespin::fly(const HeldSymbol& symbol) {
    const Ref<Clip> bolt = strikeBolt(slot, "thunder/collect", look_.bolts, symbol.pos, look_.boltSound);
    const bool onTablet = quor::padScaleY().has_value();
    if (onTablet) {
        quor::fixPos(*bolt, {0, look_.tabletLift});
        bolt->setScale(bolt->scaleX() * look_.tabletScaleX,
                       bolt->scaleY() * (symbol.pos.row == 1 ? look_.tabletScaleFirstRow : look_.tabletScaleY));
    }
    addThemeClip(slot, slot.respinLayer, "jackpot_notify",
                 {.position = slot.getCellPos(symbol.pos), .z = 10, .animation = look_.flyAnimation});
    if (look_.heldPulse) pulse(symbol.pos, true);
    slot.after(1.0 / 6, [this, onTablet, coin = symbol.coin] {
        Vec2 hit = winPoint();
        // A fixed height replaces that of the win before the tablet shift is added, so on tablets
        // the hit lands 70 below it by default.
        if (look_.hitHeight) hit.y = *look_.hitHeight;
        if (onTablet) hit += look_.tabletHitShift;
        addThemeClip(slot, slot.ctl->footer, "fankui", {.position = hit, .z = 100});
        queue.countUp(coin);
    });
    return kFlightTime;
}

// Both entries have fixed values, and takeFromRecord reads nothing back.
void LinkedCashRespin::addToRecord(Value& record) const {
    record.set("allowableGrand", false).set("jackpotPool", Value::list());
}

// finish comes last, so whatever it sets off finds the scenery, the counter and the bet already
// restored.
void LinkedCashRespin::close(Callback<> finish) {
    RespinFlags::showCounter(*respinNode, false);
    slot.hideRespinScenery();
    // A round of free spins keeps its scenery and its bet until it ends itself.
    if (!slot.inFreeSpins()) slot.backToBaseGame();
    finish();
}

}
