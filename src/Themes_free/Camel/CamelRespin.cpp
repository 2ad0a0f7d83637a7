/*
 * Stages the cash respin on top of HoldAndSpin, which calls the overrides here. playIntro resets
 * the state of the last round and brings up the board, at once or after an entry scene. As symbols
 * are charged, onCharged counts the edges of their cells, and when the last spinning reel is held
 * the counts are turned into a lightning outline round the group. At the end beginCollect
 * highlights the symbols, fly sends each one's worth to the footer, and close restores the scenery
 * before it lets the game go on.
 */
#include "Themes_free/Camel/CamelRespin.h"

#include "Themes_free/Camel/ThemeCamel.h"
#include "Themes_free/features/CollectBolt.h"
#include "Utils/Effects.h"
#include "Utils/Nodes.h"
#include "Utils/Stage.h"
#include "engine/Label.h"

namespace casino::camel {

namespace {

constexpr double kEntryTime = 4;
constexpr double kFlightTime = 0.8;
constexpr double kOutlineDelay = 0.5;

// By reel and row.
const CollectBolts kBolts = {
    {{479, 122, 0.68, -69}, {479, 181, 0.80, -53}, {479, 240, 0.96, -42}, {479, 299, 1.15, -34}},
    {{560, 122, 0.40, -53}, {560, 181, 0.58, -34}, {560, 240, 0.79, -24}, {560, 299, 1.01, -19}},
    {{640, 122, 0.25, 0}, {640, 181, 0.48, 0}, {640, 240, 0.72, 0}, {640, 299, 0.96, 0}},
};

HoldAndSpin::Rules rules() {
    constexpr std::string_view kGlitter = "particle/particle_tanban_common";
    return {.dialog = {.layout = "Dialogs/jp_game",
                       .jackpot = {.node = "collect_grand",
                                   .sound = "s8",
                                   .lastFrame = 107,
                                   .sparksAfter = 1.7833,
                                   .sparks = {{kGlitter, {640, 360}}}},
                       .total = {.node = "respin_collect",
                                 .sound = "s3",
                                 .lastFrame = 124,
                                 .sparksAfter = 2.0667,
                                 .sparks = {{"particle/particle_shachen_BG", {640, 400}}, {kGlitter, {640, 400}}}}},
            .joinsFreeSpinWin = false,
            .jackpotsFly = true,
            .countsApart = true,
            .dimmed = Color::grey(75)};
}

}

// The base is built before slot is bound, hence the use of owner. ThemeCamel declares cashValues
// and topBar ahead of respinGame, and they must stay there to exist by now.
Respin::Respin(ThemeCamel& owner)
    : HoldAndSpin(owner, owner.cashValues, owner.topBar.pools, owner.topBar.lock, rules()), slot(owner) {}

void Respin::attachCounter(Ref<Node> counter) {
    respinNode = counter;
    singular = counter->descendant("tf_jdtbaitian_Copy_Copy");
    // The layout brings just the singular wording. The plural is laid over the same spot, and
    // setRespinCount shows one of the two.
    plural = singular->parent()->add<Sprite>({.position = singular->position(), .z = singular->zOrder()},
                                             slot.getPic("theme_frame/q_respin2.png"));
    counter->setVisible(false);
}

double Respin::playIntro() {
    // onCharged only ever adds to the counts, so those of an earlier respin would spoil the
    // outline of this one.
    symbolLines.clear();
    anis.clear();
    slot.needSpinList.clear();
    slot.stopMusic("s4");
    holdBoard();
    // Reading the flag also clears it, so it holds for one intro. The start game has then set the
    // scenery through showRespinScenery, and the board can show with no wait.
    if (!std::exchange(skipsEntry, false)) {
        slot.after(1.5, [this] { playEntryScene(); });
        return kEntryTime;
    }
    slot.playMusic("s5");
    showBoard();
    return 0;
}

void Respin::playEntryScene() {
    const Ref<Layout> rsNode = addScreenLayout(slot, slot, "Dialogs/Scene", 60);
    rsNode->play(0, 60);
    quor::exShadow(rsNode);
    addThemeParticles(slot, rsNode, "particle/respin_enter", {.position = {640, 360}});
    slot.playMusic("s3");
    slot.after(3, [this, rsNode] {
        slot.playMusic("w_screenchange");
        addThemeClip(slot, slot, "respin_switch", {.position = onScreen({400, 225}), .z = 100});
        rsNode->play(100, 105);
        slot.showRespinScenery();
        showBoard();
    });
    slot.after(3.0833, [this, rsNode] {
        slot.playMusic("s5");
        rsNode->removeFromParent();
    });
}

void Respin::showBoard() {
    const auto addLine = [this](std::string_view picture, double row, double col) {
        // Half steps lie between cells: column 2.5 is the border of reels 2 and 3.
        slot.respinLayer->add<Sprite>({.position = slot.getCellPos(row, col), .scale = kArtScale, .z = 5},
                                      slot.getPic(picture));
    };
    for (int col : range(1, slot.col - 1))
        addLine("theme_frame/line2.png", 2.5, col + 0.5);
    for (int row : range(1, slot.row - 1))
        addLine("theme_frame/line1.png", row + 0.5, 3);
    RespinFlags::showCounter(*respinNode, true);
    setRespinCount(3);
    sparkleCounter();
}

void Respin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    const Vec2 place = slot.getCellPos(symbol.pos);
    Node& layer = *slot.respinLayer;
    layer.add<Sprite>({.position = place, .scale = kArtScale}, slot.getPic("j_bg.png"));
    // Row 1 gets depth 9 and row 3 gets 7, so a lower symbol overlaps the one above it. The cash
    // face at 20 and the lightning at 30 stay in front of both.
    layer.add<Sprite>({.position = place, .scale = slot.cellSpriteScale, .z = 10 - symbol.pos.row, .name = "held"},
                      slot.getPic("i_j.png"));
    layer.add<CashFace>({.position = place, .z = 20}, slot, kCashStyle)->show(symbol.worth);
    addThemeClip(slot, layer, "jackpot_notify", {.position = place, .z = 10, .animation = "chufa"});
    slot.playMusic("j1");
}

void Respin::onCharged(CellPos pos) {
    // The cell's own bottom and left, then the bottom of the cell above and the left of the cell
    // to the right. Neighbours thus share a key: reels 2 and 3 in row 1 both count the vertical
    // edge of {3, 1}, which reaches 2 and is an inner edge. A cell must be reported once only, or
    // its own edges would look like inner ones.
    for (const Edge& edge :
         {Edge{pos, false}, Edge{{pos.col, pos.row + 1}, false}, Edge{pos, true}, Edge{{pos.col + 1, pos.row}, true}})
        ++symbolLines[edge];
}

void Respin::onReelHeld(int reel, bool) {
    // Waits for the last reel that spins: with 2 and 5 in the list, reel 5 starts the outline. An
    // empty list means that all reels spin, so it is the theme's last one.
    if (reel == (slot.needSpinList.empty() ? slot.col : slot.needSpinList.back()))
        slot.respinLayer->after(kOutlineDelay, [this] { dealSymbolLinesAnimation(); });
}

void Respin::dealSymbolLinesAnimation() {
    bool anyNew = false;
    for (const auto& [edge, cells] : symbolLines) {
        // A reference into the map, so that assigning to it stores the clip. A new edge starts out
        // empty.
        Ref<Node>& lightning = anis[edge];
        if (cells == 1 && !lightning) {
            lightning = addLightning(edge);
            anyNew = true;
        } else if (cells > 1 && lightning) {
            // An edge that has come to lie between two charged cells leaves the outline. Its entry
            // is emptied too, so the clip is not removed again next time.
            std::exchange(lightning, {})->removeFromParent();
        }
    }
    if (anyNew) slot.playMusic("w_lightningaround");
}

Ref<Node> Respin::addLightning(const Edge& edge) {
    const auto [col, row] = edge.cell;
    // getCellPos takes the row first, whereas CellPos holds the column first. For cell {2, 1} the
    // left edge is at row 1, column 1.5, and the bottom edge at row 0.5, column 2.
    const Vec2 middle = edge.vertical ? slot.getCellPos(row, col - 0.5) : slot.getCellPos(row - 0.5, col);
    const Ref<Clip> lightning =
        addThemeClip(slot, slot.respinLayer, "thunder/line", {.position = middle, .z = 30, .end = ClipEnd::Loop});
    lightning->setName("outline");
    lightning->setRotation(edge.vertical ? 90 : 0);
    // The X scale sets the length even for a vertical line, since scaling applies before the
    // rotation.
    lightning->setScaleX(0.65625 * (edge.vertical ? 0.7 : 1));
    lightning->setCascadeOpacity(true);
    lightning->setOpacity(0);
    lightning->run(act::fadeIn(0.5));
    return lightning;
}

void Respin::onRespin() {
    slot.playMusic("w_changenum");
}

void Respin::setRespinCount(int left) {
    respinNode->descendant<Label>("major_Copy")->setText(std::to_string(left));
    // Zero takes the plural as well.
    singular->setVisible(left == 1);
    plural->setVisible(left != 1);
}

void Respin::showRespinResetEffect() {
    slot.playMusic("w_respinreset");
    sparkleCounter();
}

void Respin::sparkleCounter() {
    for (int effect : {1, 2})
        addThemeParticles(slot, respinNode, fmt::format("particle/particle_respin_{}", effect),
                          {.position = {640, 576}});
}

// Returns 4.5 s at once. The queue is read a second later, when the highlights start, and symbols
// without a cell have no place to show one.
double Respin::beginCollect() {
    constexpr double kHighlightAfter = 1, kHighlightTime = 3.5;
    slot.stopMusic("s5");
    slot.after(kHighlightAfter, [this] {
        for (const HeldSymbol& symbol : queue.waiting()) {
            if (!symbol.hasCell()) continue;
            addThemeClip(slot, slot.respinLayer, "jackpot", {.position = slot.getCellPos(symbol.pos), .z = 5});
            slot.playMusic("j2", true);
        }
    });
    return kHighlightAfter + kHighlightTime;
}

double Respin::fly(const HeldSymbol& symbol) {
    const Ref<Clip> bolt = strikeBolt(slot, "thunder/collect", kBolts, symbol.pos);
    const bool onTablet = quor::padScaleY().has_value();
    if (onTablet) {
        quor::fixPos(*bolt, {0, 50});
        bolt->setScale(bolt->scaleX() * 0.8, bolt->scaleY() * (symbol.pos.row == 1 ? 1.2 : 1.35));
    }
    addThemeClip(slot, slot.respinLayer, "jackpot_notify",
                 {.position = slot.getCellPos(symbol.pos), .z = 10, .animation = "jiesuan"});
    // The coin is copied because the reference to symbol may not last until the callback runs.
    slot.after(1.0 / 6, [this, onTablet, coin = symbol.coin] {
        const Vec2 hit = winPoint() + (onTablet ? Vec2{25, -70} : Vec2{});
        addThemeClip(slot, slot.ctl->footer, "fankui", {.position = hit, .z = 100});
        queue.countUp(coin);
    });
    return kFlightTime;
}

void Respin::close(Callback<> finish) {
    RespinFlags::showCounter(*respinNode, false);
    slot.rsBg.hide();
    // A round of free spins keeps its scenery and its bet until it ends itself.
    if (!slot.inFreeSpins()) slot.backToBaseGame();
    // Last, so that what follows finds the scenery and the bet restored.
    finish();
}

}
