#include "Themes_free/ZoziVeru2/ThemeZoziVeru2.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Theme/Machine.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "UI/Header/Header.h"
#include "UI/Slot/Star.h"
#include "UI/common/Scene.h"
#include "Utils/JackpotCounters.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "dataconfig/Economy.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Button.h"
#include "shell/Files.h"

namespace casino::zozi_veru2 {

namespace {

constexpr int kReels = 6, kRows = 4, kHeldReel = 6, kFreeReelSymbol = 7;
constexpr Coins kMajorTimes = 100, kGrandTimes = 1000;
constexpr int kLadderTimes = 100;
constexpr Coins kMinBetFullUpTo = 1'000'000, kFreeWinFullUpTo = 10'000'000'000;
constexpr int kBurst = -1;
constexpr Vec2 kFigureClipShift{-2, 202};
constexpr int kFrameZ = SpinLayer::kEffectsZ + 1, kTopBarZ = SpinLayer::kEffectsZ + 2, kFloorZ = -1;
constexpr int kNotifyZ = 20, kFlightZ = 10;
constexpr double kLineWait = 2.07, kLineTurn = 0.3, kLineFlightAfter = 0.6, kFlight = 0.6, kArrivalToLevel = 0.67;
constexpr double kScatterWin = 2.9, kRemoveAfter = 1.0 / 30;
constexpr int kDialogLightZ = 10, kRaisedHeaderZ = 2, kDialogZ = 1;
constexpr int kTipButtons = 2, kTipButtonZ = 15;
constexpr double kTipButtonGap = 24;
constexpr Vec2 kStartLight{640, 365}, kCollectLight{640, 372};
constexpr std::string_view kTipFile = "tf_tishi.png";
constexpr Vec2 kTipAt{400, 330};
constexpr int kTipZ = 100;
constexpr double kTipStays = 8, kTipFade = 0.5, kTipCloseFade = 0.7;
constexpr int kPoolZ = 10;
constexpr double kMajorScale = 0.5, kGrandScale = 0.55;
constexpr int kPoolShortFrom = 7;

PayLines lineTable() {
    return {{1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0}, {3, 3, 3, 3, 3, 3}, {0, 1, 2, 2, 1, 0},
            {3, 2, 1, 1, 2, 3}, {1, 2, 3, 3, 2, 1}, {2, 1, 0, 0, 1, 2}, {0, 1, 0, 0, 1, 0}, {3, 2, 3, 3, 2, 3},
            {1, 0, 1, 1, 0, 1}, {2, 3, 2, 2, 3, 2}, {1, 2, 1, 1, 2, 1}, {2, 1, 2, 2, 1, 2}, {0, 0, 1, 1, 0, 0},
            {3, 3, 2, 2, 3, 3}, {1, 1, 2, 2, 1, 1}, {2, 2, 1, 1, 2, 2}, {2, 2, 3, 3, 2, 2}, {1, 1, 0, 0, 1, 1},
            {1, 2, 2, 2, 2, 1}, {2, 1, 1, 1, 1, 2}, {1, 0, 0, 0, 0, 1}, {2, 3, 3, 3, 3, 2}, {3, 2, 2, 2, 2, 3},
            {0, 1, 1, 1, 1, 0}, {2, 0, 0, 0, 0, 2}, {1, 3, 3, 3, 3, 1}, {3, 1, 1, 1, 1, 3}, {0, 2, 2, 2, 2, 0},
            {2, 2, 0, 0, 2, 2}, {1, 1, 3, 3, 1, 1}, {0, 0, 2, 2, 0, 0}, {3, 3, 1, 1, 3, 3}, {3, 3, 0, 0, 3, 3},
            {0, 0, 3, 3, 0, 0}, {3, 2, 1, 0, 0, 0}, {0, 1, 2, 3, 3, 3}, {0, 0, 0, 1, 2, 3}, {3, 3, 3, 2, 1, 0},
            {2, 1, 0, 0, 0, 0}, {1, 2, 3, 3, 3, 3}, {0, 0, 0, 0, 1, 2}, {3, 3, 3, 3, 2, 1}, {3, 2, 1, 1, 1, 1},
            {0, 1, 2, 2, 2, 2}, {1, 1, 1, 1, 2, 3}, {2, 2, 2, 2, 1, 0}, {1, 3, 0, 0, 3, 1}, {2, 0, 3, 3, 0, 2}};
}

/// The levels at which the first ladder's figure changes; the stored rows between repeat it.
GrandBets firstLadder() {
    return {{1, 50},       {10, 100},     {20, 200},      {30, 300},      {40, 500},      {50, 600},
            {75, 800},     {125, 1000},   {200, 2000},    {300, 3000},    {500, 5000},    {600, 7500},
            {700, 10000},  {800, 12000},  {900, 15000},   {1000, 20000},  {1200, 25000},  {1600, 35000},
            {2000, 50000}, {2400, 75000}, {3000, 100000}, {4000, 150000}, {6000, 375000}, {7800, 500000}};
}

GrandBets secondLadder() {
    return {{1, 10000},         {30, 15000},       {40, 20000},       {50, 40000},        {100, 50000},
            {200, 100000},      {300, 150000},     {400, 200000},     {500, 300000},      {600, 400000},
            {700, 600000},      {900, 1000000},    {1000, 2000000},   {1100, 4000000},    {1600, 14000000},
            {2000, 15000000},   {2400, 20000000},  {2600, 30000000},  {3000, 40000000},   {3500, 60000000},
            {4000, 100000000},  {6000, 150000000}, {8000, 200000000}, {10000, 300000000}, {20000, 800000000},
            {30000, 1000000000}};
}

/// The figure picture, 1 to 3, that a level shows while locked.
int figurePicture(int level) {
    switch (level) {
    case 1:
    case 2: return 1;
    case 3: return 2;
    default: return 3;
    }
}

/// The machine's free-spin screens, with a light over the start and the collect panels.
class FreeSpinDialogZoziVeru2 final : public BaseFreespinDialog {
public:
    FreeSpinDialogZoziVeru2(ThemeControl& control, FreeSpinConfig config, Theme& theme)
        : BaseFreespinDialog(control, std::move(config)), theme_(theme) {}

private:
    void initStartLayout() override {
        BaseFreespinDialog::initStartLayout();
        light(startRoot.node, "common_tanbanchufa", kStartLight);
    }
    void initCollectLayout() override {
        BaseFreespinDialog::initCollectLayout();
        light(collectRoot.node, "common_tanbanjiesuan", kCollectLight);
    }
    void light(const Ref<Node>& panel, std::string_view clip, Vec2 at) {
        // The point is one of the whole layout, in which the panel lies.
        if (panel && panel->parent())
            addThemeClip(theme_, panel->parent(), clip, {.position = at, .z = kDialogLightZ, .end = ClipEnd::Loop});
    }

    Theme& theme_;
};

}

int figureLevel(int collected) {
    if (collected < 11) return 1;
    if (collected < 24) return 2;
    if (collected < 39) return 3;
    return 4;
}

Coins figureMinBet(int playerLevel, bool newerEconomy) {
    const GrandBets ladder = newerEconomy ? secondLadder() : firstLadder();
    for (int index = ladder.size(); index >= 1; --index)
        if (ladder[index].level <= playerLevel) return ladder[index].bet * kLadderTimes;
    return ladder[1].bet * kLadderTimes;
}

List<WildRun> findWildRuns(const SymbolMatrix& matrix) {
    List<WildRun> runs;
    for (int row = 1; row <= kRows; ++row) {
        std::optional<int> first, last;
        for (int reel = 1; reel <= std::min(kReels, matrix.size()); ++reel) {
            if (row > matrix[reel].size() || matrix[reel][row] != "w") continue;
            if (!first)
                first = reel;
            else
                last = reel;
        }
        if (first && last) runs.push({.row = row, .begCol = *first, .endCol = *last});
    }
    return runs;
}

void ThemeZoziVeru2::init() {
    up_pic = specials_pic = {"s"};
    big_pic = {"w"};
    specials_rate = {{"s", 50}};
    specialItemConfig = {{"s", {.minCnt = 3, .colSet = {1, 1, 1, 1, 1, 1}}}};
    isNewBonusGame = true;
    cellSpriteScale = 0.3125;
    theme_musics_add = {"s0", "s4"};
    roundLightIndex = 7;
    reelStopDur = 0.04;
    featurelines = 50;
    baseMusicDelay = 4;
    oneScatterAReelAtFirst = true;
    // Its landing scatters play their own animation, and keep no blink.
    blinksScatters = false;
    specialPicFileList = {"spine/dan_fankui/dan_fankui.png",
                          "spine/guang/tanban_guoguang.png",
                          "spine/jindan-guang/guang.png",
                          "spine/jindan-huo/jindan-huo.png",
                          "spine/jindan-huo/jindan-huo2.png",
                          "spine/jindan-suilie/suilie.png",
                          "spine/scatter/scatter.png",
                          "spine/scatter/scatter2.png",
                          "spine/scatter_notify/scatter_tishi.png",
                          "spine/scatter_notify/scatter_tishi2.png",
                          "spine/scatter_notify/scatter_tishi3.png",
                          "spine/wild/wild.png",
                          "spine/wild/wild2.png",
                          "spine/wild/wild3.png",
                          "spine/wild/wild4.png",
                          "spine/wild/wild5.png",
                          "spine/wild_activate_nor/wild-chuxian.png",
                          "spine/wild_activate_nor/wild-chuxian2.png",
                          "spine/wild_activate_open/wild-chufa.png",
                          "spine/wild_activate_open/wild-chufa2.png",
                          "spine/wild_activate_open/wild-chufa3.png",
                          "spine/wild_hold/daiji.png",
                          "spine/wild_hold/daiji2.png",
                          "spine/wild_hold/liedengdai.png",
                          "spine/wild_notify/wild-tishi.png",
                          "spine/wild_notify/wild-tishi2.png"};
    ThemeModel7::init({.id = kThemeId,
                       .count = 11,
                       .lines = 50,
                       .grid = {.col = kReels, .row = kRows, .cellw = 109.5, .cellh = 75},
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s"},
                       .lineTable = lineTable()});
    openNewScatterEffect();
    freeSpinConfig = {
        .gen_path = getPic("fsDlg/"),
        .csb_file = getPic("fsDlg/freespin"),
        .start = FreeSpinFrames{.in = {0, 110}, .inTime = 1.8, .out = {167, 178}, .outTime = 25.0 / 60},
        .more = FreeSpinFrames{.in = {0, 85}, .inTime = 1.5, .out = {167, 178}, .outTime = 25.0 / 60, .closeTime = 3},
        .collect = FreeSpinFrames{.in = {0, 136}, .inTime = 2, .out = {167, 178}, .outTime = 25.0 / 60}};
    // The ladder is chosen once, as the machine is built.
    newerLadder_ = economy().NUMBERICAL_VALUE_VERSION > 1;
    minBet = figureMinBet(User::getInstance().level, newerLadder_);
    defineStep("theme_deal_show", [this](Value& rets) { dealShow(rets); });
}

Coins ThemeZoziVeru2::totalBet() const {
    return ctl ? ctl->getCurTotalBet() : 0;
}

void ThemeZoziVeru2::setControl(ThemeControl& control) {
    // Phones have no room for the super stars beside this frame.
    if (star && !quor::padScaleY()) star->setVisible(false);
    ThemeModel7::setControl(control);
    initFrame();
    initJackpotHuman();
    showTip();
    initTipButtons();
}

void ThemeZoziVeru2::initTipButtons() {
    const double right = getWidth() + kTipButtonGap;
    for (int index = 1; index <= kTipButtons; ++index) {
        const Ref<Button> button = spinLayer->add<Button>(
            {.position = {right, getHeight() * index / (kTipButtons + 1)}, .z = kTipButtonZ, .name = "tipButton"},
            getPic(fmt::format("touch/{}.png", index)));
        button->onClick(call([this] { onTipTouch(); }));
    }
}

Ref<Sprite> ThemeZoziVeru2::makeTip() {
    if (!frametip) {
        const std::string file = getPic(kTipFile);
        if (!files().exists(file)) return {};
        frametip = add<Sprite>({.position = onScreen(kTipAt), .scale = kArtScale, .z = kTipZ, .name = "tip"}, file);
    }
    return frametip;
}

void ThemeZoziVeru2::showTip() {
    if (const Ref<Sprite> shown = makeTip())
        shown->run(act::sequence(act::delay(kTipStays), act::fadeOut(kTipFade), act::removeSelf()));
}

void ThemeZoziVeru2::onTipTouch() {
    if (inFreeSpins()) return;
    const Ref<Sprite> shown = makeTip();
    if (!shown) return;
    shown->stopAllActions();
    if (tipToggle) {
        shown->run(act::fadeOut(kTipCloseFade));
    } else {
        shown->setOpacity(0);
        shown->run(
            act::sequence(act::fadeIn(kTipFade), act::delay(kTipStays), act::fadeOut(kTipFade), act::removeSelf()));
    }
    tipToggle = !tipToggle;
}

void ThemeZoziVeru2::fadeTipForSpin() {
    if (!frametip || frametip->opacity() < 255) return;
    frametip->stopAllActions();
    frametip->run(act::sequence(act::fadeOut(kTipFade), act::removeSelf()));
}

void ThemeZoziVeru2::initFrame() {
    floorBg = addScreenLayout(*this, spinLayer, "theme_frame/floor", kFloorZ);
    setBg(false);
    addScreenLayout(*this, spinLayer, "theme_frame/MainScene", kFrameZ);
}

void ThemeZoziVeru2::setBg(bool free) {
    if (!floorBg) return;
    floorBg->child("floor")->setVisible(!free);
    floorBg->child("floor_fresspin")->setVisible(free);
}

void ThemeZoziVeru2::initJackpotHuman() {
    const Ref<Layout> bar = addScreenLayout(*this, spinLayer, "theme_frame/topBar", kTopBarZ);
    human = bar->child("Node_1");
    // Rolling digits take the place of the two holders.
    const auto roller = [this](std::string_view holderName, double scale) {
        const Ref<Node> holder = human->child(holderName);
        holder->setVisible(false);
        Owned<JackPotSpriteUpte> made = quor::spritesRollNumber(getPic("roll_sprites"), scale, kPoolShortFrom);
        made->setPosition(holder->position());
        made->setName(fmt::format("{}_roll", holderName));
        return Ref<JackPotSpriteUpte>(human->addChild(std::move(made), kPoolZ));
    };
    majorLabel = roller("major", kMajorScale);
    grandLabel = roller("grand", kGrandScale);
    human->child("Node_ren/Node_zhong")->setVisible(false);
}

void ThemeZoziVeru2::freshJackpotPool() {
    const Coins bet = totalBet();
    if (majorLabel) majorLabel->toNumber(bet * kMajorTimes);
    if (grandLabel) grandLabel->toNumber(bet * kGrandTimes);
}

EntryAnswer ThemeZoziVeru2::onEnterTheme(Value& reply) {
    const bool pending = reply["free_spins"].asInt() > 0;
    setBg(pending);
    if (pending) addHoldWilds();
    collect_feature = reply["collect_feature"].asInt();
    isEnterTheme = isOnEnterTheme = true;
    changeStatus();
    dealAboutBetChange();
    if (const std::optional<Coins> least = reply["min_tb"].optInt64()) curBet = least;
    return ThemeModel7::onEnterTheme(reply);
}

void ThemeZoziVeru2::dealAboutBetChange() {
    ThemeModel7::dealAboutBetChange();
    if (!human) return;
    freshJackpotPool();
    minBet = figureMinBet(User::getInstance().level, newerLadder_);
    setLock(threshold() > totalBet());
}

void ThemeZoziVeru2::setLock(bool lock) {
    const bool locked = islock.value_or(false);
    if (lock == locked) return;
    if (!lock) {
        changeStatus();
        islock = false;
        if (!isOnEnterTheme) playMusic("w_jackpotopen");
    } else {
        if (!isOnEnterTheme) playMusic("w_jackpotgrey");
        if (const Ref<Clip> shown = std::exchange(animation, {})) removeAfter(shown, kRemoveAfter);
        freshLock();
        if (isEnterTheme) islock = true;
    }
    isOnEnterTheme = false;
}

void ThemeZoziVeru2::freshLock() {
    const Ref<Node> ren = human->child("Node_ren");
    for (const Ref<Node>& child : ren->children())
        child->setVisible(false);
    if (preLevel < kBurst) return;
    const int picture = figurePicture(preLevel);
    const auto figure = ren->child<Sprite>(fmt::format("ren{}", picture));
    figure->setPicture(getPic(fmt::format("ren{}.png", picture)));
    figure->setVisible(true);
    const int size = picture == 1 ? 1 : 2;
    ren->child(fmt::format("q_min{}", size))->setVisible(true);
    const Coins least = figureMinBet(User::getInstance().level, newerLadder_);
    const auto amount = ren->child<Label>(fmt::format("label_coins_{}", size));
    amount->setText("$" + FONTS::format(least, least > kMinBetFullUpTo ? NumberStyle::Short : NumberStyle::Full));
    amount->setVisible(true);
}

void ThemeZoziVeru2::changeStatus(std::optional<int> level) {
    if (!human) return;
    const Ref<Node> ren = human->child("Node_ren");
    for (const Ref<Node>& child : ren->children())
        child->setVisible(false);
    if (animation) animation->setVisible(true);
    const int next = level.value_or(figureLevel(collect_feature));
    if (preLevel < kBurst) {
        preLevel = next;
    } else if (preLevel != kBurst && preLevel == next && !islock.value_or(false)) {
        return;
    }
    if (const Ref<Clip> shown = std::exchange(animation, {})) removeAfter(shown, kRemoveAfter);
    double wait = 0;
    if (next != preLevel && (preLevel == 2 || preLevel == 3) && next != kBurst) {
        const Vec2 at = ren->child("ren1")->position() + kFigureClipShift;
        addThemeClip(*this, ren, "nanren", {.position = at, .animation = preLevel == 2 ? "2_3" : "3_4"});
        wait = preLevel == 2 ? 88.0 / 60 : 58.0 / 60;
    }
    const auto show = [this, next] { next == kBurst ? burst() : showLevel(next); };
    // Without a transition the level shows at once, so that a lock that follows can take it away.
    if (wait > 0)
        after(wait, show);
    else
        show();
}

void ThemeZoziVeru2::showLevel(int level) {
    const Ref<Node> ren = human->child("Node_ren");
    const Vec2 at = ren->child("ren1")->position() + kFigureClipShift;
    animation = level == 4 ? addThemeClip(*this, ren, "laotou_4",
                                          {.position = at, .animation = "animation1", .end = ClipEnd::Loop})
                           : addThemeClip(*this, ren, "nanren",
                                          {.position = at, .animation = std::to_string(level), .end = ClipEnd::Loop});
    preLevel = level;
}

void ThemeZoziVeru2::burst() {
    const Ref<Node> ren = human->child("Node_ren");
    const Vec2 at = ren->child("ren1")->position() + kFigureClipShift;
    double t = 0;
    // Held by a later call, so it keeps its own copies.
    const auto fast = [this, ren, at](std::string_view name) {
        const Ref<Clip> clip = addThemeClip(*this, ren, "nanren", {.position = at, .animation = name});
        clip->setTimeScale(1.5);
    };
    if (preLevel < 3) {
        fast("2_3");
        t = 59.0 / 60;
        preLevel = 3;
    }
    if (preLevel == 3) {
        after(t, [fast] { fast("3_4"); });
        t += 0.82;
    }
    after(t, [this, ren, at] {
        playMusic("w_egg");
        quor::stopBackgroundMusic();
        const Ref<Clip> clip =
            addThemeClip(*this, ren, "laotou_4", {.position = at, .animation = "animation2", .end = ClipEnd::Hold});
        removeAfter(clip, 6);
    });
    t += 130.0 / 60;
    bonusGameDelay = t;
    preLevel = kBurst;
}

std::optional<double> ThemeZoziVeru2::getBonusDefineDelay() {
    if (!bonusGameDelay) return std::nullopt;
    return inFreeSpins() ? *bonusGameDelay : *bonusGameDelay - 2;
}

// A spin

void ThemeZoziVeru2::onSpinStart() {
    featureData.clear();
    playSymbolList.clear();
    if (isEnteredFree && isShouldResumeWild) {
        showOrHideHoldWilds(true);
        resumeOrStopWildsAni(true);
    }
    clearFeatureLayer();
    fadeTipForSpin();
    ThemeModel7::onSpinStart();
}

void ThemeZoziVeru2::onSpinStop(Value& rets) {
    if (rets.has("collect_feature")) collect_feature = rets["collect_feature"].asInt();
    if (const std::optional<Coins> least = rets["min_tb"].optInt64()) curBet = least;
    isShouldResumeWild = false;
    wildList.clear();
    const Value items = rets["item_list"];
    for (int reel = 1; reel <= std::min(kReels, items.size()); ++reel)
        for (int row = 1; row <= std::min(kRows, items[reel].size()); ++row)
            if (items[reel][row] == Value("w")) wildList.push({reel, row});
    rets.set("theme_deal_show", true);
    ThemeModel7::onSpinStop(rets);
}

void ThemeZoziVeru2::onReelStop(int reel) {
    if (!isHeldReel(reel))
        for (const CellPos pos : wildList)
            if (pos.col == reel) {
                addThemeClip(*this, addAnimateNode(animateNode(), kNotifyZ), "wild_notify",
                             {.position = getCellPos(pos)});
                playMusic("w_wildland", true);
            }
    ThemeModel7::onReelStop(reel);
}

bool ThemeZoziVeru2::isHeldReel(int reel) const {
    return reel == kHeldReel && isEnteredFree;
}

void ThemeZoziVeru2::playReelStopMusic(int reel, Callback<> landing) {
    if (!isHeldReel(reel)) ThemeModel7::playReelStopMusic(reel, std::move(landing));
}

std::optional<double> ThemeZoziVeru2::getReelStopDelay(int reel, bool speedUp, bool fastStopped) {
    if (speedUp && !fastStopped && isHeldReel(reel)) {
        stopMusic("b1");
        return std::nullopt;
    }
    return ThemeModel7::getReelStopDelay(reel, speedUp, fastStopped);
}

HideSelf ThemeZoziVeru2::playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState state) {
    if (isHeldReel(pos.col)) {
        for (int sound = 1; sound <= kReels; ++sound)
            stopMusic(fmt::format("n5-{}", sound));
        return {};
    }
    addThemeClip(*this, animateNode(), "scatter_notify", {.position = getCellPos(pos)});
    return ThemeModel7::playTheItemNotifyEffect(key, pos, state);
}

void ThemeZoziVeru2::dealShow(Value& rets) {
    rets.erase("theme_deal_show");
    featureData = findWildRuns(ctl->getRetMatrix());
    const double wait = featureData.empty() ? 0 : showFeature(rets.has("bonus_game"));
    canPlayNorWildData = List<List<bool>>::filled(kReels, List<bool>::filled(kRows, true));
    for (const WildRun& run : featureData)
        if (run.spans())
            for (int reel = run.begCol; reel <= run.endCol; ++reel)
                canPlayNorWildData[reel][run.row] = false;
    if (isEnteredFree)
        for (int row = 1; row <= kRows; ++row)
            canPlayNorWildData[kHeldReel][row] = false;
    const bool big = rets.has("big_win") || rets.has("mega_win") || rets.has("super_win");
    after(wait, [this, big] {
        if (big) resumeOrStopWildsAni(false);
        handOn();
    });
}

double ThemeZoziVeru2::showFeature(bool hasBonus) {
    cleanAnimateList();
    bool spans = false;
    const Ref<Node> lines = getFeatureLayer();
    for (const WildRun& run : featureData) {
        if (!run.spans()) continue;
        spans = true;
        showOrHideHoldWilds(false, run.row);
        for (int reel = run.begCol; reel <= run.endCol; ++reel) {
            const CellPos pos{reel, run.row};
            const bool end = reel == run.begCol || reel == run.endCol;
            addThemeClip(*this, lines, end ? "wild" : "wild_chuxian",
                         {.position = getCellPos(pos), .z = SpinLayer::kEffectsZ - run.row, .end = ClipEnd::Hold});
            after(kLineTurn, [this, pos] {
                changeItemKey(pos, "w");
                hideTheItem(pos);
            });
        }
        const Vec2 centre = getCellPos(run.row, (run.begCol + run.endCol) / 2.0);
        after(kLineFlightAfter, [this, centre, hasBonus] {
            flyToPhoenixEgg(centre, hasBonus ? std::optional<int>(kBurst) : std::nullopt);
        });
        playMusic("t1_w", true);
        isShouldResumeWild = true;
    }
    return spans ? kLineWait : 0;
}

void ThemeZoziVeru2::flyToPhoenixEgg(Vec2 from, std::optional<int> level) {
    if (islock.value_or(false) || !human) return;
    playMusic("w_collect", true);
    const Ref<Node> ren = human->child("Node_ren");
    const Vec2 start = pointIn(*ren, *spinLayer, from);
    const Vec2 target = ren->child("ren1")->position();
    const Ref<Particles> flight =
        addThemeParticles(*this, ren, "particle/particle_shouji_pijiumo", {.position = start, .z = kFlightZ});
    flight->run(act::sequence(act::moveTo(kFlight, target), act::removeSelf()));
    after(kFlight, [this, ren, target] {
        addThemeParticles(*this, ren, "particle/particle_fankui_pijiumo", {.position = target, .z = kFlightZ});
    });
    after(kFlight + kArrivalToLevel, [this, level] { changeStatus(level); });
}

Ref<Node> ThemeZoziVeru2::getHoldLayer() {
    if (!holdLayer) holdLayer = spinLayer->add<Node>({.z = SpinLayer::kEffectsZ - 2});
    return holdLayer;
}

Ref<Node> ThemeZoziVeru2::getFeatureLayer() {
    if (!featureLayer) featureLayer = spinLayer->add<Node>({.z = SpinLayer::kEffectsZ - 1});
    return featureLayer;
}

void ThemeZoziVeru2::clearFeatureLayer() {
    if (featureLayer) featureLayer->removeAllChildren();
}

void ThemeZoziVeru2::showOrHideHoldWilds(bool visible, std::optional<int> row) {
    if (!isEnteredFree) return;
    for (auto& [each, clip] : holdWildsAni)
        if (clip && (!row || *row == each)) clip->setVisible(visible);
}

// Free spins

void ThemeZoziVeru2::addHoldWilds() {
    clearHoldLayer();
    const Ref<Node> hold = getHoldLayer();
    for (int row = 1; row <= kRows; ++row)
        holdWildsAni[row] = addThemeClip(
            *this, hold, "wild_daiji",
            {.position = getCellPos({kHeldReel, row}), .z = SpinLayer::kEffectsZ - row, .end = ClipEnd::Loop});
}

void ThemeZoziVeru2::clearHoldLayer() {
    if (holdLayer) holdLayer->removeAllChildren();
    holdWildsAni.clear();
}

void ThemeZoziVeru2::resumeOrStopWildsAni(bool run) {
    if (!isEnteredFree) return;
    for (auto& [row, clip] : holdWildsAni) {
        if (!clip) continue;
        clip->play("animation", true);
        clip->setTimeScale(run ? 1 : 0);
    }
}

void ThemeZoziVeru2::enterFreeSpin() {
    if (!isEnteredFree) {
        isEnteredFree = true;
        addHoldWilds();
        clearFeatureLayer();
        specialItemConfig["s"].minCnt = 2;
        setBg(true);
        playMusic("s0");
    }
    ThemeModel7::enterFreeSpin();
}

void ThemeZoziVeru2::hideFreeSpinNode() {
    isEnteredFree = false;
    clearHoldLayer();
    clearFeatureLayer();
    setBg(false);
    specialItemConfig["s"].minCnt = 3;
    stopMusic("s0");
    ThemeModel7::hideFreeSpinNode();
}

void ThemeZoziVeru2::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // The held reel shows a plain symbol under its wilds while a free-spin win is counted.
    if (ctl && ctl->freewin && slot.col == kHeldReel) key = Symbol(kFreeReelSymbol);
    ThemeModel7::updateCellSprite(cell, key, slot);
}

void ThemeZoziVeru2::drawAnimate(const WinLines& wins) {
    playWildsAni();
    ThemeModel7::drawAnimate(wins);
}

void ThemeZoziVeru2::playWildsAni() {
    clearFeatureLayer();
    const Ref<Node> lines = getFeatureLayer();
    for (const WildRun& run : featureData)
        if (run.spans())
            for (int reel = run.begCol; reel <= run.endCol; ++reel)
                addThemeClip(*this, lines, "wild",
                             {.position = getCellPos({reel, run.row}),
                              .z = SpinLayer::kEffectsZ - run.row,
                              .end = ClipEnd::Loop});
}

std::optional<double> ThemeZoziVeru2::animateItem(Symbol kind, CellPos pos, bool play) {
    if (kind != "s" || !play) return 0;
    hideTheItem(pos);
    addThemeClip(*this, animateNode(), "scatter", {.position = getCellPos(pos), .end = ClipEnd::Hold});
    playMusic("t1_s", true);
    return kScatterWin;
}

ItemAnimation ThemeZoziVeru2::getItemAnimate(Symbol key, CellPos pos, const WinShow& /*show*/) {
    if (key.isNumber() && key.number() < count && !playSymbolList[pos]) {
        const int number = key.number();
        const std::string animation = number >= 2 ? key.text() : "animation";
        const ThemeClip clip{.position = getCellPos(pos),
                             .z = SpinLayer::kEffectsZ - pos.row,
                             .animation = animation,
                             .end = ClipEnd::Loop};
        playSymbolList[pos] = addThemeClip(*this, animateNode(),
                                           number >= 2   ? "2-10"
                                           : number == 0 ? "S1"
                                                         : "S2",
                                           clip);
    }
    // Each step of the line cycle shows every picture again.
    for (const auto& [animated, clip] : playSymbolList)
        if (clip) retCell(animated)->sprite->setVisible(false);
    return {};
}

void ThemeZoziVeru2::runWildAction(CellPos pos, const WinShow& show) {
    if (show.stage == WinStage::Skip) return;
    const bool allowed = pos.col >= 1 && pos.col <= canPlayNorWildData.size() && pos.row >= 1 &&
                         pos.row <= canPlayNorWildData[pos.col].size() && canPlayNorWildData[pos.col][pos.row];
    if (!allowed) return;
    addThemeClip(*this, getFeatureLayer(), "wild",
                 {.position = getCellPos(pos),
                  .z = SpinLayer::kEffectsZ - pos.row,
                  .end = show.stage == WinStage::Forever ? ClipEnd::Loop : ClipEnd::Remove});
    hideTheItem(pos);
    playMusic("t1_w", true);
}

// While the wins are drawn, wild and scatter cells stay hidden under their animations.
void ThemeZoziVeru2::showAllItem(bool drawing) {
    for (int reel = 1; reel <= kReels; ++reel)
        for (int place = 1; place <= kRows + 2; ++place) {
            const Ref<ReelCell> cell = retCell({reel, place});
            if (!cell || (drawing && !cell->key.isNumber())) continue;
            cell->sprite->setVisible(true);
            cell->sprite->setOpacity(255);
        }
}

// Below the first celebration ratio no celebration follows, so the dialog brings the base music back itself.
bool ThemeZoziVeru2::isSmallFreeWin(Coins win) const {
    const List<int>& ratios = economy().FREESPIN_WIN_RATIO;
    const Coins bet = totalBet();
    return !ratios.empty() && bet > 0 && static_cast<double>(win) / bet < ratios[1];
}

DialogAnswer ThemeZoziVeru2::getFreeSpinCollectDialog(const FreeSpinData& data) {
    showFreeSpinDialog({.coins = data.coins,
                        .sum_count = data.sum_count,
                        .parseCoins = call([](Coins coins) {
                            return FONTS::format(coins,
                                                 coins > kFreeWinFullUpTo ? NumberStyle::Short : NumberStyle::Full);
                        }),
                        .click_event = data.event,
                        .end_event = call([this, small = isSmallFreeWin(data.coins)] {
                            if (small) playMusic("s4");
                        })},
                       FreeSpinKind::Collect);
    return DialogAnswer::Break;
}

Ref<BaseFreespinDialog> ThemeZoziVeru2::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    // The header stays above the dialog.
    if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(kRaisedHeaderZ);
    if (kind == FreeSpinKind::More) stopMusic("s0");
    playMusic(kind == FreeSpinKind::Collect ? "s2" : "s3");
    const Ref<BaseFreespinDialog> dialog = ThemeModel7::showFreeSpinDialog(screen, kind);
    // In the content layer: over the machine and the footer, under the raised header.
    if (const Ref<Scene> scene = Scene::current(); dialog && scene) dialog->reparentInPlace(scene->layer(), kDialogZ);
    return dialog;
}

Owned<BaseFreespinDialog> ThemeZoziVeru2::makeFreeSpinDialog() {
    return create<FreeSpinDialogZoziVeru2>(*ctl, freeSpinConfig.value(), *this);
}

const RegisterTheme<ThemeZoziVeru2> registered{kThemeId};

}
