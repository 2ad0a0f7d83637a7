#include "Themes_free/Orvane/ThemeOrvane.h"

#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "Utils/Nodes.h"

namespace casino::orvane {

namespace {

using enum JackpotTier;

constexpr int kThemeId = 40020;
constexpr double kBoardDrop = 11;
constexpr int kTopBarZ = 100, kHeartEffectZ = 8;
/// Outside free spins, this share of all else that rolls by turns into a heart.
constexpr double kFillerHeartChance = 0.14;
constexpr Coins kFullFreeSpinWinUpTo = 1'000'000'000;

const RegisterTheme<ThemeOrvane> registered{kThemeId};

}

ThemeOrvane::ThemeOrvane()
    : hearts{{9, {1, 2, 3, 4, 5, 10, 15, 20, 25, 30, 40, 50, 60, 80, 100, Mini, Minor, Major, Grand}}} {}

void ThemeOrvane::init() {
    up_pic = {"s", "j"};
    big_pic = {"w"};
    on_pic = {0};
    specials_pic = {"s"};
    specials_rate = {{"s", 50}};
    addStack("w", 3);
    addStack("j", 3);
    cellSpriteScale = kSymbolScale;
    addCenter = 3;
    roundLightIndex = 7;
    reelStopDur = 0.04;
    showsFastSpeed = true;
    theme_musics_add = {"s8",
                        "s5",
                        "w_heartfly",
                        "s4",
                        "w_expanding",
                        "w_heartland",
                        "w_jackpoteffect",
                        "w_respinreset",
                        "w_respinfeature"};
    specialPicFileList = {"spine/fankui/chouma-ban.png",
                          "spine/grand/grand.png",
                          "spine/heart/xin.png",
                          "spine/heart_notify/chouma-tishi.png",
                          "spine/scatter/scatter.png",
                          "spine/scatter/scatter2.png",
                          "spine/scatter/scatter3.png",
                          "spine/scatter/scatter4.png",
                          "spine/scatter_notify/tishi.png",
                          "spine/wild/wild.png",
                          "spine/wild/wild2.png",
                          "respinEffects/bg.png",
                          "respinEffects/middle.png",
                          "j.png",
                          "j1.png",
                          "j2.png",
                          "j3.png",
                          "j4.png"};
    ThemeModel7::init({.id = kThemeId,
                       .count = 9,
                       .lines = 50,
                       .grid = {5, 3, 109, 100},
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s", "j"},
                       .lineTable = GiantReel::lineTable(),
                       .paytablePages = 4});
    openNewScatterEffect();

    const FreeSpinFrames frames{.in = {0, 105}, .inTime = 1.75, .out = {180, 188}};
    freeSpinConfig = {getPic("Dialogs/"), getPic("Dialogs/free_spin"), frames, frames, frames};
    topBar.lock.minBet = grandBetNow();
}

void ThemeOrvane::initPics() {
    ThemeModel7::initPics();
    specialPics[GiantReel::kBlank] = getPic("nil.png");
}

void ThemeOrvane::setControl(ThemeControl& control) {
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

void ThemeOrvane::initFrameNodeSelf() {
    quor::fixPos(*spinLayer, {0, -kBoardDrop});
    addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    rsBg = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", SpinLayer::kEffectsZ - 1)->descendant("rs_bg");
    rsBg->setVisible(false);

    topBar.attach(addScreenLayout(*this, *this, "theme_frame/topBar", kTopBarZ));
    respinGame.flags.attach(topBar.node->descendant("Node_1_Copy"));
    frametip.attach(topBar.node->findDescendant("clickArea"));
}

void ThemeOrvane::adjustTheme(Value& reply) {
    ThemeModel7::adjustTheme(reply);
    if (!reply["free_spins"]) frametip.show();
}

EntryAnswer ThemeOrvane::onEnterTheme(Value& reply) {
    if (!reply["free_spins"]) after(1.5, [this] { playMusic("s4"); });
    return EntryAnswer::GoOn;
}

Owned<ReelCell> ThemeOrvane::makeCell() {
    CashStyle style = kHeldStyle;
    style.amountPicture = "j.png";
    return create<CashCell>(*this, style);
}

Owned<ReelCell> ThemeOrvane::createCellSprite(Symbol key, const CellSlot& slot) {
    return ThemeModel7::createCellSprite(key == "j" ? getNormalKey(slot.col) : key, slot);
}

void ThemeOrvane::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    if (!slot.free && !slot.isResult() && rng().chance(kFillerHeartChance)) key = "j";
    const bool inBlock = slot.free && giant.covers(slot.col);
    key = inBlock ? giant.giantFor(key, slot) : giant.symbolOf(key);
    ThemeModel7::updateCellSprite(cell, showJackpotLabel(CashCell::faceOf(cell), key, slot.col), slot);
    if (inBlock && key) cell.setScale(kGiantScale);
}

Symbol ThemeOrvane::showJackpotLabel(CashFace& face, Symbol key, int reel) {
    face.hide();
    if (!key) return GiantReel::kBlank;
    const std::optional<CashWorth> worth = key == "j" ? hearts.rollingWorth() : hearts.find(key);
    if (!worth) return key == "j" ? getNormalKey(reel) : key;
    face.show(*worth);
    return "j";
}

void ThemeOrvane::onSpinStop(Value& rets) {
    blockWildShown = false;
    effects.dealRetData(rets, hearts);
    ThemeModel7::onSpinStop(rets);
}

void ThemeOrvane::onReelStop(int reel) {
    ThemeModel7::onReelStop(reel);
    for (CellPos pos : effects.JPNotifyList) {
        if (pos.col != reel) continue;
        playJackpotAnimation(pos, "heart_notify");
        playMusic("w_heartland");
    }
}

void ThemeOrvane::playJackpotAnimation(CellPos pos, std::string_view clip) {
    addThemeClip(*this, animateNode(), clip,
                 {.position = getCellPos(pos), .z = kHeartEffectZ, .scale = effects.scaleOn(pos.col)});
}

void ThemeOrvane::playReelStopMusic(int reel, Callback<> landing) {
    if (!effects.isSilent(reel)) ThemeModel7::playReelStopMusic(reel, landing);
}

std::optional<double> ThemeOrvane::getReelStopDelay(int reel, bool speedUp, bool fastStopped) {
    if (speedUp && !fastStopped && inFreeSpins()) return std::nullopt;
    return ThemeModel7::getReelStopDelay(reel, speedUp, fastStopped);
}

void ThemeOrvane::runWildAction(CellPos pos, const WinShow& show) {
    stopMusic("w1");
    const bool inBlock = giant.covers(pos.col);
    if (show.stage == WinStage::Skip || (inBlock && std::exchange(blockWildShown, true))) return;
    addThemeClip(*this, animateNode(), "wild",
                 {.position = effects.placeOf(pos),
                  .scale = effects.scaleOn(pos.col),
                  .end = inBlock ? ClipEnd::Remove : ClipEnd::Loop});
    playMusic("w1", true);
}

Ref<BaseFreespinDialog> ThemeOrvane::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    FreeSpinScreen shortened = screen;
    shortened.parseCoins = call([](Coins win) { return amountText(win, kFullFreeSpinWinUpTo); });
    return ThemeModel7::showFreeSpinDialog(shortened, kind);
}

}
