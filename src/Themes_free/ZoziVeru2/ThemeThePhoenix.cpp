/*
 * Runs the phoenix machine's own parts on top of WildLineFamily: the jackpot egg, the backgrounds
 * and the free-spin screens. Two separate inputs drive the egg. The bet, compared with the
 * threshold, decides gold or grey in dealAboutBetChange, while the collection counter or an
 * explicit level decides the glow in changeStatus. The theme owns the egg as an optional that
 * stays empty until initJackpotEgg, so the methods that use it test for it first. Since new glows
 * are drawn visible, the colour has to be applied after a redraw on a grey egg.
 */
#include "Themes_free/ZoziVeru2/ThemeThePhoenix.h"

#include "Model/Amounts.h"
#include "Model/Theme/Machine.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Dialog/BaseFreeSpinDialog.h"
#include "Utils/JackpotCounters.h"
#include "Utils/NumberText.h"
#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace casino::the_phoenix {

namespace {

// Both pools are multiples of the total bet: at a bet of 5,000 the major shows 500,000 and the
// grand 5,000,000.
constexpr Coins kMajorTimes = 100, kGrandTimes = 1000;
// The limit itself is still written in full; 1,000,001 is the first amount in the short style.
constexpr Coins kMinBetFullUpTo = 1'000'000;
constexpr int kBreak = WildLineFamily::kBurst;
constexpr Vec2 kGlowAt{0, 18};
// The top level draws four glows but plays them at speed 3, the same as level 3, not at 4.
constexpr int kTopLevel = 4, kTopGlowScale = 3;
constexpr double kBreakStays = 6;
constexpr int kFlightZ = 10;
// Both are in seconds and add up: the level changes 1.27 after the flight starts, 0.67 after it
// lands.
constexpr double kFlight = 0.6, kArrivalToLevel = 0.67;
constexpr double kReelShift = -2.5;
constexpr Vec2 kScreenCentre{400, 225};
constexpr int kFloorZ = -1, kBackZ = SpinLayer::kEffectsZ - 2;
constexpr double kRollerHeight = 20, kRollerFontSize = 13, kRollerDrop = 6.5;
constexpr int kRollerShortFrom = 8;
constexpr std::string_view kRollerFont = "JP_Egg/ziti02.fnt";
constexpr double kLightAlpha = 0.95, kLightEvery = 6;
constexpr Vec2 kLightAt{570.88, 237.5};

/// The free-spin screens, with a light that sweeps the start and collect panels inside their mask.
class FreeSpinDialogThePhoenix final : public BaseFreespinDialog {
public:
    // The theme is held by reference, so it has to outlive the dialog.
    FreeSpinDialogThePhoenix(ThemeControl& control, FreeSpinConfig config, Theme& theme)
        : BaseFreespinDialog(control, std::move(config)), theme_(theme) {}

private:
    // The base call comes first because startRoot is read straight after it.
    void initStartLayout() override {
        BaseFreespinDialog::initStartLayout();
        if (startRoot.node) light(startRoot.node->findChild("beijing_Copy"));
    }
    void initCollectLayout() override {
        BaseFreespinDialog::initCollectLayout();
        // The collect panel has another node name than the start panel, so the two lookups can't
        // be shared.
        if (collectRoot.node) light(collectRoot.node->findChild("beijing"));
    }
    // A panel that isn't found simply gets no light.
    void light(const Ref<Node>& panel) {
        if (!panel) return;
        auto stencil = create<Sprite>(theme_.getPic("theme_free_spin/kuang_g.png"));
        stencil->setAnchor(anchors::bottomLeft);
        // The light is added under the stencil node, not the panel, so that the mask cuts it to
        // shape.
        const auto clip = panel->add<ClipStencil>(std::move(stencil), StencilRule{.alphaThreshold = kLightAlpha});
        const Ref<Clip> light = addThemeClip(theme_, clip, "guang", {.position = kLightAt, .end = ClipEnd::Hold});
        // Between sweeps the clip holds its last frame; after each wait of 6 seconds it is played
        // again from this loop.
        light->run(
            act::forever(act::sequence(act::delay(kLightEvery), call([light] { light->play("animation"); }, light))));
    }

    Theme& theme_;
};

}

// The limits belong to the higher level: 7 gives 0, 8 gives 1, 16 still gives 1 and 39 gives 4.
// The result is never kBreak, so the break has to be asked for with an explicit level.
int eggLevel(int collected) {
    if (collected < 8) return 0;
    if (collected < 17) return 1;
    if (collected < 27) return 2;
    if (collected < 39) return 3;
    return 4;
}

// The egg

JpEgg::JpEgg(Theme& theme, const Ref<Layout>& layout) : theme_(theme), layout_(layout) {
    egg_ = layout->child("root/egg");
    // The order matters: freshPool reads the first roller as the major and the second as the
    // grand.
    for (const std::string_view pool : {"major", "grand"}) {
        const auto holder = layout->child<Label>(fmt::format("root/{}_label", pool));
        holder->setText("");
        // The blanked label stays in the layout as the mark for the position; the roller beside it
        // shows the digits.
        const auto roller = holder->parent()->addChild(
            quor::newJackpotRollBumber(kRollerHeight, theme.getPic(kRollerFont), kRollerFontSize));
        roller->setPosition(holder->position() - Vec2{0, kRollerDrop});
        roller->openKBM(kRollerShortFrom);
        labels.push(roller);
    }
}

void JpEgg::freshPool(Coins totalBet) {
    labels[1]->toNumber(timesCoins(totalBet, kMajorTimes));
    labels[2]->toNumber(timesCoins(totalBet, kGrandTimes));
}

void JpEgg::setMinCoins(Coins amount) {
    egg_->child<Label>("label")->setText(
        "$" + FONTS::format(amount, amount > kMinBetFullUpTo ? NumberStyle::Short : NumberStyle::Full));
}

// Glows are hidden on a grey egg, not removed, so a higher bet can bring them back without a
// redraw.
void JpEgg::setEggColor(bool gold) {
    egg_->child("egg_gold")->setVisible(gold);
    for (const std::string_view part : {"egg_gray", "MIN_TO_UNLOCK", "label"})
        egg_->child(part)->setVisible(!gold);
    for (const Ref<Clip>& glow : animation)
        if (glow) glow->setVisible(gold);
    // A sound marks a change of colour, and an unset colour counts as grey: the first gold plays
    // the opening sound, the first grey is silent, and repeating a colour plays nothing.
    if (isGold.value_or(false) && !gold)
        theme_.playMusic("w_eggclose");
    else if (gold && !isGold.value_or(false))
        theme_.playMusic("w_eggopen");
    // Stored last, because the tests above compare with the former colour.
    isGold = gold;
}

void JpEgg::clearGlows() {
    for (const Ref<Clip>& glow : animation)
        if (glow) glow->removeFromParent();
    // Emptied along with the nodes, or setEggColor would go on handling clips that have left the
    // scene.
    animation.clear();
}

void JpEgg::changeStatus(int level, bool redraw) {
    // preLevel starts at -100, which no level uses, so the first call draws even at level 0.
    if (!redraw && level == preLevel) return;
    preLevel = level;
    clearGlows();
    if (level == 0) return;
    // The broken clip isn't put in the glow list, so neither a colour change nor the next level
    // takes it away; it goes by its own timer after 6 seconds.
    if (level == kBreak) {
        const Ref<Clip> broken =
            addThemeClip(theme_, egg_, "jindan-suilie", {.position = kGlowAt, .end = ClipEnd::Hold});
        removeAfter(broken, kBreakStays);
        theme_.playMusic("w_egg");
        return;
    }
    // The glows lie on the same spot and add up: level 2 gives two at double speed, level 3 three
    // at triple speed.
    const int glows = std::min(level, kTopLevel);
    const double speed = level == kTopLevel ? kTopGlowScale : level;
    for (int each = 1; each <= glows; ++each) {
        const Ref<Clip> glow = addThemeClip(theme_, egg_, "jindan-guang", {.position = kGlowAt, .end = ClipEnd::Loop});
        glow->setTimeScale(speed);
        animation.push(glow);
    }
    // The fire joins the glow list too, so it is hidden and cleared together with the glows.
    if (level == kTopLevel)
        animation.push(addThemeClip(theme_, egg_, "jindan-huo", {.position = kGlowAt, .end = ClipEnd::Loop}));
}

// The machine

ThemeThePhoenix::ThemeThePhoenix()
    : WildLineFamily({.id = kThemeId,
                      .heldClip = "wild_hold",
                      .lineClip = "wild_activate_nor",
                      .lineEndClip = "wild_activate_open",
                      .lineSound = "w_win",
                      .wildWinSound = "w1",
                      .scatterSound = "s1",
                      .wildLandSound = "w1_1",
                      .tipFile = "bonus_game/tanbandi.png"}) {}

void ThemeThePhoenix::init() {
    // Only the first ladder, whatever the economy.
    minBet = jackpotMinBet(User::getInstance().level, false);
    WildLineFamily::init();
    // makeFreeSpinDialog reads this with value(), so it has to be filled before the first
    // free-spin screen is made.
    freeSpinConfig = {
        .gen_path = getPic("theme_free_spin/"),
        .csb_file = getPic("theme_free_spin/MainScene"),
        .start = FreeSpinFrames{.in = {0, 130}, .inTime = 2.1, .out = {195, 205}, .outTime = 0.2},
        .more = FreeSpinFrames{.in = {0, 100}, .inTime = 1.8, .out = {195, 205}, .outTime = 0.2, .closeTime = 3},
        .collect = FreeSpinFrames{.in = {0, 157}, .inTime = 2.6, .out = {195, 205}, .outTime = 0.2}};
}

void ThemeThePhoenix::initFrame() {
    // The layer is moved before the screen centre is worked out. The layer's position is
    // subtracted from that centre, so the background stays centred on the screen while the reels
    // sit 2.5 lower.
    spinLayer->setPosition(spinLayer->position() + Vec2{0, kReelShift});
    // The background fills the screen and the frame and floor sit round the reels.
    const Vec2 screen = onScreen(kScreenCentre) - spinLayer->position(), reels{getWidth() / 2, getHeight() / 2};
    spinLayer->add<Sprite>({.position = reels, .scale = kArtScale, .z = kFloorZ}, getPic("theme_frame/floor.png"));
    bg = spinLayer->add<Sprite>({.position = screen, .scale = kArtScale, .z = kBackZ},
                                getPic("theme_frame/beijing1.png"));
    spinLayer->add<Sprite>({.position = reels, .scale = kArtScale, .z = kBackZ}, getPic("theme_frame/kuang.png"));
}

void ThemeThePhoenix::setBg(bool free) {
    // The picture is missing until initFrame has run, and a call before that changes nothing.
    if (bg) bg->setPicture(getPic(free ? "theme_frame/beijing2.png" : "theme_frame/beijing1.png"));
}

void ThemeThePhoenix::initJackpotEgg() {
    JP_Egg.emplace(*this, addScreenLayout(*this, *this, "JP_Egg/MainScene"));
    // Bet changes before this point skip the egg, so its pools, amount and colour are filled in
    // here.
    dealAboutBetChange();
}

void ThemeThePhoenix::dealAboutBetChange() {
    WildLineFamily::dealAboutBetChange();
    if (!JP_Egg) return;
    JP_Egg->freshPool(totalBet());
    // Worked out again on a bet change because the user's level may have risen since init.
    minBet = jackpotMinBet(User::getInstance().level, false);
    // A bet equal to the threshold is enough for gold.
    const bool gold = threshold() <= totalBet();
    // The amount is always the ladder's, even when the server's decides the colour.
    if (!gold) JP_Egg->setMinCoins(minBet);
    JP_Egg->setEggColor(gold);
}

void ThemeThePhoenix::changeStatus(std::optional<int> level) {
    if (!JP_Egg) return;
    // Without a level, the counter decides and the egg is redrawn even if nothing changed. With
    // one, a level already on show is left alone, so resetEgg on a level 0 egg does nothing.
    JP_Egg->changeStatus(level.value_or(eggLevel(collect_feature)), !level);
    // Copied back so that the family's own preLevel agrees with the egg's.
    preLevel = JP_Egg->preLevel;
}

EntryAnswer ThemeThePhoenix::onEnterTheme(Value& reply) {
    const EntryAnswer answer = WildLineFamily::onEnterTheme(reply);
    if (JP_Egg) {
        JP_Egg->freshPool(totalBet());
        // With no argument this rebuilds the glows from the counter, which the base call above has
        // had the chance to restore.
        changeStatus();
        // A glow drawn on a grey egg hides again.
        JP_Egg->setEggColor(JP_Egg->isGold.value_or(true));
    }
    // A reply without min_tb leaves the stored bet as it was.
    if (const std::optional<Coins> least = reply["min_tb"].optInt64()) curBet = least;
    return answer;
}

void ThemeThePhoenix::flyToPhoenixEgg(Vec2 from, std::optional<int> level) {
    // On a grey egg the whole call is dropped, the level change at the end included.
    if (!JP_Egg || !JP_Egg->isGold.value_or(false)) return;
    playMusic("w_collect", true);
    const Ref<Node> egg = JP_Egg->eggNode();
    const Ref<Node> holder = egg->parent();
    // The point comes in the reel layer's space, but the particles live beside the egg, so it is
    // converted to the space of the egg's parent.
    const Vec2 start = pointIn(*holder, *spinLayer, from);
    const Ref<Particles> flight = addThemeParticles(*this, holder, "particle", {.position = start, .z = kFlightZ});
    flight->run(act::sequence(act::moveTo(kFlight, egg->position()), act::removeSelf()));
    after(kFlight, [this, egg] { addThemeClip(*this, egg, "dan_fankui"); });
    after(kFlight + kArrivalToLevel, [this, level] { changeStatus(level); });
}

ItemAnimation ThemeThePhoenix::getItemAnimate(Symbol key, CellPos /*pos*/, const WinShow& show) {
    if (!key.isNumber()) return {};
    // While the wins are cycled one by one the single animation is used, otherwise the one chosen
    // by symbol. Symbols that aren't numbers get an empty answer.
    return show.cycling ? getSingleItemAnimate() : getItemAnimate_4(key);
}

Ref<BaseFreespinDialog> ThemeThePhoenix::showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) {
    switch (kind) {
    case FreeSpinKind::Start: playMusic("s3"); break;
    case FreeSpinKind::More:
        // The s0 track is stopped before the new sound; the start screen leaves it alone.
        stopMusic("s0");
        playMusic("s2");
        break;
    case FreeSpinKind::Collect:
        stopMusic("s0");
        playMusic("s2_1");
        break;
    default: break;
    }
    return WildLineFamily::showFreeSpinDialog(screen, kind);
}

Owned<BaseFreespinDialog> ThemeThePhoenix::makeFreeSpinDialog() {
    return create<FreeSpinDialogThePhoenix>(*ctl, freeSpinConfig.value(), *this);
}

const RegisterTheme<ThemeThePhoenix> registered{kThemeId};

}
