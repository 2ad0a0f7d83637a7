/*
 * Runs a slot machine with five jackpot tiers that unlock with the bet, and a basin that fills
 * with each free spin trigger until it opens the bonus game. A reply first updates the stored
 * percentage, flags and positions; timed steps then bring the labels and the basin up to them.
 * What was last shown is kept beside the new values, so that numbers can roll, sounds can tell up
 * from down, and the basin moves only on a real change. The frame, labels, tips and basin are
 * built once, when the control is set.
 */
#include "Themes_free/VazerIzovire/ThemeVazerIzovire.h"

#include "Model/Amounts.h"
#include "Model/Numbers.h"
#include "Model/Theme/Effects.h"
#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ReelColumn.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/CashTable.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/SideWidgets.h"
#include "Utils/Fonts.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Touch.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "shell/Files.h"

#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

namespace casino::vazer_izovire {

namespace {

constexpr double kReelsDrop = 63;
constexpr double kRollTime = 2;
constexpr double kTipIn = 1, kTipStay = 2, kTipOut = 1, kOtherTipOut = 0.3, kTipsHide = 0.5;
constexpr double kHelpStay = 8, kHelpFade = 0.5, kHelpToggleFade = 0.7;
constexpr double kBaseMusicAfter = 5.5;
constexpr double kNotifyFade = 0.05;
constexpr int kNotifyZ = 20;
constexpr Color kOpenSprite{255, 255, 255}, kLockedSprite{127, 127, 127};
/// The cells above the window that roll in next.
constexpr int kSpareRows = 2;

// The basin.
constexpr int kBasinStep = 9, kFullBasin = 100, kHintAbove = 90;
// The server counts at most ten triggers, one step short of the full basin.
constexpr int kMostTriggers = 10;
constexpr double kBasinRoll = 0.5, kBasinLoopAfter = 2.1;
constexpr double kShadowFade = 0.4, kShadowStay = 6.83;
constexpr double kBasinCountAfter = 2.5, kBasinOpenAfter = 3.3, kHintGone = 0.6, kHintFade = 0.5, kBonusDelay = 10;
// The pick opens 4.8 s after the scatters when the basin keeps its state. When it changes, that
// change starts at 4.8 s and takes 2.1 s up to its loop, so the pick waits until 7.6 s.
constexpr double kPickAfter = 4.8, kPickAfterChange = 7.6;
constexpr double kRetriggerDialogAfter = 2.7, kRetriggerMusicAfter = 5.2, kPanelTextAfter = 0.05;
// The frame lies in the reel layer, under the win effects, so that what the machine shows round it stays in sight.
constexpr int kReelFrameZ = SpinLayer::kEffectsZ - 1;
// From bottom to top: the floor under the reels, the jackpot panel, then the basin and the free
// spin panel, and the tips above those.
constexpr int kFrameZ = SpinLayer::kEffectsZ + 1, kTopZ = SpinLayer::kEffectsZ + 2, kFloorZ = -1;
constexpr int kTipsZ = kTopZ + 1;
/// The help shows at every entry: beside the basin, in the room between it and the labels, off the reels, under the
/// label above it and far enough left of the right-hand one that they do not touch. Its button stands between the
/// right-hand label and the cup's goal below it.
constexpr Vec2 kHelpAt{516, 303}, kHelpTouchAt{760, 264}, kNextTipAt{400, 290}, kShadowAt{400, 225};

// Bet that unlocks the tier, multiplier and label colour, from the highest tier down. The unlock
// bets must keep falling: the tips rely on the locked tiers being the first ones in this table.
constexpr JackpotTier kJackpotTiers[] = {{750'000, 500, {244, 15, 15}},
                                         {375'000, 100, {227, 60, 0}},
                                         {125'000, 50, {227, 104, 9}},
                                         {50'000, 25, {224, 151, 7}},
                                         {25'000, 10, {239, 217, 20}}};

/// The nodes of tier i are numbered 6 minus i.
int nodeOf(int tier) {
    return kTiers + 1 - tier;
}

// Whole-number halves, used for the labels of locked tiers: {244, 15, 15} becomes {122, 7, 7}.
Color halved(Color color) {
    return {static_cast<std::uint8_t>(color.r / 2), static_cast<std::uint8_t>(color.g / 2),
            static_cast<std::uint8_t>(color.b / 2)};
}

std::string percentText(int percent) {
    return FONTS::formatFull(percent) + "%";
}

}

// A tier outside the table is pulled to the nearest end: 0 gives tier 1, 9 gives tier 5.
const JackpotTier& jackpotTier(int tier) {
    return kJackpotTiers[std::clamp(tier, 1, kTiers) - 1];
}

// A bet below the unlock bet counts as the unlock bet, so a locked tier shows what it would pay
// once open. For tier 5 with an empty pool, a bet of 10,000 gives 25,000 * 10 = 250,000, and a bet
// of 100,000 gives 1,000,000.
Coins tierAmount(int tier, Coins pool, Coins totalBet) {
    return pool + timesCoins(std::max(totalBet, jackpotTier(tier).unlockBet), jackpotTier(tier).multiplier);
}

std::string tierLabelText(int tier, Coins amount) {
    // The higher the tier, the longer its number stays written in full: tier 1 turns to the short
    // form at 10 to the power of 12, tier 5 at 10 to the power of 8.
    const auto shortFrom = static_cast<Coins>(std::pow(10, 13 - tier));
    return "$" + (amount >= shortFrom ? FONTS::format(amount, NumberStyle::TwoDecimals) : FONTS::formatFull(amount));
}

// A bet equal to the unlock bet opens the tier. At 200,000 tiers 1 and 2 are locked and the answer
// is 2.
int lockedTierCount(Coins totalBet) {
    int locked = 0;
    for (int tier = 1; tier <= kTiers; ++tier)
        if (jackpotTier(tier).unlockBet > totalBet) ++locked;
    return locked;
}

// The basin is never shown empty: no triggers give 9 percent, two give 27 and ten give 99.
int basinPercent(int triggers) {
    return kBasinStep * (triggers + 1);
}

namespace {

// Gives nothing when replyInt refuses the count, so that callers can keep the percentage they
// have.
std::optional<int> readBasinPercent(const Value& triggers) {
    const std::optional<int> count = replyInt(triggers, 0, kMostTriggers, "trigger_freespin");
    if (!count) return std::nullopt;
    return basinPercent(*count);
}

/// The extras' flags are 0 or 1 each; a damaged one keeps the flags as they were.
std::optional<std::pair<int, int>> readExtrasFlags(const Value& data) {
    const std::optional<int> doubled = replyInt(data["win_double"], 0, 1, "win_double");
    const std::optional<int> retriggered = replyInt(data["win_retrigger"], 0, 1, "win_retrigger");
    if (!doubled || !retriggered) return std::nullopt;
    // The order, doubled first, must match the std::tie in readExtras.
    return std::pair{*doubled, *retriggered};
}

}

// Turns a percentage into one of four fill states: 9 gives 1, 27 gives 2, 54 gives 3, 75 to 99
// give 4. A full basin goes back to state 1, because it opens and starts again from there. The
// final max keeps a negative value in range.
int getBasinStateByPercent(int percent) {
    if (percent >= kFullBasin) return 1;
    int state = 0;
    for (int threshold : {0, 25, 50, 75})
        if (percent >= threshold) ++state;
    return std::max(state, 1);
}

// Passes the cell width, the jackpot sounds and the timing of the pick to the shared family; the
// behaviour behind these settings is in the base class.
ThemeVazerIzovire::ThemeVazerIzovire()
    : TierJackpotFamily({.id = kThemeId,
                         .cellWidth = 115.3,
                         .jackpots = {.smallSound = "w1", .fireSound = "w_jackpotfire", .page = {.sound = "jp"}},
                         .pick = {.openSound = "w_fschoose",
                                  .countersAfterIntro = false,
                                  .boxesLive = 4.4,
                                  .clickClip = "spine/click/spine",
                                  .clickClipScale = 1.5,
                                  .clickSound = "w_bonusclick",
                                  .noteSound = "w_twoscatters",
                                  .revealSound = "w_golddisappear",
                                  .revealCoverOpacity = 0,
                                  .revealFaceOpacity = 255,
                                  .revealGrey = 127,
                                  .revealShowsOpen = true,
                                  .closeAfter = 4,
                                  .endAfter = 4.3}}) {}

void ThemeVazerIzovire::init() {
    on_pic = {"w", "jw"};
    theme_musics = {"jp", "n1", "n6", "n7",         "s1",           "s0",      "s2",
                    "s3", "s4", "s5", "w_betclick", "w_bonusclick", "w_goldsp"};
    TierJackpotFamily::init();
    // Makes the free spin trigger known as a step under its name, so the handler is found by that
    // text and not by a direct call.
    defineStep("theme_free_spin_game", [this](Value& rets) { theme_free_spin_game(rets); });
}

// Reads the amount the label is heading for, not the number it shows in the middle of a roll.
// Before the labels exist the answer is 0.
Coins ThemeVazerIzovire::topJackpot() const {
    return expandLabelList.empty() ? 0 : expandLabelList[1].last;
}

// The base class goes first, because building the help already reads the control.
void ThemeVazerIzovire::setControl(ThemeControl& control) {
    TierJackpotFamily::setControl(control);
    initFrameNodeSelf();
}

// Builds the fixed scenery and fills the label, sprite and tip lists. The order of the pushes
// matters: labels and sprites are indexed by tier, tips by node number, which runs the other way.
// Tier 1 thus has label_5 at index 1, and its tip at index 5.
void ThemeVazerIzovire::initFrameNodeSelf() {
    spinLayer->setPosition(spinLayer->position() - Vec2{0, kReelsDrop});
    addScreenLayout(*this, *spinLayer, "theme_frame/floor", kFloorZ);
    // Over the reels, so that its window hides the cells that roll in and out.
    frame_ = addScreenLayout(*this, *spinLayer, "theme_frame/MainScene", kReelFrameZ);
    showbg(1);
    const Ref<Layout> panel = addScreenLayout(*this, *this, "theme_frame/jackpot", kFrameZ);
    // Over the basin, which comes later: the top tier's tip stands on its rim.
    const Ref<Layout> tips = addScreenLayout(*this, *this, "theme_frame/jackpot_tips", kTipsZ);
    for (int tier = 1; tier <= kTiers; ++tier) {
        expandLabelList.push({.label = panel->descendant<Label>(fmt::format("label_{}", nodeOf(tier)))});
        const Ref<Node> sprite = panel->descendant(fmt::format("sp_{}", nodeOf(tier)));
        expandSpriteList.push(sprite);
        // A touch on a locked tier brings up the unlock tip again without a sound. The colour
        // serves as the lock state, so showTips5ColorByValue must set exactly kLockedSprite.
        quor::addClickEvent(sprite, call([this, sprite] {
                                if (sprite->color() == kLockedSprite) showTips5ByValue(totalBet(), false, false);
                            }),
                            {.passThrough = true});
    }
    for (int tip = 1; tip <= kTiers; ++tip) {
        const Ref<Node> node = tips->descendant(fmt::format("tip_{}", tip));
        // The fades run on the tip node itself, so its children have to follow its opacity.
        node->setCascadeOpacity(true);
        node->setOpacity(0);
        expandTipsList.push(node);
        // It fades in at its tier whenever the bet changes: the widgets beside the reels keep off its room.
        keepSideRoom(*this, *node);
    }
    initBasin();
    initHelp();
}

// 1 shows the base background and 2 the one for free spins; another number would hide both.
void ThemeVazerIzovire::showbg(int look) {
    frame_->descendant("bg")->setVisible(look == 1);
    frame_->descendant("fs_bg")->setVisible(look == 2);
}

// The help opens at once unless its picture is missing or the control already holds a free win.
// The touch sprite is added in either case.
void ThemeVazerIzovire::initHelp() {
    if (files().exists(getPic("tips/bg_tips.png")) && !ctl->freewin) showHelp(false);
    const Ref<Sprite> touch =
        add<Sprite>({.position = onScreen(kHelpTouchAt), .scale = kArtScale, .z = kTopZ, .name = "helpTouch"},
                    getPic("tips/tips_touch.png"));
    quor::addClickEvent(touch, call([this] { toggleHelp(); }));
}

void ThemeVazerIzovire::showHelp(bool fadesIn) {
    // The panel removes itself at the end of its sequence and the reference then reads as empty,
    // so a new one is made. A panel still on screen is used again.
    if (!helpPanel_)
        helpPanel_ = add<Sprite>({.position = onScreen(kHelpAt), .scale = kArtScale, .z = kTopZ + 1},
                                 getPic("tips/bg_tips.png"));
    // Without this the older sequence would go on and fade or remove the panel too early.
    helpPanel_->stopAllActions();
    helpPanel_->setOpacity(fadesIn ? 0 : 255);
    helpPanel_->run(act::sequence(act::fadeIn(fadesIn ? kHelpFade : 0), act::delay(kHelpStay), act::fadeOut(kHelpFade),
                                  act::removeSelf()));
}

void ThemeVazerIzovire::toggleHelp() {
    if (inFreeSpins() || !files().exists(getPic("tips/bg_tips.png"))) return;
    // The exchange flips the flag and returns its old value: a touch while it was off shows the
    // help, a touch while it was on fades it out.
    if (!std::exchange(helpShown_, !helpShown_)) return showHelp(true);
    if (helpPanel_) helpPanel_->run(act::sequence(act::fadeOut(kHelpToggleFade), act::removeSelf()));
}

// Moves a tier's label to a new amount. Only a rise rolls; an equal or lower amount, or a call
// without roll, is written at once.
void ThemeVazerIzovire::rollByValue(int tier, Coins amount, bool roll) {
    TierLabel& shown = expandLabelList[tier];
    const Ref<Label> label = shown.label;
    // A roll still running would overwrite the new text with its own numbers.
    label->stopAllActions();
    const Coins from = shown.last;
    // The target is stored before the roll begins, so a later call starts from the true amount and
    // not from a number halfway.
    shown.last = amount;
    if (!roll || amount <= from) return label->setText(tierLabelText(tier, amount));
    label->run(act::tween(kRollTime, call([label, tier, from, amount](double progress) {
                              // From 1,000,000 to 1,500,000 the label reads 1,250,000 at half the
                              // time.
                              const auto now = from + static_cast<Coins>(std::llround((amount - from) * progress));
                              label->setText(tierLabelText(tier, now));
                          })));
}

// The amounts depend on both the pools and the bet, so this has to follow a change of either. It
// does nothing until the labels are built.
void ThemeVazerIzovire::freshTopLabels(bool roll) {
    if (expandLabelList.empty()) return;
    for (int tier = 1; tier <= kTiers; ++tier)
        rollByValue(tier, tierAmount(tier, theme_jackpot_pool[tier], totalBet()), roll);
}

// Colours the tiers for a bet and compares their lock states with those of the last call. The
// answer says whether a tier changed and whether it was unlocked; the first call has nothing to
// compare with and reports no change.
std::pair<bool, bool> ThemeVazerIzovire::showTips5ColorByValue(Coins bet) {
    if (expandLabelList.empty()) return {false, false};
    List<int> states;
    for (int tier = 1; tier <= kTiers; ++tier) {
        const bool locked = jackpotTier(tier).unlockBet > bet;
        const Color color = jackpotTier(tier).color;
        expandLabelList[tier].label->setColor(locked ? halved(color) : color);
        expandSpriteList[tier]->setColor(locked ? kLockedSprite : kOpenSprite);
        states.push(locked ? 0 : 1);
    }
    bool changed = false, up = false;
    if (!cacheColorList.empty())
        for (int tier = 1; tier <= kTiers; ++tier)
            if (cacheColorList[tier] != states[tier]) {
                changed = true;
                // The first tier that differs is enough: a bet moves in one direction, so it
                // cannot unlock one tier and lock another at the same time.
                up = cacheColorList[tier] == 0;
                break;
            }
    cacheColorList = states;
    return {changed, up};
}

// Shows one tip, for the locked tier that needs the smallest raise of the bet. At a bet of 200,000
// two tiers are locked, so tier 2 is next and nodeOf(2) picks tip 4. The others fade out, as does
// the whole set when nothing is locked.
void ThemeVazerIzovire::showTips5ByValue(Coins bet, bool changed, bool up) {
    if (expandLabelList.empty()) return;
    const int locked = lockedTierCount(bet);
    for (int tip = 1; tip <= kTiers; ++tip) {
        const Ref<Node> node = expandTipsList[tip];
        // Ends a sequence from an earlier bet, which would otherwise still fade its tip in or out.
        node->stopAllActions();
        if (locked > 0 && tip == nodeOf(locked))
            node->run(act::sequence(act::fadeIn(kTipIn), act::delay(kTipStay), act::fadeOut(kTipOut)));
        else
            node->run(act::fadeOut(kOtherTipOut));
    }
    if (changed) playMusic(up ? "w_betopen" : "w_betclose");
}

void ThemeVazerIzovire::hideTips() {
    for (const Ref<Node>& tip : expandTipsList) {
        tip->stopAllActions();
        tip->run(act::fadeOut(kTipsHide));
    }
}

void ThemeVazerIzovire::initBasin() {
    basin_node = addScreenLayout(*this, *this, "theme_frame/pen", kTopZ);
    // Plays the clip once and holds its end, so the basin stands there before a state has been
    // set.
    basin_ani = addThemeClip(*this, basin_node->descendant("basin"), "jubaopen",
                             {.animation = "animation1", .end = ClipEnd::Hold});
}

// Brings the number on the basin up to percent_basin, rolling when it rises. A quiet call leaves
// out the burst and the sound.
void ThemeVazerIzovire::freshTopBasin(bool quiet) {
    // With no number shown yet the start counts as 100. Nothing can be above that, so the first
    // number is written without a roll.
    if (!cache_percent_basin) cache_percent_basin = kFullBasin;
    const Ref<Label> label = basin_node->descendant<Label>("basin_percent");
    const int from = *cache_percent_basin, to = percent_basin;
    label->stopAllActions();
    if (to > from)
        label->run(act::tween(kBasinRoll, call(
                                              [label, from, to](double progress) {
                                                  // From 18 to 27 the label reads 23 at half the time,
                                                  // as 4.5 is rounded up.
                                                  label->setText(percentText(
                                                      from + static_cast<int>(std::lround((to - from) * progress))));
                                              },
                                              label)));
    else
        label->setText(percentText(to));
    if (!quiet) {
        const Ref<Node> backdrop = basin_node->descendant("tf-100-di");
        addThemeClip(*this, backdrop->parent(), "baifenbi", {.position = backdrop->position()});
        playMusic("w_numberup");
    }
    cache_percent_basin = percent_basin;
}

// Plays the change from one fill state to another. The first call only records the state, and a
// call with the current state does nothing.
void ThemeVazerIzovire::changeBasinState(int state) {
    if (!cache_basin_state) {
        cache_basin_state = state;
        return;
    }
    if (checkBasinState(state)) return;
    basin_ani->setToSetupPose();
    // State 1 is reached by opening the full basin, so it has a shadow, a sound and an animation
    // of its own, with no loop scheduled after it.
    if (state == 1) {
        showFloorShadow();
        playMusic("w_potopen");
        basin_ani->play("animation0");
    } else {
        playMusic("w_pottrigger");
        // The animations for a change are numbered three above their state: state 2 plays
        // animation5, then loops animation2 after 2.1 s.
        basin_ani->play(fmt::format("animation{}", state + 3));
        after(kBasinLoopAfter, [this, state] {
            basin_ani->setToSetupPose();
            basin_ani->play(fmt::format("animation{}", state), true);
        });
    }
    // Recorded at once, before the loop starts, so a check during the change already sees the new
    // state.
    cache_basin_state = state;
}

// Jumps straight to a state's loop, for entering the machine and for the reset, where no change
// should be seen.
void ThemeVazerIzovire::changeBasinWithNotAni(int state) {
    basin_ani->setToSetupPose();
    basin_ani->play(fmt::format("animation{}", state), true);
    cache_basin_state = state;
}

// The shadow is kept at opacity 0 after its run and used again; a new call restarts it from the
// beginning. One run takes 0.4 + 6.83 + 0.4, about 7.6 s.
void ThemeVazerIzovire::showFloorShadow() {
    if (!floorShadow_)
        floorShadow_ = add<Sprite>({.position = onScreen(kShadowAt), .scale = kArtScale, .z = kTopZ - 1},
                                   getPic("floor_shadow.png"));
    floorShadow_->stopAllActions();
    floorShadow_->setOpacity(0);
    floorShadow_->run(act::sequence(act::fadeIn(kShadowFade), act::delay(kShadowStay), act::fadeOut(kShadowFade)));
}

// Called by the bonus game once its board is there. It stops a running count, goes back to 9
// percent and shows the number and its backdrop again, which getBonusDefineDelay had hidden.
void ThemeVazerIzovire::resetBasin() {
    percent_basin = basinPercent(0);
    const Ref<Label> label = basin_node->descendant<Label>("basin_percent");
    label->stopAllActions();
    label->setText(percentText(percent_basin));
    changeBasinWithNotAni(1);
    label->setVisible(true);
    basin_node->descendant("tf-100-di")->setVisible(true);
}

void ThemeVazerIzovire::checkNextTip() {
    // Nine triggers give exactly 90 and do not pass; ten give 99 and do. A hint already on screen
    // is not added a second time.
    if (percent_basin <= kHintAbove || nextTip_) return;
    nextTip_ = add<Sprite>({.position = onScreen(kNextTipAt), .scale = kArtScale, .z = kTopZ + 1, .name = "tip_next"},
                           getPic("tips/tip_next.png"));
}

void ThemeVazerIzovire::showPools(bool rolls) {
    freshTopLabels(rolls);
}

// Restores the machine from the entry reply. The basin takes its number and state without sound or
// transition, and a damaged trigger count leaves it as it was.
void ThemeVazerIzovire::adjustTheme(Value& reply) {
    TierJackpotFamily::adjustTheme(reply);
    if (reply.has("trigger_freespin"))
        if (const std::optional<int> percent = readBasinPercent(reply["trigger_freespin"])) {
            percent_basin = *percent;
            freshTopBasin(true);
            changeBasinWithNotAni(getBasinStateByPercent(percent_basin));
        }
    readExtras(reply);
    if (reply.has("free_spins"))
        after(kPanelTextAfter,
              [this, left = reply["free_spins"].asInt() - 1] { setFreeSpinsTipsStr(std::to_string(left)); });
    checkNextTip();
}

EntryAnswer ThemeVazerIzovire::onEnterTheme(Value& reply) {
    const EntryAnswer answer = TierJackpotFamily::onEnterTheme(reply);
    // Entering straight into free spins leaves the base music out.
    if (!reply.has("free_spins")) after(kBaseMusicAfter, [this] { playMusic("s4"); });
    return answer;
}

void ThemeVazerIzovire::dealAboutBetChange() {
    TierJackpotFamily::dealAboutBetChange();
    freshTopLabels(true);
    // The colours come first, since their comparison with the previous bet decides whether the
    // tips play a sound and which one.
    const auto [changed, up] = showTips5ColorByValue(totalBet());
    showTips5ByValue(totalBet(), changed, up);
}

void ThemeVazerIzovire::onSpinStart() {
    hideTips();
    // Full opacity means that the help is neither fading in nor out. Its waiting sequence is
    // replaced by a quick fade, and the flag is cleared so that the next touch opens it again.
    if (helpPanel_ && helpPanel_->opacity() == 255) {
        helpPanel_->stopAllActions();
        helpPanel_->run(act::sequence(act::fadeOut(kHelpFade), act::removeSelf()));
        helpShown_ = false;
    }
    TierJackpotFamily::onSpinStart();
}

// Stores what the reply says without showing it; the animated steps count the basin up later.
void ThemeVazerIzovire::readSpinResult(const Value& rets) {
    // The scatter positions are kept apart for getFreeSpinMoreDialog, which draws them again on a
    // retrigger.
    s_list = bList;
    if (rets.has("trigger_freespin"))
        percent_basin = readBasinPercent(rets["trigger_freespin"]).value_or(percent_basin);
    // Comes after the trigger count on purpose: a bonus game means a full basin, whatever the
    // count says.
    if (rets.has("bonus_game")) percent_basin = kFullBasin;
    readExtras(rets);
}

void ThemeVazerIzovire::readExtras(const Value& data) {
    // The flags are taken as a pair; when one is missing both keep their values.
    if (!data.has("win_double") || !data.has("win_retrigger")) return;
    if (const auto flags = readExtrasFlags(data)) std::tie(win_double, win_retrigger) = *flags;
}

void ThemeVazerIzovire::after_superWin() {
    checkNextTip();
    playMusic("s4");
}

// Special symbols stay hidden under their animations while the lines are drawn again. Only their sprites are left
// alone: the reset before the next spin shows sprites, and a hidden cell would come round empty.
void ThemeVazerIzovire::showAllItem(bool drawing) {
    if (!drawing) return TierJackpotFamily::showAllItem(false);
    // The range goes past the visible rows into the two spare ones, and cells that do not exist
    // there are skipped.
    for (const auto& column : spinLayer->spins)
        for (int place : range(1, row + kSpareRows)) {
            const Ref<ReelCell> cell = column->getRetCell(place);
            if (!cell || !cell->key.isNumber()) continue;
            cell->sprite->setVisible(true);
            cell->sprite->setOpacity(255);
        }
}

// Plays the way into the bonus game: the scatters at once, the count to 100 at 2.5 s, the opening
// at 3.3 s. The number is hidden only at the opening, so the full count can be seen first. The
// returned 10 s cover the whole sequence.
std::optional<double> ThemeVazerIzovire::getBonusDefineDelay() {
    for (CellPos pos : bList)
        animateItem("b", pos, true);
    after(kBasinCountAfter, [this] { freshTopBasin(); });
    after(kBasinOpenAfter, [this] {
        changeBasinState(1);
        basin_node->descendant("basin_percent")->setVisible(false);
        basin_node->descendant("tf-100-di")->setVisible(false);
    });
    if (nextTip_) {
        nextTip_->run(act::fadeOut(kHintFade));
        after(kHintGone, [this] {
            // The hint can be gone by the time the timer fires, so it is tested again.
            if (nextTip_) nextTip_->removeFromParent();
        });
    }
    return kBonusDelay;
}

// Plays a free spin trigger: scatters, count, change of the basin, then the pick. The state is
// worked out from percent_basin, which readSpinResult must have updated before.
void ThemeVazerIzovire::theme_free_spin_game(Value& rets) {
    for (CellPos pos : bList)
        animateItem("ss", pos, true);
    const int state = getBasinStateByPercent(percent_basin);
    // Asked now, before the timer below records the new state; afterwards the answer would be that
    // nothing changes. Going from 18 to 27 percent moves state 1 to 2, so the pick opens at 7.6 s.
    const bool changes = !checkBasinState(state);
    after(kBasinCountAfter, [this] { freshTopBasin(); });
    after(kPickAfter, [this, state] { changeBasinState(state); });
    after(changes ? kPickAfterChange : kPickAfter, [this] { openExtrasPick(); });
}

void ThemeVazerIzovire::updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) {
    // A "v" is drawn with the picture of "jw", while other symbols pass through as they are.
    TierJackpotFamily::updateCellSprite(cell, key == "v" ? Symbol("jw") : key, slot);
}

ItemAnimation ThemeVazerIzovire::getItemAnimate(Symbol key, CellPos pos, const WinShow& show) {
    if (key != "jw") return TierJackpotFamily::getItemAnimate(key, pos, show);
    // The clip loops from the first showing on, so it is not added again when the wins are shown
    // in turn.
    if (!show.cycling) animateItem("jw", pos, true);
    return {};
}

// Replaces a symbol's sprite with its clip. Both "b" and "ss" use the scatter clip, which holds
// its last frame; the others loop. An "s" is left alone, and the returned time is 0 in each case.
std::optional<double> ThemeVazerIzovire::animateItem(Symbol kind, CellPos pos, bool play) {
    if (kind == "s" || !play) return 0;
    retCell(pos)->sprite->setVisible(false);
    const bool scatter = kind == "b" || kind == "ss";
    addThemeClip(*this, animateNode(), scatter ? "scatter" : kind.text(),
                 {.position = getCellPos(pos), .end = scatter ? ClipEnd::Hold : ClipEnd::Loop});
    if (scatter) playMusic("s1", true);
    if (kind == "w" || kind == "jw") playMusic("w1", true);
    return 0;
}

void ThemeVazerIzovire::runWildAction(CellPos pos, const WinShow& show) {
    if (show.stage == WinStage::Skip) return;
    // The clip loops in the lasting stage and otherwise removes itself at its end.
    const bool looping = show.stage == WinStage::Forever;
    addThemeClip(*this, animateNode(), "wild",
                 {.position = getCellPos(pos), .end = looping ? ClipEnd::Loop : ClipEnd::Remove});
    playMusic("w1");
    // Its sprite, which the next spin's reset shows again; a hidden cell would come round empty.
    retCell(pos)->sprite->setVisible(false);
}

HideSelf ThemeVazerIzovire::playTheItemNotifyEffect(Symbol, CellPos pos, ItemState) {
    const Ref<Clip> clip =
        addThemeClip(*this, *retCell(pos), "scatter_notify",
                     {.position = retCell(pos)->size().center(), .z = kNotifyZ, .end = ClipEnd::Loop});
    // The caller gets a function that ends the effect. The clip may have gone with its cell by
    // then, so it is tested first.
    return call([clip](bool) {
        if (clip) clip->run(act::sequence(act::fadeOut(kNotifyFade), act::removeSelf()));
    });
}

// The won tier starts again from its base; none for ten or more.
void ThemeVazerIzovire::tierWon(int count) {
    // Nine symbols win tier 1, five win tier 5. Ten give 0 and fewer than five give more than 5,
    // so neither touches a pool.
    if (const int tier = 10 - count; tier >= 1 && tier <= kTiers) {
        // With the pool at 0 the label falls back to the part that comes from the bet, written at
        // once without a roll.
        theme_jackpot_pool[tier] = 0;
        freshTopLabels(false);
    }
}

void ThemeVazerIzovire::showFreeSpinNode(int spinsLeft, bool slideIn) {
    setFreeSpinsTipsStr(std::to_string(spinsLeft));
    TierJackpotFamily::showFreeSpinNode(spinsLeft, slideIn);
}

void ThemeVazerIzovire::enterFreeSpin() {
    // The flag lets the scenery change once per round of free spins, however often this is called;
    // hideFreeSpinNode clears it. The panel must be added before its text is set, since adding it
    // chooses the node that carries the text.
    if (!std::exchange(isEnteredFree, true)) {
        showbg(2);
        addShowTipsFS();
        setFreeSpinsTipsStr(std::to_string(ctl->freespin));
        basin_node->setVisible(false);
    }
    TierJackpotFamily::enterFreeSpin();
}

void ThemeVazerIzovire::hideFreeSpinNode() {
    isEnteredFree = false;
    showbg(1);
    removeFreeSpinsTips();
    basin_node->setVisible(true);
    TierJackpotFamily::hideFreeSpinNode();
}

void ThemeVazerIzovire::addShowTipsFS() {
    removeFreeSpinsTips();
    freeSpinsPanel_ = addScreenLayout(*this, *this, "theme_frame/special", kTopZ);
    freeSpinsPanel_->setName("freeSpinsTips");
    // Chooses one of four panels: 1 with no extra, 2 with the retrigger, 3 with the double win, 4
    // with both. This needs both flags to be 0 or 1, which readExtrasFlags ensures for values from
    // a reply.
    const int shown = 1 + 2 * win_double + win_retrigger;
    for (int node = 1; node <= 4; ++node)
        freeSpinsPanel_->descendant(fmt::format("Node_{}", node))->setVisible(node == shown);
    freeSpinsTips = freeSpinsPanel_->descendant(fmt::format("Node_{}", shown));
}

void ThemeVazerIzovire::removeFreeSpinsTips() {
    if (freeSpinsPanel_) freeSpinsPanel_->removeFromParent();
    // Cleared together with the panel, so that a late text update finds nothing to write to.
    freeSpinsTips = {};
}

void ThemeVazerIzovire::setFreeSpinsTipsStr(const std::string& text) {
    if (!freeSpinsTips) return;
    const Ref<Label> label = freeSpinsTips->findChild<Label>("BitmapFontLabel_1");
    if (!label) return;
    label->setText(text);
    // The "S" is hidden for exactly one spin.
    if (const Ref<Node> plural = freeSpinsTips->findChild("S")) plural->setVisible(text != "1");
}

// A retrigger shows its scatters, then the more page, which closes by itself.
DialogAnswer ThemeVazerIzovire::getFreeSpinMoreDialog(const FreeSpinData& data) {
    // Uses the positions saved by readSpinResult and hides the sprites under their clips.
    for (CellPos pos : s_list) {
        retCell(pos)->sprite->setVisible(false);
        addThemeClip(*this, animateNode(), "scatter", {.position = getCellPos(pos), .end = ClipEnd::Hold});
    }
    playMusic("s1");
    // The count and the end event are copied because data is only a reference and the dialog opens
    // 2.7 s later. The lambda is mutable so that the event can be moved on.
    after(kRetriggerDialogAfter, [this, more = data.more, event = data.event]() mutable {
        stopMusic("s0");
        playMusic("s2");
        showFreeSpinDialog({.count = more, .end_event = std::move(event)}, FreeSpinKind::More);
    });
    // The music stopped with the dialog at 2.7 s comes back 2.5 s after it.
    after(kRetriggerMusicAfter, [this] { playMusic("s0"); });
    return DialogAnswer::Break;
}

// Makes the theme known under its id as soon as this object is constructed at program start.
const RegisterTheme<ThemeVazerIzovire> registered{kThemeId};

}
