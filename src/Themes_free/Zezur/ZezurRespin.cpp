#include "Themes_free/Zezur/ZezurRespin.h"

#include "Themes_free/Zezur/ThemeZezur.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/Label.h"

namespace casino::zezur {

namespace {

/// From the step's start: the start block, then from it the panel, the music and the counter.
constexpr double kStartBlockAfter = 2, kPanelAt = 1.5, kMusicAt = 4, kPanelStays = 169 / 60.0;
constexpr double kIntroLength = kStartBlockAfter + 3.5;
constexpr double kCollectDelay = 0.5, kCountStep = 0.7, kCloseAfter = 3;
/// Of the feedback on the footer's win, from the shared win point.
constexpr Vec2 kFeedbackShift = {0, -15};
constexpr double kTabletFeedbackLift = 25;
constexpr double kHeldGiantScale = 3;
constexpr int kBackZ = -1, kHeldZ = 5, kHeldGiantZ = 6, kLabelZ = 20, kCountZ = 15, kPanelsZ = 11;
/// In the counter, about its number.
constexpr Vec2 kResetBurstsAt = {0, 6};
constexpr double kBurstsStay = 2;
/// What the start panel sets the counter to, for four respins at most.
constexpr int kRespinsAtStart = 3;

HoldAndSpin::Rules rules() {
    return {
        .dialog = {.layout = "Dialogs/jp_game",
                   .jackpot = {.node = "collect_grand", .sound = "jackpot_dialog", .lastFrame = 48},
                   .total = {.node = "respin_collect",
                             .sound = "s3",
                             .lastFrame = 90,
                             .fullUpTo = 100'000'000'000,
                             .closing = FreeSpinFrames::Span{130, 163},
                             .closeTime = 0.5},
                   .start = RespinDialog::Page{.node = "respin_start",
                                               .sound = "w_respinfeature",
                                               .lastFrame = 49,
                                               .sparksAfter = 20 / 60.0,
                                               .sparks = {{.file = "particle/respin_tanban", .position = {400, 225}}}},
                   .closing = {100, 107},
                   .themeZ = kPanelsZ},
        .addsRespinWin = false};
}

}

Respin::Respin(ThemeZezur& owner)
    : GiantRespin(owner, owner.reels.cash, owner.topBar, owner.reels.giant, rules()), slot(owner) {}

double Respin::playIntro() {
    slot.after(kStartBlockAfter, [this] { startBlock(); });
    return kIntroLength;
}

void Respin::startBlock() {
    slot.reels.effects.JPNotifyList.clear();
    slot.stopMusic("s0");
    slot.stopMusic("s4");
    slot.clearAnimate();
    holdOpeningBoard();
    slot.playMusic("w_jackpoteffect");
    const Ref<Node> effects = slot.respinLayer->add<Node>();
    effects->after(kPanelAt, [this] { jackpotGame->showStartNode(); });
    effects->after(kMusicAt, [this] { slot.playMusic("s5"); });
    effects->after(kPanelAt + kPanelStays, [this] { showCounter(); });
}

void Respin::showCounter() {
    jackpotGame->hideStartNode();
    if (slot.inFreeSpins()) {
        for (int reel : {1, slot.col})
            slot.respinLayer->add<Sprite>({.position = slot.getCellPos(GiantReel::kCentre.row, reel), .scale = 0.3125},
                                          slot.getPic("line.png"));
    }
    dimBoard();
    flags.setRespinCountVisible(true);
    setRespinCount(kRespinsAtStart);
    slot.frBg->setVisible(true);
    burstOnCounter();
}

// The counter is a number, "SPINS" with its plural ending; it is also what the game counts with.
void Respin::setRespinCount(int left) {
    flags.node->descendant<Label>("one")->setText(std::to_string(left));
    flags.node->descendant("2")->setVisible(left != 1);
    machine.respinCount = left;
}

void Respin::showRespinResetEffect() {
    slot.playMusic("w_respinreset");
    burstOnCounter();
}

void Respin::burstOnCounter() {
    for (const char* burst : {"particle/respin_reset1", "particle/respin_reset2"})
        removeAfter(addThemeParticles(slot, flags.node, burst, {.position = kResetBurstsAt}, Blend::Additive),
                    kBurstsStay);
}

void Respin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    const bool big = giant.covers(symbol.pos.col);
    const Ref<Node> held = slot.respinLayer->add<Node>(
        {.position = slot.getCellPos(symbol.pos), .z = big ? kHeldGiantZ : kHeldZ, .name = "held"});
    held->add<Sprite>({.scale = kArtScale / 2 * (big ? kHeldGiantScale : 1), .z = kBackZ}, slot.getPic("j_bg.png"));
    held->add<Sprite>({.scale = kSymbolScale * (big ? kHeldGiantScale : 1), .name = "chip"}, slot.pictureOf("j"));
    // The big chip's worth is a chip's worth three times over, and stands as high over its middle as on the reel.
    held->add<CashFace>({.scale = big ? kHeldGiantScale : 1, .z = kLabelZ}, slot, kCashStyle)->show(symbol.worth);
}

void Respin::onCharged(CellPos) {
    slot.playMusic("w_heartland");
}

double Respin::beginCollect() {
    slot.stopMusic("rb1");
    slot.stopMusic("s5");
    return kCollectDelay;
}

double Respin::fly(const HeldSymbol& symbol) {
    slot.playMusic("w_heartfly");
    addThemeClip(slot, slot.respinLayer, "jackpot_count",
                 {.position = slot.getCellPos(symbol.pos),
                  .z = kCountZ,
                  .scale = slot.reels.effects.scaleOn(symbol.pos.col),
                  .animation = "1"});
    addThemeClip(slot, slot.ctl->footer, "fankui", {.position = feedbackPoint(), .z = 100});
    slot.after(kCountStep, [this, coin = symbol.coin] { queue.countUp(coin); });
    return kCountStep;
}

// Under the footer's win: the shared point a little lower, and on a tablet lower by the design's margin less 25.
Vec2 Respin::feedbackPoint() const {
    Vec2 point = winPoint() + kFeedbackShift;
    if (quor::padScaleY()) point.y += kTabletFeedbackLift - quor::winFixY();
    return point;
}

// Every chip flashes as it goes; the pipeline goes on once the flashes have played.
void Respin::close(Callback<> finish) {
    for (const HeldSymbol& symbol : held()) {
        for (const Ref<Node>& node : slot.respinLayer->children())
            if (node->name() == "held" && node->position() == slot.getCellPos(symbol.pos))
                node->descendant("chip")->setVisible(false);
        addThemeClip(slot, slot.respinLayer, "jackpot",
                     {.position = slot.getCellPos(symbol.pos),
                      .z = 20 - symbol.pos.row,
                      .scale = slot.reels.effects.scaleOn(symbol.pos.col),
                      .animation = "1"});
        slot.playMusic("w_lightlinktrigger", true);
    }
    for (const auto& column : slot.spinLayer->spins)
        for (const auto& cell : column->cells)
            cell->sprite->setColor(Color::white());
    slot.frBg->setVisible(false);
    flags.setRespinCountVisible(false);
    slot.after(kCloseAfter, [finish] { finish(); });
}

}
