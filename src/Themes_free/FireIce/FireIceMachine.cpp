// The machine: its set-up, the reels and the win display, the anticipation, and the free spins around the wheel.

#include "Commands.h"
#include "Model/Amounts.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/FireIce/FireIce.h"
#include "Themes_free/features/CashTable.h"
#include "Themes_free/features/SpeedUpRule.h"
#include "Themes_free/features/TwoWayWins.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "UI/Slot/Star.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Effects.h"
#include "Utils/Nodes.h"
#include "Utils/NumberText.h"
#include "Utils/Screens.h"
#include "Utils/Socket.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "dataconfig/Economy.h"
#include "engine/Actions.h"
#include "shell/Files.h"

#include <algorithm>

namespace casino::fire_ice {
namespace {

constexpr int kSymbols = 8, kLines = 25, kFeatureLines = 75;
constexpr Grid kGrid{6, 3, 100, 66.2};
constexpr double kReelDrop = 59;
constexpr double kBaseMusicDelay = 3.5;
// Both sit below the effects of the spin layer, with the feature layer just above the frame.
constexpr int kFeatureZ = SpinLayer::kEffectsZ - 1, kFrameZ = SpinLayer::kEffectsZ - 2;
constexpr int kEntryTipZ = 8, kChoiceZ = 60;
constexpr Vec2 kEntryTipAt{400, 175};
constexpr double kEntryTipSeconds = 8, kEntryTipFade = 0.5;
constexpr double kTitlePeriod = 8;
constexpr double kTriggerWait = 3;
constexpr double kAllWinsHide = 1.95, kLineHide = 0.97;
constexpr double kSpeedUpShown = 1.15, kEdgesLinger = 2, kSpeedUpSoundTail = 0.2;
constexpr double kSpeedUpSqueeze = 0.6;
constexpr FrameSpan kChoiceOpen{0, 60}, kChoiceClose{70, 80};
constexpr double kChoiceRemoveAfter = 1, kRequestAfterTap = 1;
constexpr Vec2 kOuterFire{-11.5, 73}, kOuterIce{10.2, 73};
constexpr double kMoreDialogAfter = 2.7;
constexpr double kDialogAnimationAfter = 0.5, kStartAnimationScale = 1.2;
constexpr Coins kCollectFullUpTo = 10'000'000'000;

const PayLines& lineTable() {
    // Each line names one row per reel, from reel 1 to 6, with rows counted from 0, while cell
    // positions count from 1. The line {0, 1, 2, 2, 1, 0} runs from row 0 to row 2 on the middle
    // reels and back.
    static const PayLines table{
        {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 2, 2}, {0, 1, 2, 2, 1, 0}, {2, 1, 0, 0, 1, 2},
        {1, 0, 0, 0, 0, 1}, {1, 2, 2, 2, 2, 1}, {0, 0, 1, 1, 2, 2}, {2, 2, 1, 1, 0, 0}, {1, 2, 1, 1, 0, 1},
        {1, 0, 1, 1, 2, 1}, {0, 1, 1, 1, 1, 0}, {2, 1, 1, 1, 1, 2}, {0, 1, 0, 0, 1, 0}, {2, 1, 2, 2, 1, 2},
        {1, 1, 0, 0, 1, 1}, {1, 1, 2, 2, 1, 1}, {0, 0, 2, 2, 0, 0}, {2, 2, 0, 0, 2, 2}, {0, 2, 2, 2, 2, 0},
        {2, 0, 0, 0, 0, 2}, {1, 2, 0, 0, 2, 1}, {1, 0, 2, 2, 0, 1}, {0, 2, 0, 0, 2, 0}, {2, 0, 2, 2, 0, 2}};
    return table;
}

/// The wheel waits for the answer to the choice: one that never comes counts the connection as lost, and the new login
/// brings the spins that the server settled.
void requestWheel(int value, int theme) {
    quor::potp().request(THEME_FS_CMD, Value::map({{"value", value}, {"theme_id", theme}}));
}

constexpr const char* kSkeletons[] = {"wild",
                                      "scatter",
                                      "scatter_notify",
                                      "jf",
                                      "ji",
                                      "jwf",
                                      "jwi",
                                      "jwd",
                                      "jf_notify",
                                      "ji_notify",
                                      "jwf_notify",
                                      "jwi_notify",
                                      "jwd_notify",
                                      "symbol",
                                      "symbol_2",
                                      "speedup",
                                      "biaoti",
                                      "free_game_choose",
                                      "zjk",
                                      "zhizhen",
                                      "zhuanlun_guoguang",
                                      "xiaozhuanlun_xingguang",
                                      "xiaohuomiao",
                                      "xiaobingshuang",
                                      "bonuswheel",
                                      "anniu",
                                      "wheel_click",
                                      "dazhuanpan",
                                      "xiaozhuanpan"};

/// A cell's animation starts once a spin; a cell not yet listed may start it.
bool mayPlay(const std::map<CellPos, bool>& flags, CellPos pos) {
    // The lookup must not add an entry: indexing the map would insert false for a new cell and so
    // forbid its first animation.
    const auto found = flags.find(pos);
    return found == flags.end() || found->second;
}

/// The shared animation of a plain symbol, where one clip serves all but the panda.
std::string plainAnimation(int key) {
    // Symbol 3 is the panda with a clip of its own, so the numbering closes up behind it: 1 and 2
    // play "3" and "4", then 4 and 5 play "5" and "6".
    return std::to_string(key < 3 ? key + 2 : key + 1);
}

}

// Building.

void FireIceMachine::initValue() {
    // The economy in force chooses the unlock bets each time a machine is built.
    tierMinBets_ = tierMinBets(economy().NUMBERICAL_VALUE_VERSION);
    theme_jackpot_pool = zeroPools();
    // With no pattern cached, the first refresh of the locks reports no change and stays silent.
    cacheColorList.reset();
    chooseGame.reset();
    isEnteredFree = false;
}

void FireIceMachine::init() {
    initValue();
    hideAdsBox = rules_.hideAdsBox;
    oneScatterAReelAtFirst = true;
    featurelines = kFeatureLines;
    up_pic = specials_pic = {"s"};
    big_pic = {"w"};
    specials_rate = {{"s", 50}};
    // Three scatters are needed and the outer reels don't count. The cell methods below keep to
    // the same rule by never drawing a scatter there.
    specialItemConfig = {{"s", {.minCnt = 3, .colSet = {0, 1, 1, 1, 1, 0}}}};
    cellSpriteScale = 0.3125;
    // Wilds in a win from the right animate too.
    scanRules.allWilds = true;
    baseMusic = "s4";
    baseMusicDelay = kBaseMusicDelay;
    // The factors fit clips to this grid's cells: 100 / 114 is about 0.88 across and 66.2 / 110
    // about 0.60 down.
    speedUpScaleX = notifyScaleX = winCellScaleX = kGrid.cellw / 114;
    speedUpScaleY = notifyScaleY = winCellScaleY = kGrid.cellh / 110;
    theme_musics_add = {"s0",
                        "s4",
                        "jp",
                        "s2",
                        "s3",
                        "s5",
                        "t1_s",
                        "t1_w",
                        "w_betclose",
                        "w_betopen",
                        "w_choosefs",
                        "w_wheelspin",
                        "w_fspopup",
                        "w_jackpotland",
                        "w_jackpottrigger",
                        "w_specialbonus",
                        "w_wheelclick",
                        "w_wheelclose",
                        "w_wheelopen",
                        "w_wheelresult"};
    for (const char* skeleton : kSkeletons)
        specialPicFileList.push_back(fmt::format("spine/{}/spine.png", skeleton));
    // Each variant of the theme names its extra skeletons in its rules; they join the common list
    // for the same treatment.
    for (std::string_view skeleton : rules_.ownSkeletons)
        specialPicFileList.push_back(fmt::format("spine/{}/spine.png", skeleton));
    ThemeModel7::init({.id = rules_.id,
                       .count = kSymbols,
                       .lines = kLines,
                       .grid = kGrid,
                       .frameOffset = {49, 36},
                       .specialKeys = {"w", "s", "jf", "ji", "jwd", "jwf", "jwi"},
                       .lineTable = lineTable(),
                       .paytablePages = 5});
    roundLightIndex = 7;
    reelStopDur = 0.04;
    openNewScatterEffect();
    const FreeSpinFrames withButton{.in = {0, 60}, .inTime = 1.2, .out = {100, 105}, .outTime = 0.2};
    freeSpinConfig = {.gen_path = getPic("game/"),
                      .csb_file = getPic("game/freespin"),
                      .start = withButton,
                      .more =
                          FreeSpinFrames{.in = {0, 60}, .inTime = 1, .out = {100, 105}, .outTime = 0.2, .closeTime = 3},
                      .collect = withButton};
    // This step has nothing to show: it clears its flag and passes on without a wait.
    defineStep("theme_deal_show", [this](Value& rets) {
        rets.erase("theme_deal_show");
        handOn(0);
    });
    defineStep("theme_free_spin_game", [this](Value& rets) { theme_free_spin_game(rets); });
    defineStep("jackpot_game", [this](Value& rets) { jackpot_game(rets); });
}

void FireIceMachine::initLayout() {
    ThemeModel7::initLayout();
    if (quor::padScaleY()) quor::fixPos(*this, {0, rules_.tabletRaise});
}

void FireIceMachine::setControl(ThemeControl& control) {
    if (star && !quor::padScaleY()) star->setVisible(false);
    ThemeModel7::setControl(control);
    initFrameNodeSelf();
}

// The order matters: initJackpotBoards has to run before the title is looked up, because the
// title's node lies in one of the boards it adds.
void FireIceMachine::initFrameNodeSelf() {
    quor::fixPos(*spinLayer, {0, -kReelDrop});
    frame_ = addScreenLayout(*this, spinLayer, "theme_frame/MainScene", kFrameZ);
    fsBgFire = frame_->descendant("fs_bg_fire");
    fsBgIce = frame_->descendant("fs_bg_ice");
    // Both backgrounds start hidden and appear through showBackground once an element is known.
    fsBgFire->setVisible(false);
    fsBgIce->setVisible(false);
    floor_ = addScreenLayout(*this, spinLayer, "theme_frame/floor", -1);
    initJackpotBoards();

    const Ref<Node> title = titleBoard_->descendant("tf_fireandice");
    const auto playTitle = [this, title] { addThemeClip(*this, title, "biaoti", {.animation = "animation"}); };
    playTitle();
    // The clip has been played once by hand just above, because this loop waits its eight seconds
    // first.
    title->run(act::forever(act::delay(kTitlePeriod), title->call(playTitle)));

    // Only a theme with this picture shows the tip. It leaves by itself after 8 + 0.5 seconds, or
    // sooner if a spin starts.
    if (const std::string tip = getPic("bg_tips.png"); files().exists(tip)) {
        frametip = add<Sprite>({.position = onScreen(kEntryTipAt), .scale = kArtScale, .z = kEntryTipZ}, tip);
        frametip->run(act::sequence(act::delay(kEntryTipSeconds), act::fadeOut(kEntryTipFade), act::removeSelf()));
    }
}

EntryAnswer FireIceMachine::onEnterTheme(Value& reply) {
    if (reply["free_spins"].asInt() > 0) {
        const int choice = reply["free_game_choice"].asInt();
        // This restores a free game that was left midway. Any other value means no usable choice,
        // and the background then stays as it is. What 1 and 2 stand for depends on the rules,
        // hence elementOf.
        if (choice == 1 || choice == 2) {
            chooseGame = elementOf(choice, rules_);
            showBackground(chooseGame);
        }
    }
    return ThemeModel7::onEnterTheme(reply);
}

void FireIceMachine::after_superWin() {
    playMusic("s4");
}

// A spin.

void FireIceMachine::onSpinStart() {
    chooseGame.reset();
    hideTips();
    clearFeatureLayer();
    // Forgetting the flags lets each cell start its animation once more in the new spin.
    canPlaySpeData.clear();
    canPlaySymbol.clear();
    // An opacity below 255 means that the tip is already fading. It is left alone then, so that
    // its fade isn't started afresh.
    if (frametip && frametip->opacity() >= 255) {
        frametip->stopAllActions();
        frametip->run(act::sequence(act::fadeOut(kEntryTipFade), act::removeSelf()));
    }
    ThemeModel7::onSpinStart();
}

void FireIceMachine::proAdjustRecData(Value& rets) {
    // The two sides are merged before the base class reads the reply, so it works on the combined
    // wins.
    mergeWinSides(rets);
    ThemeModel7::proAdjustRecData(rets);
}

void FireIceMachine::onSpinStop(Value& rets) {
    // This has to precede the base class: it adds the small jackpot pays to the total win and sets
    // the flags for the award steps.
    jackpotSpinStop(rets);
    s_list.clear();
    b_list.clear();
    const Value matrix = rets["item_list"];
    for (int reel : range(1, col))
        for (int place : range(1, row))
            if (Symbol::fromValue(matrix[reel][place]) == "s") {
                // The same cells go into two lists for two uses: s_list when more free spins are
                // won, b_list for the trigger before the choice.
                s_list.push({reel, place});
                b_list.push({reel, place});
            }
    ThemeModel7::onSpinStop(rets);
}

// Cells.

Owned<ReelCell> FireIceMachine::createCellSprite(Symbol key, const CellSlot& slot) {
    // The swap is needed here as well as in updateCellSprite, since a cell can be given a scatter
    // when it is first made.
    if (key == "s" && (slot.col == 1 || slot.col == col)) key = getNormalKey(slot.col);
    return ThemeModel7::createCellSprite(key, slot);
}

void FireIceMachine::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // The scatter counts on reels 2 to 5 only, so the outer reels never show one.
    if (key == "s" && (slot.col == 1 || slot.col == col)) key = getNormalKey(slot.col);
    ThemeModel7::updateCellSprite(cell, key, slot);
}

// The win display.

ItemAnimation FireIceMachine::getItemAnimate(Symbol key, CellPos pos, const WinShow& show) {
    // Wilds and scatters get their clips from runWildAction and animateItem, so nothing is started
    // for them here.
    if (key == "w" || key == "s") return {};
    const Vec2 at = getCellPos(pos);
    if (isJackpotKey(key)) {
        // The flag may have been cleared by jackpot_game, which already runs the same looping clip
        // on this cell.
        if (!mayPlay(canPlaySpeData, pos)) return {};
        canPlaySpeData[pos] = false;
        hideTheItem(pos);
        addThemeClip(*this, animateNode(), key.text(), {.position = at, .z = -pos.row, .end = ClipEnd::Loop});
        playMusic("w_jackpottrigger", true);
        return {};
    }
    if (!key.isNumber()) return {};
    const int number = static_cast<int>(key.number());
    // Under this rule a symbol starts once and loops on, so later rounds of the win display must
    // not start it again. Otherwise a fresh clip plays each time the cell is shown.
    if (rules_.loopingSymbols) {
        if (!mayPlay(canPlaySymbol, pos)) return {};
        canPlaySymbol[pos] = false;
        hideTheItem(pos);
        const bool panda = number == 3;
        addThemeClip(*this, animateNode(), panda ? "panda" : "symbol",
                     {.position = at, .animation = panda ? "animation" : plainAnimation(number), .end = ClipEnd::Loop});
        return {};
    }
    const bool allWins = show.allAtOnce || show.stage == WinStage::Forever;
    // The symbol is hidden for a limited time that depends on the clip: 1.95 seconds when all wins
    // show together, 0.97 for a single line.
    hideTheItem(pos, allWins ? kAllWinsHide : kLineHide);
    addThemeClip(*this, animateNode(), allWins ? "symbol_2" : "symbol",
                 {.position = at, .animation = fmt::format("i_{}", number)});
    return {};
}

void FireIceMachine::runWildAction(CellPos pos, const WinShow& show) {
    if (show.stage == WinStage::Skip) return;
    const bool loops = show.stage == WinStage::Forever;
    addThemeClip(*this, getFeatureLayer(), "wild",
                 {.position = getCellPos(pos), .z = 5 - pos.row, .end = loops ? ClipEnd::Loop : ClipEnd::Remove});
    hideTheItem(pos);
    playMusic("t1_w", true);
}

std::optional<double> FireIceMachine::animateItem(Symbol kind, CellPos pos, bool play) {
    // The kind "b" is the one theme_free_spin_game passes for the scatters that trigger the
    // choice. Anything else takes no time.
    if (kind != "b" || !play) return 0;
    addThemeClip(*this, animateNode(), "scatter", {.position = getCellPos(pos), .end = ClipEnd::Hold});
    hideTheItem(pos);
    playMusic("t1_s", true);
    return kTriggerWait;
}

void FireIceMachine::showAllItem(bool drawing) {
    // Before each line the hidden symbols stay hidden under their animations.
    if (drawing) return;
    ThemeModel7::showAllItem(false);
}

double FireIceMachine::drawAllWinItemsNotifyShell(const Cells&, const Sweep& sweep) {
    return sweepBothWays(*this, sweep);
}

// The anticipation.

void FireIceMachine::playReelStopMusic(int reel, Callback<> landing) {
    // In free spins the last reel stops without its landing sound, and the landing callback isn't
    // passed on either.
    if (inFreeSpins() && reel == col) return;
    ThemeModel7::playReelStopMusic(reel, landing);
}

std::optional<double> FireIceMachine::getReelStopDelay(int reel, bool speedUp, bool fastStopped) {
    return speedUpStopDelay(*this, reel, speedUp, fastStopped);
}

Owned<Node> FireIceMachine::getFastSpeedBack(int reel) {
    Owned<Node> holder = create<Node>();
    // Reels count from 1, so half a cell is taken off to reach the middle: with cells 100 wide,
    // reel 3 is centred at 250.
    const Vec2 centre{(reel - 0.5) * cellw, getHeight() / 2};
    const Ref<Clip> flames = addThemeClip(*this, holder, "speedup", {.position = centre, .end = ClipEnd::Loop});
    // Without sparks at the edges the flames are flattened to 60 percent of their height.
    if (!rules_.speedUpEdges) flames->setScaleY(flames->scaleY() * kSpeedUpSqueeze);
    removeAfter(flames, kSpeedUpShown);
    if (rules_.speedUpEdges) {
        const Vec2 edges[] = {{-46.875, 0}, {46.875, 0}, {0, 93.75}, {0, -93.75}};
        for (const Vec2 edge : edges) {
            // The two points at the sides get the upright sparks and the two at top and bottom the
            // level ones.
            const Ref<Particles> sparks =
                addThemeParticles(*this, holder, edge.y == 0 ? "partical/speedup_v" : "partical/speedup_h",
                                  {.position = centre + edge, .scale = kArtScale});
            sparks->after(kSpeedUpShown, [sparks] { sparks->stop(); });
        }
    }
    // The sparks stop at 1.15 seconds, but the holder stays for two more so that those already in
    // the air can burn out.
    removeAfter(holder, kSpeedUpShown + kEdgesLinger);
    return holder;
}

HideSelf FireIceMachine::playTheItemNotifyEffect(Symbol key, CellPos pos, ItemState) {
    // Only scatters are handled here. The jackpot symbols get their landing clips in onReelStop.
    if (key == "s") addThemeClip(*this, animateNode(), "scatter_notify", {.position = getCellPos(pos)});
    return {};
}

void FireIceMachine::stopTheItemAllNotify(int reel, Symbol key) {
    stopMusic("b1");
    ThemeModel7::stopTheItemAllNotify(reel, key);
}

void FireIceMachine::stopAllItemNotifyWithFinalCol(int reel) {
    // After the final reel the sound runs on for 0.2 seconds instead of being cut at once, as it
    // is in stopTheItemAllNotify.
    after(kSpeedUpSoundTail, [this] { stopMusic("b1"); });
    ThemeModel7::stopAllItemNotifyWithFinalCol(reel);
}

// Layers and music.

Ref<Node> FireIceMachine::getFeatureLayer() {
    // The layer is made at first use and then kept. Clearing removes only its children, so
    // references to the layer itself remain good.
    if (!featureLayer) featureLayer = spinLayer->add<Node>({.z = kFeatureZ, .name = "featureLayer"});
    return featureLayer;
}

void FireIceMachine::clearFeatureLayer() {
    if (featureLayer) featureLayer->removeAllChildren();
}

void FireIceMachine::playBackgroundMusic() {
    playMusic(inFreeSpins() ? "s0" : "s4");
}

// The free game.

void FireIceMachine::theme_free_spin_game(Value& rets) {
    rets.erase("theme_free_spin_game");
    quor::stopMusic();
    for (CellPos pos : b_list)
        animateItem("b", pos, true);
    // The wait equals the time that animateItem reports for the scatters, so the choice opens when
    // they have had their showing.
    after(kTriggerWait, [this] {
        // The lobby stays locked through the choice and the wheel; the callback in
        // showFreeSpinGame releases it.
        if (rules_.locksLobby) quor::setThemeLobbyTouchEnable(false);
        showFreeSpinChoose();
    });
}

void FireIceMachine::showFreeSpinChoose() {
    playMusic("w_fspopup");
    Owned<LayoutNode> made = create<LayoutNode>(getPic("game/select"));
    // This reference is also the sign that a choice is open: dealThemeFsCmd ignores an answer
    // while it is empty.
    choose_game_board = made;
    const Ref<Layout> layout = choose_game_board->node;
    layout->setScale(kArtScale);
    layout->setPosition({0, quor::winFixY()});
    quor::exShadow(layout);
    addChild(std::move(made), kChoiceZ);
    choose_game_board->runTimeLine(kChoiceOpen.first, kChoiceOpen.last);

    const Ref<Control> fire = choose_game_board->control<Control>("btn_fire");
    const Ref<Control> ice = choose_game_board->control<Control>("btn_ice");
    choose_game_board->after(rules_.chooserDelay, [this, fire, ice] {
        showChooseGameAni(fire, Element::Fire);
        showChooseGameAni(ice, Element::Ice);
    });
    for (const auto& [button, element] : {std::pair{fire, Element::Fire}, std::pair{ice, Element::Ice}}) {
        quor::addBtnEvent(button, call([this, fire, ice, button, element] {
                              // The fire button's state stands for both. They are switched off
                              // together, so only the first tap on either one counts.
                              if (!fire->isTouchEnabled()) return;
                              fire->setTouchEnabled(false);
                              ice->setTouchEnabled(false);
                              playMusic("w_choosefs");
                              addThemeParticles(*this, button->parent(),
                                                element == Element::Fire ? "partical/click_fire" : "partical/click_ice",
                                                {.position = button->position(), .z = 10});
                              if (rules_.leafBurst)
                                  addThemeParticles(*this, button->parent(), "partical/click_leaf",
                                                    {.position = button->position(), .z = 10});
                              // The request waits a second so that the burst can be seen. The
                              // timer belongs to the board, which stays open until the answer
                              // comes.
                              choose_game_board->after(kRequestAfterTap, [this, element] {
                                  // The element is kept because enterFreeSpin later picks the
                                  // background by it; the server receives the number that the
                                  // rules assign to it.
                                  chooseGame = element;
                                  requestWheel(valueOf(element, rules_), themeid);
                              });
                          }));
    }
}

void FireIceMachine::showChooseGameAni(Ref<Node> button, Element element) {
    const Size size = button->size();
    Vec2 at{size.width / 2, size.height / 2};
    if (rules_.chooserPlace == ChooserPlace::OuterEdges)
        at = element == Element::Fire ? Vec2{size.width + kOuterFire.x, size.height / 2 + kOuterFire.y}
                                      : Vec2{kOuterIce.x, size.height / 2 + kOuterIce.y};
    addThemeClip(*this, button, rules_.chooser,
                 {.position = at,
                  .z = 1,
                  .scale = 1,
                  .animation = element == Element::Fire ? rules_.fireChooser : rules_.iceChooser,
                  .end = ClipEnd::Loop});
}

void FireIceMachine::hideFreeSpinChoose() {
    if (!choose_game_board) return;
    choose_game_board->runTimeLine(kChoiceClose.first, kChoiceClose.last);
    removeAfter(choose_game_board, kChoiceRemoveAfter);
    // The board needs up to a second to close, but the reference is dropped at once, so a repeated
    // answer in that time can't open a second wheel.
    choose_game_board = {};
}

void FireIceMachine::dealThemeFsCmd(const Value& reply) {
    // Only an answer to a choice that is on screen opens a wheel.
    if (!choose_game_board) return;
    platform::logLine(platform::LogLevel::Debug, fmt::format("theme_fs_cmd: {}", reply.toJson()));
    hideFreeSpinChoose();
    showFreeSpinGame(reply);
}

void FireIceMachine::showFreeSpinGame(const Value& reply) {
    // The callback runs when the wheel has finished: it frees the lobby first and then passes the
    // spin on to its next step.
    Owned<FreeGameWheel> wheel = makeFreeGameWheel(*this, reply, call([this] {
        if (rules_.locksLobby) quor::setThemeLobbyTouchEnable(true);
        handOn();
    }));
    enterFreeGame(*wheel);
}

void FireIceMachine::showBackground(std::optional<Element> element) {
    // An empty element matches neither comparison, so passing none hides both backgrounds.
    fsBgFire->setVisible(element == Element::Fire);
    fsBgIce->setVisible(element == Element::Ice);
}

void FireIceMachine::enterFreeSpin() {
    // The block runs once per free game, although the method may be called again during it. The
    // flag is reset in hideFreeSpinNode.
    if (!isEnteredFree) {
        isEnteredFree = true;
        if (chooseGame) showBackground(chooseGame);
        clearFeatureLayer();
    }
    ThemeModel7::enterFreeSpin();
}

void FireIceMachine::hideFreeSpinNode() {
    isEnteredFree = false;
    showBackground(std::nullopt);
    clearFeatureLayer();
    ThemeModel7::hideFreeSpinNode();
}

Ref<BaseFreespinDialog> FireIceMachine::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    const Owned<BaseFreespinDialog> dialog = makeFreeSpinDialog();
    Ref<BaseFreespinDialog> shown = dialog;
    const auto animateFloor = [this, shown](std::string_view animation, double scale) {
        if (!rules_.dialogAnimations) return;
        // The name is copied into a string of its own, because the view may no longer point to
        // valid text when the timer fires half a second later.
        shown->after(kDialogAnimationAfter, [this, shown, animation = std::string(animation), scale] {
            const Ref<Node> floor = shown->node->findDescendant("floor");
            if (!floor) return;
            addThemeClip(*this, floor->parent(), "freespin",
                         {.position = floor->position(), .z = 5, .scale = scale, .animation = animation});
        });
    };
    switch (kind) {
    case FreeSpinKind::Start:
        dialog->showStart(screen);
        playMusic(rules_.startSound);
        animateFloor("start", kStartAnimationScale);
        break;
    case FreeSpinKind::More:
        dialog->showMore(screen);
        quor::stopMusic();
        playMusic(rules_.moreSound);
        break;
    case FreeSpinKind::Collect: {
        quor::stopMusic();
        playMusic(rules_.collectSound);
        // At least 1 is used, since a bet of zero would make the limit below zero too, and no win
        // could count as small.
        const Coins totalBet = std::max<Coins>(ctl->getCurTotalBet(), 1);
        const List<int>& ratios = economy().FREESPIN_WIN_RATIO;
        // A win is small below the total bet times the first ratio: with a ratio of 10 and a bet
        // of 50,000, anything under 500,000. Without ratios no win is small. Only a small win
        // starts the base tune from here; after_superWin starts it on its own path.
        const bool small = !ratios.empty() && ctl->freewin.value_or(0) < timesCoins(totalBet, ratios[1]);
        dialog->showCollect(screen, call([this, small] {
                                if (small) playMusic("s4");
                            }));
        animateFloor("collect", kArtScale);
        break;
    }
    }
    return shown;
}

DialogAnswer FireIceMachine::getFreeSpinMoreDialog(const FreeSpinData& data) {
    for (CellPos pos : s_list) {
        addThemeClip(*this, animateNode(), "scatter", {.position = getCellPos(pos), .end = ClipEnd::Hold});
        hideTheItem(pos);
    }
    playMusic("s1");
    const double closes = freeSpinConfig->more->closeTime;
    // The scatters get 2.7 seconds before the dialog covers them. It stays for its close time of
    // 3, so the free-spin music returns 5.7 seconds after the start.
    after(kMoreDialogAfter,
          [this, data] { showFreeSpinDialog({.count = data.more, .end_event = data.event}, FreeSpinKind::More); });
    after(kMoreDialogAfter + closes, [this] { playMusic("s0"); });
    return DialogAnswer::Break;
}

DialogAnswer FireIceMachine::getFreeSpinCollectDialog(const FreeSpinData& data) {
    // The dialog writes the win through the formatter passed here, with a higher limit for full
    // figures than the jackpot dialog uses.
    showFreeSpinDialog({.coins = data.coins,
                        .sum_count = data.sum_count,
                        .parseCoins = call([](Coins win) { return amountText(win, kCollectFullUpTo); }),
                        .click_event = data.event},
                       FreeSpinKind::Collect);
    return DialogAnswer::Break;
}

}
