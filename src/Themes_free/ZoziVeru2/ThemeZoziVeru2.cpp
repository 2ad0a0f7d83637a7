/*
 * Runs the second machine of the family, whose figure over the reels grows through levels 1 to 4
 * and then bursts into the bonus game. changeStatus picks the level from the collection counter or
 * its argument and hands over to showLevel or burst, while setLock swaps the animated figure for a
 * still picture with the least bet. The two share animation, preLevel and islock, so the order in
 * which these are written matters. The top bar must be built first: human is empty until
 * initJackpotHuman, and the methods for level and bet do nothing of their own before then.
 */
#include "Themes_free/ZoziVeru2/ThemeZoziVeru2.h"

#include "Controllers/Header/HeaderControl.h"
#include "Model/Amounts.h"
#include "Model/Theme/Machine.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "UI/Header/Header.h"
#include "UI/common/Scene.h"
#include "Utils/JackpotCounters.h"
#include "Utils/NumberText.h"
#include "Utils/Sound.h"
#include "dataconfig/Economy.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace casino::zozi_veru2 {

namespace {

constexpr int kFreeReelSymbol = 7;
// Applied to the total bet: 2,000 gives a major of 200,000 and a grand of 2,000,000.
constexpr Coins kMajorTimes = 100, kGrandTimes = 1000;
constexpr Coins kMinBetFullUpTo = 1'000'000;
constexpr Vec2 kFigureClipShift{-2, 202};
// From back to front: the floor, the effects, the frame, then the top bar with the figure.
constexpr int kFrameZ = SpinLayer::kEffectsZ + 1, kTopBarZ = SpinLayer::kEffectsZ + 2, kFloorZ = -1;
constexpr int kFlightZ = 10;
constexpr double kFlight = 0.6, kArrivalToLevel = 0.67;
// In seconds. The old clip stays this long after it is replaced, so the new one is already in the
// scene when it goes.
constexpr double kRemoveAfter = 1.0 / 30;
constexpr int kDialogLightZ = 10, kRaisedHeaderZ = 2, kDialogZ = 1;
constexpr int kPoolZ = 10;
constexpr double kMajorScale = 0.5, kGrandScale = 0.55;
constexpr int kPoolShortFrom = 7;
constexpr Vec2 kStartLight{640, 365}, kCollectLight{640, 372};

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
    // The clip becomes a sibling of the panel, so a panel without a parent gets none.
    void light(const Ref<Node>& panel, std::string_view clip, Vec2 at) {
        // The point is one of the whole layout, in which the panel lies.
        if (panel && panel->parent())
            addThemeClip(theme_, panel->parent(), clip, {.position = at, .z = kDialogLightZ, .end = ClipEnd::Loop});
    }

    Theme& theme_;
};

}

// Unlike a plain count of steps, the lowest level is 1: 10 gives 1, 11 gives 2, 23 still gives 2,
// 24 gives 3 and 39 gives 4.
int figureLevel(int collected) {
    if (collected < 11) return 1;
    if (collected < 24) return 2;
    if (collected < 39) return 3;
    return 4;
}

ThemeZoziVeru2::ThemeZoziVeru2()
    : WildLineFamily({.id = kThemeId,
                      .heldClip = "wild_daiji",
                      .lineClip = "wild_chuxian",
                      .lineEndClip = "wild",
                      .lineSound = "t1_w",
                      .wildWinSound = "t1_w",
                      .scatterSound = "t1_s",
                      .wildLandSound = "w_wildland",
                      .freeReelSymbol = kFreeReelSymbol,
                      .playsFreeMusic = true,
                      .tipFile = "tf_tishi.png",
                      .hidesStarOnPhones = true}) {}

void ThemeZoziVeru2::settings() {
    // Set before minBet, which is worked out from this choice of ladder below.
    baseMusicDelay = 4;
    // The ladder is chosen once, as the machine is built.
    newerLadder_ = economy().NUMBERICAL_VALUE_VERSION > 1;
    // The same function and ladder are used again on a bet change and in freshLock, so the lock
    // test and the amount on the sign rest on one table.
    minBet = figureMinBet(User::getInstance().level, newerLadder_);
}

void ThemeZoziVeru2::init() {
    WildLineFamily::init();
    // Has to be filled before makeFreeSpinDialog, which takes it with value().
    freeSpinConfig = {
        .gen_path = getPic("fsDlg/"),
        .csb_file = getPic("fsDlg/freespin"),
        .start = FreeSpinFrames{.in = {0, 110}, .inTime = 1.8, .out = {167, 178}, .outTime = 25.0 / 60},
        .more = FreeSpinFrames{.in = {0, 85}, .inTime = 1.5, .out = {167, 178}, .outTime = 25.0 / 60, .closeTime = 3},
        .collect = FreeSpinFrames{.in = {0, 136}, .inTime = 2, .out = {167, 178}, .outTime = 25.0 / 60}};
}

void ThemeZoziVeru2::initFrame() {
    // The floor is loaded first because setBg returns at once without it, and both floor pictures
    // would keep the state they have in the layout.
    floorBg = addScreenLayout(*this, spinLayer, "theme_frame/floor", kFloorZ);
    setBg(false);
    addScreenLayout(*this, spinLayer, "theme_frame/MainScene", kFrameZ);
}

void ThemeZoziVeru2::setBg(bool free) {
    if (!floorBg) return;
    // The two floors are switched together so that exactly one of them shows.
    floorBg->child("floor")->setVisible(!free);
    floorBg->child("floor_fresspin")->setVisible(free);
}

void ThemeZoziVeru2::initJackpotHuman() {
    const Ref<Layout> bar = addScreenLayout(*this, spinLayer, "theme_frame/topBar", kTopBarZ);
    // From here on human is set, which the other methods take as the sign that the bar exists.
    human = bar->child("Node_1");
    // Rolling digits take the place of the two holders.
    const auto roller = [this](std::string_view holderName, double scale) {
        const Ref<Node> holder = human->child(holderName);
        // The holder is hidden but kept, since it gives the roller its position.
        holder->setVisible(false);
        Owned<JackPotSpriteUpte> made = quor::spritesRollNumber(getPic("roll_sprites"), scale, kPoolShortFrom);
        made->setPosition(holder->position());
        // The suffix keeps the roller's name apart from its holder's, so a lookup by the plain
        // name still finds the holder.
        made->setName(fmt::format("{}_roll", holderName));
        return Ref<JackPotSpriteUpte>(human->addChild(std::move(made), kPoolZ));
    };
    majorLabel = roller("major", kMajorScale);
    grandLabel = roller("grand", kGrandScale);
    human->child("Node_ren/Node_zhong")->setVisible(false);
}

void ThemeZoziVeru2::freshJackpotPool() {
    const Coins bet = totalBet();
    if (majorLabel) majorLabel->toNumber(timesCoins(bet, kMajorTimes));
    if (grandLabel) grandLabel->toNumber(timesCoins(bet, kGrandTimes));
}

EntryAnswer ThemeZoziVeru2::onEnterTheme(Value& reply) {
    const EntryAnswer answer = WildLineFamily::onEnterTheme(reply);
    // Both are raised before the calls below. isEnterTheme lets setLock record a lock, and
    // isOnEnterTheme mutes the sound of the lock change that entering may cause.
    isEnterTheme = isOnEnterTheme = true;
    // Comes before the bet check, because freshLock needs a known preLevel to choose its picture;
    // without one it would leave the figure's place empty.
    changeStatus();
    dealAboutBetChange();
    if (const std::optional<Coins> least = reply["min_tb"].optInt64()) curBet = least;
    return answer;
}

void ThemeZoziVeru2::dealAboutBetChange() {
    WildLineFamily::dealAboutBetChange();
    if (!human) return;
    freshJackpotPool();
    // The user's level can change during play, so the least bet is refreshed before the
    // comparison.
    minBet = figureMinBet(User::getInstance().level, newerLadder_);
    // A bet equal to the threshold unlocks.
    setLock(threshold() > totalBet());
}

void ThemeZoziVeru2::setLock(bool lock) {
    // An unset islock counts as unlocked, so a first call with false ends on the next line.
    const bool locked = islock.value_or(false);
    if (lock == locked) return;
    if (!lock) {
        // Must run while islock is still true: changeStatus returns early for an unchanged level
        // on an unlocked figure, and the animation taken away by the lock would not come back.
        changeStatus();
        islock = false;
        if (!isOnEnterTheme) playMusic("w_jackpotopen");
    } else {
        if (!isOnEnterTheme) playMusic("w_jackpotgrey");
        // Taking the clip out of animation first keeps changeStatus from showing it again while it
        // waits to be removed.
        if (const Ref<Clip> shown = std::exchange(animation, {})) removeAfter(shown, kRemoveAfter);
        freshLock();
        // Before the machine is entered the lock isn't recorded, so the check made on entering
        // goes through the whole branch again, this time with a level to show.
        if (isEnterTheme) islock = true;
    }
    isOnEnterTheme = false;
}

// Clears the figure's node and shows the still picture, the sign and the least bet for preLevel.
// At level 3 these are ren2, q_min2 and label_coins_2; at level 1 all three end in 1.
void ThemeZoziVeru2::freshLock() {
    const Ref<Node> ren = human->child("Node_ren");
    for (const Ref<Node>& child : ren->children())
        child->setVisible(false);
    // Values below kBurst mean that no level has been set yet, so there is no picture to choose.
    if (preLevel < kBurst) return;
    const int picture = figurePicture(preLevel);
    const auto figure = ren->child<Sprite>(fmt::format("ren{}", picture));
    figure->setPicture(getPic(fmt::format("ren{}.png", picture)));
    figure->setVisible(true);
    // Pictures 2 and 3 share the second sign and label.
    const int size = picture == 1 ? 1 : 2;
    ren->child(fmt::format("q_min{}", size))->setVisible(true);
    const Coins least = figureMinBet(User::getInstance().level, newerLadder_);
    const auto amount = ren->child<Label>(fmt::format("label_coins_{}", size));
    amount->setText("$" + FONTS::format(least, least > kMinBetFullUpTo ? NumberStyle::Short : NumberStyle::Full));
    amount->setVisible(true);
}

// Hides everything under the figure, brings the current clip back, and then decides whether the
// level needs a new one. A repeated level on an unlocked figure ends there; otherwise the old clip
// goes and the new level follows, after a transition where there is one.
void ThemeZoziVeru2::changeStatus(std::optional<int> level) {
    if (!human) return;
    const Ref<Node> ren = human->child("Node_ren");
    for (const Ref<Node>& child : ren->children())
        child->setVisible(false);
    // The loop above has hidden this clip too, as it is a child of the same node; without this
    // line the early return would leave nothing on show.
    if (animation) animation->setVisible(true);
    const int next = level.value_or(figureLevel(collect_feature));
    // The first level is taken over as the former one, so entering at level 3 plays no transition.
    if (preLevel < kBurst) {
        preLevel = next;
    } else if (preLevel != kBurst && preLevel == next && !islock.value_or(false)) {
        return;
    }
    if (const Ref<Clip> shown = std::exchange(animation, {})) removeAfter(shown, kRemoveAfter);
    double wait = 0;
    // Going from 2 to 3 plays "2_3" and holds the new level back for 88/60, about 1.47 seconds;
    // leaving 3 waits 58/60. From level 1 the next level appears at once.
    if (next != preLevel && (preLevel == 2 || preLevel == 3) && next != kBurst) {
        const Vec2 at = ren->child("ren1")->position() + kFigureClipShift;
        addThemeClip(*this, ren, "nanren", {.position = at, .animation = preLevel == 2 ? "2_3" : "3_4"});
        wait = preLevel == 2 ? 88.0 / 60 : 58.0 / 60;
    }
    // next is captured by value because the call may run after the wait. preLevel keeps the former
    // level until showLevel or burst sets it.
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
    // Level 4 has a clip of its own; the lower levels are animations of one clip, named by their
    // number, such as "2".
    animation = level == 4 ? addThemeClip(*this, ren, "laotou_4",
                                          {.position = at, .animation = "animation1", .end = ClipEnd::Loop})
                           : addThemeClip(*this, ren, "nanren",
                                          {.position = at, .animation = std::to_string(level), .end = ClipEnd::Loop});
    preLevel = level;
}

// Lays out the steps up to the burst on one clock, t, and skips those already behind the figure.
// From below level 3 the whole run takes 59/60 + 0.82 + 130/60, about 3.97 seconds; from level 3
// about 2.99; from level 4 about 2.17.
void ThemeZoziVeru2::burst() {
    const Ref<Node> ren = human->child("Node_ren");
    const Vec2 at = ren->child("ren1")->position() + kFigureClipShift;
    double t = 0;
    // Kept by a later call, so it holds its own copies.
    const auto fast = [this, ren, at](std::string_view name) {
        const Ref<Clip> clip = addThemeClip(*this, ren, "nanren", {.position = at, .animation = name});
        clip->setTimeScale(1.5);
    };
    if (preLevel < 3) {
        fast("2_3");
        t = 59.0 / 60;
        // Lets the next test succeed as well, so a figure below level 3 goes through both
        // transitions in turn.
        preLevel = 3;
    }
    if (preLevel == 3) {
        after(t, [fast] { fast("3_4"); });
        t += 0.82;
    }
    // The last clip isn't stored in animation, so it is removed by its own timer of 6 seconds.
    after(t, [this, ren, at] {
        playMusic("w_egg");
        quor::stopBackgroundMusic();
        const Ref<Clip> clip =
            addThemeClip(*this, ren, "laotou_4", {.position = at, .animation = "animation2", .end = ClipEnd::Hold});
        removeAfter(clip, 6);
    });
    t += 130.0 / 60;
    // Kept for getBonusDefineDelay, so the bonus game can wait for the figure.
    bonusGameDelay = t;
    preLevel = kBurst;
}

std::optional<double> ThemeZoziVeru2::getBonusDefineDelay() {
    if (!bonusGameDelay) return std::nullopt;
    // Outside free spins the wait is 2 seconds shorter. Even the shortest run, 130/60 from level
    // 4, leaves about 0.17, so the result stays above zero.
    return inFreeSpins() ? *bonusGameDelay : *bonusGameDelay - 2;
}

void ThemeZoziVeru2::onSpinStart() {
    // getItemAnimate skips positions that already have a clip, so the list has to be empty before
    // new wins are shown.
    playSymbolList.clear();
    WildLineFamily::onSpinStart();
}

void ThemeZoziVeru2::flyToPhoenixEgg(Vec2 from, std::optional<int> level) {
    // A locked figure gets no flight, and the level change at the end is dropped with it.
    if (islock.value_or(false) || !human) return;
    playMusic("w_collect", true);
    const Ref<Node> ren = human->child("Node_ren");
    const Vec2 start = pointIn(*ren, *spinLayer, from);
    // The position of ren1 is already in the space of its parent, where the particles are added;
    // the start point has to be converted first.
    const Vec2 target = ren->child("ren1")->position();
    const Ref<Particles> flight =
        addThemeParticles(*this, ren, "particle/particle_shouji_pijiumo", {.position = start, .z = kFlightZ});
    flight->run(act::sequence(act::moveTo(kFlight, target), act::removeSelf()));
    after(kFlight, [this, ren, target] {
        addThemeParticles(*this, ren, "particle/particle_fankui_pijiumo", {.position = target, .z = kFlightZ});
    });
    // Runs 1.27 seconds after the start, when the flight has landed and the answering particles
    // have had 0.67 to show.
    after(kFlight + kArrivalToLevel, [this, level] { changeStatus(level); });
}

ItemAnimation ThemeZoziVeru2::getItemAnimate(Symbol key, CellPos pos, const WinShow& /*show*/) {
    // One clip for a position: a win that crosses a cell already animated reuses the clip there.
    if (key.isNumber() && key.number() < count && !playSymbolList[pos]) {
        const int number = key.number();
        // Symbols from 2 up share the file "2-10" and pick their animation by the symbol's text; 0
        // and 1 have files of their own with a single name.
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
    // The clips are placed above, so nothing is handed back for the caller to place.
    return {};
}

Ref<BaseFreespinDialog> ThemeZoziVeru2::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    // The header stays above the dialog.
    if (const Ref<Header> header = HeaderControl::getInstance().header) header->setZOrder(kRaisedHeaderZ);
    if (kind == FreeSpinKind::More) stopMusic("s0");
    playMusic(kind == FreeSpinKind::Collect ? "s2" : "s3");
    // The result may be empty, which is why it is tested before it is moved to the scene's layer.
    Ref<BaseFreespinDialog> dialog = WildLineFamily::showFreeSpinDialog(screen, kind);
    // In the content layer: over the machine and the footer, under the raised header.
    if (const Ref<Scene> scene = Scene::current(); dialog && scene) dialog->reparentInPlace(scene->layer(), kDialogZ);
    return dialog;
}

Owned<BaseFreespinDialog> ThemeZoziVeru2::makeFreeSpinDialog() {
    return create<FreeSpinDialogZoziVeru2>(*ctl, freeSpinConfig.value(), *this);
}

const RegisterTheme<ThemeZoziVeru2> registered{kThemeId};

}
