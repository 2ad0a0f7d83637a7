#include "Themes_free/features/LinkedCashRespin.h"

#include "Themes_free/features/LinkedCashFamily.h"
#include "Utils/Effects.h"
#include "Utils/Nodes.h"
#include "Utils/Stage.h"
#include "engine/Label.h"

namespace casino {

namespace {

constexpr double kEntryTime = 4;
constexpr double kFlightTime = 0.8;
constexpr double kOutlineDelay = 0.5;

HoldAndSpin::Rules rules(const LinkedCashRespin::Look& look) {
    return {.dialog = look.dialog,
            .joinsFreeSpinWin = false,
            .jackpotsFly = true,
            .countsApart = true,
            .dimmed = look.dimmed};
}

}

CollectBolts linkedCashBolts() {
    // By reel and row.
    return {
        {{479, 122, 0.68, -69}, {479, 181, 0.80, -53}, {479, 240, 0.96, -42}, {479, 299, 1.15, -34}},
        {{560, 122, 0.40, -53}, {560, 181, 0.58, -34}, {560, 240, 0.79, -24}, {560, 299, 1.01, -19}},
        {{640, 122, 0.25, 0}, {640, 181, 0.48, 0}, {640, 240, 0.72, 0}, {640, 299, 0.96, 0}},
    };
}

LinkedCashRespin::LinkedCashRespin(LinkedCashFamily& owner, Look look)
    : HoldAndSpin(owner, owner.cashValues, owner.topBar.pools, owner.topBar.lock, rules(look)), slot(owner),
      look_(std::move(look)) {}

void LinkedCashRespin::attachCounter(Ref<Node> counter) {
    respinNode = counter;
    singular = counter->descendant("tf_jdtbaitian_Copy_Copy");
    plural = singular->parent()->add<Sprite>({.position = singular->position(), .z = singular->zOrder()},
                                             slot.getPic("theme_frame/q_respin2.png"));
    counter->setVisible(false);
}

double LinkedCashRespin::playIntro() {
    symbolLines.clear();
    anis.clear();
    slot.needSpinList.clear();
    slot.stopMusic("s4");
    holdBoard();
    if (!std::exchange(skipsEntry, false)) {
        slot.after(1.5, [this] { playEntryScene(); });
        return kEntryTime;
    }
    slot.playMusic("s5");
    showBoard();
    return 0;
}

void LinkedCashRespin::playEntryScene() {
    const Ref<Layout> rsNode = addScreenLayout(slot, slot, "Dialogs/Scene", 60);
    rsNode->play(0, 60);
    quor::exShadow(rsNode);
    addThemeParticles(slot, rsNode, "particle/respin_enter", {.position = {640, 360}});
    slot.playMusic(look_.introSound);
    slot.after(3, [this, rsNode] {
        slot.playMusic("w_screenchange");
        if (!look_.switchClip.empty())
            addThemeClip(slot, slot, look_.switchClip, {.position = onScreen({400, 225}), .z = 100});
        if (!look_.switchSparks.empty())
            addThemeParticles(slot, slot.frameNode, look_.switchSparks, {.position = {640, 100}});
        rsNode->play(100, 105);
        slot.showRespinScenery();
        showBoard();
    });
    slot.after(3.0833, [this, rsNode] {
        slot.playMusic("s5");
        rsNode->removeFromParent();
    });
}

void LinkedCashRespin::showBoard() {
    const auto addLine = [this](std::string_view picture, double row, double col) {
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

void LinkedCashRespin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    const Vec2 place = slot.getCellPos(symbol.pos);
    Node& layer = *slot.respinLayer;
    layer.add<Sprite>({.position = place - Vec2{0, look_.heldBackDrop}, .scale = look_.heldBackScale},
                      slot.getPic(look_.heldBack));
    layer.add<Sprite>({.position = place, .scale = slot.cellSpriteScale, .z = 10 - symbol.pos.row, .name = "held"},
                      slot.getPic("i_j.png"));
    layer.add<CashFace>({.position = place, .z = 20}, slot, slot.family_.cash)->show(symbol.worth);
    addThemeClip(slot, layer, "jackpot_notify", {.position = place, .z = 10, .animation = "chufa"});
    slot.playMusic("j1");
}

void LinkedCashRespin::onCharged(CellPos pos) {
    for (const Edge& edge :
         {Edge{pos, false}, Edge{{pos.col, pos.row + 1}, false}, Edge{pos, true}, Edge{{pos.col + 1, pos.row}, true}})
        ++symbolLines[edge];
}

void LinkedCashRespin::onReelHeld(int reel, bool) {
    if (reel == (slot.needSpinList.empty() ? slot.col : slot.needSpinList.back()))
        slot.respinLayer->after(kOutlineDelay, [this] { dealSymbolLinesAnimation(); });
}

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
    const Vec2 middle = edge.vertical ? slot.getCellPos(row, col - 0.5) : slot.getCellPos(row - 0.5, col);
    const bool turned = edge.vertical && look_.sideBolt.empty();
    const Ref<Clip> lightning =
        addThemeClip(slot, slot.respinLayer, edge.vertical && !turned ? look_.sideBolt : look_.bolt,
                     {.position = middle, .z = 30, .end = ClipEnd::Loop});
    lightning->setName("outline");
    lightning->setRotation(turned ? 90 : 0);
    lightning->setScaleX(0.65625 * (turned ? 0.7 : 1));
    lightning->setCascadeOpacity(true);
    lightning->setOpacity(0);
    lightning->run(act::fadeIn(0.5));
    return lightning;
}

void LinkedCashRespin::onRespin() {
    slot.playMusic("w_changenum");
}

void LinkedCashRespin::setRespinCount(int left) {
    respinNode->descendant<Label>("major_Copy")->setText(std::to_string(left));
    singular->setVisible(left == 1);
    plural->setVisible(left != 1);
}

void LinkedCashRespin::showRespinResetEffect() {
    slot.playMusic("w_respinreset");
    sparkleCounter();
}

void LinkedCashRespin::sparkleCounter() {
    for (int effect : range(1, look_.counterSparks))
        addThemeParticles(slot, respinNode, fmt::format("particle/particle_respin_{}", effect),
                          {.position = {640, 576}});
}

double LinkedCashRespin::beginCollect() {
    constexpr double kHighlightTime = 3.5;
    slot.stopMusic("s5");
    slot.after(look_.highlightAfter, [this] {
        for (const HeldSymbol& symbol : queue.waiting()) {
            if (!symbol.hasCell()) continue;
            addThemeClip(slot, slot.respinLayer, "jackpot", {.position = slot.getCellPos(symbol.pos), .z = 5});
            slot.playMusic("j2", true);
        }
    });
    return look_.highlightAfter + kHighlightTime;
}

double LinkedCashRespin::fly(const HeldSymbol& symbol) {
    const Ref<Clip> bolt = strikeBolt(slot, "thunder/collect", look_.bolts, symbol.pos);
    const bool onTablet = quor::padScaleY().has_value();
    if (onTablet) {
        quor::fixPos(*bolt, {0, look_.tabletLift});
        bolt->setScale(bolt->scaleX() * look_.tabletScaleX,
                       bolt->scaleY() * (symbol.pos.row == 1 ? look_.tabletScaleFirstRow : look_.tabletScaleY));
    }
    addThemeClip(slot, slot.respinLayer, "jackpot_notify",
                 {.position = slot.getCellPos(symbol.pos), .z = 10, .animation = "jiesuan"});
    slot.after(1.0 / 6, [this, onTablet, coin = symbol.coin] {
        Vec2 hit = winPoint();
        if (look_.hitHeight) hit.y = *look_.hitHeight;
        if (onTablet) hit += look_.tabletHitShift;
        addThemeClip(slot, slot.ctl->footer, "fankui", {.position = hit, .z = 100});
        queue.countUp(coin);
    });
    return kFlightTime;
}

void LinkedCashRespin::close(Callback<> finish) {
    RespinFlags::showCounter(*respinNode, false);
    slot.rsBg.hide();
    // A round of free spins keeps its scenery and its bet until it ends itself.
    if (!slot.inFreeSpins()) slot.backToBaseGame();
    finish();
}

}
