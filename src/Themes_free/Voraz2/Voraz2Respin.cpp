#include "Themes_free/Voraz2/Voraz2Respin.h"

#include "Model/Theme/SpinLayer.h"
#include "Themes_free/Voraz2/ThemeVoraz2.h"
#include "Utils/Sound.h"

namespace casino::voraz2 {

namespace {

constexpr double kStartPageAfter = 1.5, kMusicAfter = 4.5, kLookAfter = 5.2, kIntroTime = 5;
constexpr double kCollectAfter = 1.5, kCountAfter = 0.5, kFlightTime = 0.5, kNextAfter = 0.3;
constexpr double kCloseWait = 3;
constexpr Vec2 kCounterSparks{625, 530}, kCountSpark{415, 540};
constexpr int kHeldZ = 30;

HoldAndSpin::Rules rules() {
    constexpr std::string_view kGlitter = "particle/particle_tangguo_jiesuan";
    return {.dialog = {.layout = "bonus_game/respin",
                       .jackpot = {.node = "node_collect_jackpot",
                                   .sound = "w_jp",
                                   .lastFrame = 85,
                                   .sparksAfter = 0.9,
                                   .sparks = {{kGlitter, {}, "coinsLabel"}},
                                   .fullUpTo = 1'000'000'000,
                                   .button = "collect_btn",
                                   .label = "coinsLabel"},
                       .total = {.node = "node_collect",
                                 .sound = "s3",
                                 .lastFrame = 91,
                                 .sparksAfter = 0.9,
                                 .armedAfter = 1.5167,
                                 .sparks = {{kGlitter, {}, "coinsLabel"}},
                                 .fullUpTo = 1'000'000'000,
                                 .button = "collect_btn",
                                 .label = "coinsLabel"},
                       .start = RespinDialog::Page{.node = "node_start", .sound = "w_cashrespin", .lastFrame = 42},
                       .closing = {160, 165},
                       .themeZ = 3000},
            .saved = true,
            .jackpotsFly = true,
            .dimmed = Color::grey(75)};
}

}

Respin::Respin(ThemeVoraz2& owner)
    : HoldAndSpin(owner, owner.cashValues, owner.topBar.pools, owner.topBar.lock, rules()), slot(owner) {}

double Respin::playIntro() {
    quor::stopBackgroundMusic();
    slot.jackpotList.clear();
    slot.switchBGAndFloor("respin");
    slot.map.hide(true);
    slot.map.isCanShow = false;
    holdBoard();
    if (slot.respinResumeState) {
        showRespinLook(false);
        return 0;
    }
    slot.after(kStartPageAfter, [this] {
        const Ref<Node> page = jackpotGame->showStartNode();
        slot.after(0.5, [this, page] {
            if (const Ref<Node> title = page->findDescendant("tb_biaoti02"))
                addThemeClip(slot, title->parent(), "cash_respin",
                             {.position = title->position(), .z = title->zOrder() + 1, .scale = 1});
        });
    });
    slot.after(kMusicAfter, [this] { slot.playMusic("s6"); });
    slot.after(kLookAfter, [this] {
        jackpotGame->hideStartNode();
        showRespinLook(true);
    });
    return kIntroTime;
}

void Respin::showRespinLook(bool fresh) {
    for (int reel : range(1, slot.col - 1))
        slot.respinLayer
            ->add<Sprite>({.position = slot.getCellPos(2, reel + 0.5), .z = 5, .name = "line"}, slot.getPic("line.png"))
            ->setScale(1, kArtScale);
    slot.freeSpinCounter.setVisible(false);
    slot.respinCounter.setVisible(true);
    setRespinCount(3);
    slot.loadingBar.setVisible(false);
    slot.chest->setVisible(false);
    slot.chestSparkle->setVisible(false);
    if (fresh) sparkleCounter();
}

void Respin::sparkleCounter() {
    for (int effect : {1, 2})
        addThemeParticles(slot, slot.topBar.node, fmt::format("particle/particle_respin_{}", effect),
                          {.position = kCounterSparks});
}

void Respin::addRespinLayerSymbol(const HeldSymbol& symbol) {
    const Vec2 place = slot.getCellPos(symbol.pos);
    Node& layer = *slot.respinLayer;
    const Ref<Clip> held =
        addThemeClip(slot, layer, "jackpot_notify",
                     {.position = place, .z = kHeldZ - 3 * symbol.pos.row, .animation = "wuzi", .end = ClipEnd::Hold});
    held->setScale(0.64, kArtScale);
    held->setTimeScale(0.8);
    layer.add<Sprite>({.position = place, .scale = slot.cellSpriteScale, .z = kHeldZ - 3 * symbol.pos.row + 1},
                      slot.getPic("i_j.png"));
    layer.add<CashFace>({.position = place, .z = kHeldZ + 10}, slot, kCashStyle)->show(symbol.worth);
    if (symbol.pos.col == 5 && slot.inFreeSpins() && !slot.inDoorFreeSpins())
        layer.add<Sprite>({.position = place - Vec2{0, 24}, .scale = 0.3125, .z = kHeldZ + 11},
                          slot.getPic("i_jw.png"));
}

void Respin::setRespinCount(int left) {
    slot.respinCounter.setCount(left);
    if (left != 3) addThemeParticles(slot, slot.topBar.node, "particle/particle_respin_3", {.position = kCountSpark});
}

void Respin::showRespinResetEffect() {
    slot.playMusic("w_cashreset");
    sparkleCounter();
}

double Respin::beginCollect() {
    slot.stopMusic("s6");
    return kCollectAfter;
}

double Respin::fly(const HeldSymbol& symbol) {
    slot.playMusic("w_lightlink");
    if (symbol.hasCell())
        addThemeClip(slot, slot.respinLayer, "jackpot_collect", {.position = slot.getCellPos(symbol.pos), .z = 50});
    addThemeClip(slot, slot.ctl->footer, "fankui", {.position = winPoint(), .z = 100});
    slot.after(kCountAfter, [this, coin = symbol.coin] { queue.countUp(coin); });
    return kFlightTime + kNextAfter;
}

void Respin::close(Callback<> finish) {
    for (const HeldSymbol& symbol : held())
        addThemeClip(slot, slot.respinLayer, "jackpot_end", {.position = slot.getCellPos(symbol.pos), .z = 60});
    slot.playMusic("w_lightlinktrigger");
    slot.respinCounter.setVisible(false);
    if (slot.inFreeSpins()) {
        slot.freeSpinCounter.setVisible(true);
        slot.switchBGAndFloor("freespin");
    } else {
        slot.loadingBar.setVisible(true);
        slot.chest->setVisible(true);
        slot.chestSparkle->setVisible(true);
        slot.map.isCanShow = true;
        slot.switchBGAndFloor("normal");
    }
    slot.after(kCloseWait, [finish]() mutable { finish(); });
}

}
