/*
 * Ties a choice of four eggs to the free spins that follow. `chooser_` shows the screen and
 * reports the egg, which is kept in `selectedEggIndex`; the spin count, the reel strips and, if
 * configured, the floor are all derived from it until `hideFreeSpinNode` clears it. A choice left
 * open is found by `adjustTheme` and blocks spinning through `offeredAtEntry_`. It is then
 * resolved by `startOfferedFreeSpins` in the base game or by `enterThemeByFreespin` among free
 * spins.
 */
#include "Themes_free/features/EggFreeSpins.h"

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/common/LayoutNode.h"
#include "Utils/Stage.h"
#include "engine/Actions.h"
#include "engine/particles/Particles.h"

#include <fmt/core.h>

#include <algorithm>

namespace casino {

namespace {

constexpr double kScatterSeconds = 3;
/// From the entry to the choice offered again, once the machine is in view.
constexpr double kOfferAgainAfter = 1;

}

FreeSpinOptions::Rules EggFreeSpins::choiceRules(const Config& config) {
    FreeSpinOptions::Rules rules{.folder = "freegame/",
                                 .layout = "freegame.csb",
                                 .buttons = "bg",
                                 .spins = {kSpins.begin(), kSpins.end()},
                                 .enter = {0, 41},
                                 .exit = {79, 90},
                                 .offsetY = 0,
                                 .scatterWait = kScatterSeconds,
                                 .closeDelay = config.closeDelay,
                                 .faces = {"egg_1", "egg_2", "egg_3", "egg_4"},
                                 .flash = "effect_click/%d.png",
                                 .flashFrames = config.flashFrames,
                                 .flashLift = config.flashShift.y,
                                 .flashShift = config.flashShift.x,
                                 .flashFps = config.flashFps,
                                 .flashScale = config.flashScale,
                                 .flashZ = 10,
                                 .dimmed = Color::grey(100),
                                 .dimTime = config.dimTime,
                                 .dimSteps = config.dimSteps};
    // The screen goes to 2 and the bars to 3, so header and footer stay above it.
    if (config.underBars) {
        rules.screenZ = 2;
        rules.raisesHeader = rules.raisesFooter = true;
        rules.raisedZ = 3;
    }
    return rules;
}

// `chooser_` is built from the member `config_`, because the parameter has been moved from by
// then. This relies on `config_` being declared before `chooser_` in the class.
EggFreeSpins::EggFreeSpins(Theme& owner, Config config)
    : ThemeFeature(owner), config_(std::move(config)),
      filter_(owner, {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true},
                      {.keys = {"w"}, .barredInFreeSpins = true}}),
      speedUp_(owner, {.onlyReel = 4, .scattersOn = {2, 3}}), chooser_(owner, choiceRules(config_)) {}

void EggFreeSpins::onInit() {
    chooser_.animateScatter = theme.call([this](CellPos pos) { return playScatter(pos); });
    chooser_.chosen = theme.call([this](int egg) { selectedEggIndex = egg; });
    chooser_.dress = theme.call([](LayoutNode& screen) {
        // The eggs' numbers are for the art alone.
        for (int egg : range(1, kEggs)) {
            const Ref<Node> face = screen.control("bg")->descendant(fmt::format("egg_{}", egg));
            for (const std::string& number : {std::string("s"), fmt::format("s{}", egg)})
                if (const Ref<Node> label = face->findChild(number)) label->setVisible(false);
        }
    });
}

// The flag is up only during the call to `theme.animateItem`, so that this class's own
// `animateItem` steps aside for it. Left up, it would let the later celebration of the scatters
// through as well. Without a length from the theme, 3 s is used.
double EggFreeSpins::playScatter(CellPos pos) {
    theme.playMusic("s1", true);
    if (config_.hidesScatter) theme.hideTheItem(pos, kScatterSeconds);
    playingScatter_ = true;
    const std::optional<double> seconds = theme.animateItem("s", pos, true);
    playingScatter_ = false;
    return seconds.value_or(kScatterSeconds);
}

std::optional<double> EggFreeSpins::animateItem(Symbol, CellPos, bool) {
    // The free-spin step's own celebration of the scatters is left out: the eggs have had theirs.
    if (playingScatter_) return std::nullopt;
    // A length of zero is an answer and so replaces the animation, whereas the empty optional
    // above leaves it to the model.
    return 0.0;
}

void EggFreeSpins::adjustTheme(Value& reply) {
    // Clamped because the number later indexes `kSpins`: 6 becomes 4, and a missing entry gives
    // `kResumedEgg`.
    if (reply["free_spins"]) selectedEggIndex = std::clamp(reply["egg_index"].asInt(kResumedEgg), 1, kEggs);
    if (!reply.take("free_spins_game")) return;
    offeredAtEntry_ = true;
    // Among free spins the resume offers it, before their next spin.
    offeredInFreeSpins_ = static_cast<bool>(reply["free_spins"]);
    // Here only the flags are set; `enterThemeByFreespin` makes the offer, so starting it here too
    // would show it twice.
    if (offeredInFreeSpins_) return;
    theme.after(kOfferAgainAfter, [this] { chooser_.offerAgain(theme.call([this] { startOfferedFreeSpins(); })); });
}

void EggFreeSpins::enterThemeByFreespin(Callback<> go) {
    // The flag is cleared as it is read, so a further call goes straight on.
    if (!std::exchange(offeredInFreeSpins_, false)) return go();
    theme.after(kOfferAgainAfter, [this, go] {
        chooser_.offerAgain(theme.call([this, go] {
            // Spinning is released before `go` runs, since `holdsSpin` answers from this flag.
            offeredAtEntry_ = false;
            ThemeControl& control = *theme.ctl;
            // Added to the spins still left, unlike in `startOfferedFreeSpins`: with 3 left, egg 2
            // makes 3 + 5 = 8.
            if (selectedEggIndex) control.freespin += kSpins[static_cast<std::size_t>(*selectedEggIndex - 1)];
            control.rets = Value::map();
            go();
        }));
    });
}

void EggFreeSpins::startOfferedFreeSpins() {
    // Reading the flag clears it, which both releases the spin button and keeps a second call from
    // starting the spins again.
    if (!std::exchange(offeredAtEntry_, false) || !selectedEggIndex) return;
    ThemeControl& control = *theme.ctl;
    // The count is set and not added, and the win starts from 0, as this is a new round. The spin
    // comes last because it must find the count, the bet and the empty result in place.
    control.freespin = kSpins[static_cast<std::size_t>(*selectedEggIndex - 1)];
    control.freewin = 0;
    control.rets = Value::map();
    control.enterThemeFreeSpinBet = control.getCurBet();
    control.toSpin();
}

// Copies the egg's strips over `free_reel` and keeps the numbered entries, so it can be called
// again after another choice. Without an egg it takes `free_reel_1`; if the strips are missing,
// `free_reel` stays as it was.
void EggFreeSpins::chooseFreeReel(Value& reels) const {
    if (const Value strips = reels[fmt::format("free_reel_{}", selectedEggIndex.value_or(1))])
        reels.set("free_reel", strips);
}

void EggFreeSpins::modifyThemeReels(Value& reels) {
    chooseFreeReel(reels);
}

void EggFreeSpins::adjustFreeReels() {
    // Works on the reels the control already holds, for an egg that is known only after they were
    // loaded.
    if (theme.ctl && theme.ctl->theme_reels) chooseFreeReel(theme.ctl->theme_reels);
}

std::optional<std::string> EggFreeSpins::floorPicture(bool free) const {
    if (!free) return std::nullopt;
    if (!config_.floorsByEgg) return "floor1.png";
    return fmt::format("floor_i_{}.png", selectedEggIndex.value_or(1));
}

void EggFreeSpins::enterFreeSpin() {
    // Only the first call since the last `hideFreeSpinNode` gets through, so repeated entries do
    // not add particles.
    if (std::exchange(isEnteredFree, true)) return;
    playParticle();
}

void EggFreeSpins::hideFreeSpinNode() {
    isEnteredFree = false;
    // Until the next choice, strips and floor fall back on egg 1.
    selectedEggIndex.reset();
    destroyParticle();
}

void EggFreeSpins::playParticle() {
    // The left effect stands for both, as they are created and destroyed together.
    if (particleLeft_) return;
    const std::string file = theme.getPic("freespin/freespin.plist");
    const Vec2 at = config_.particleAt;
    particleLeft_ = theme.add<Particles>({.position = at, .z = config_.particleZ, .name = "freeParticle"}, file);
    particleRight_ = theme.add<Particles>(
        {.position = {quor::winSize().width - at.x, at.y}, .z = config_.particleZ, .name = "freeParticle"}, file);
    // Mirrored to match its place: in a window 800 wide, 58 on the left becomes 742 on the right.
    particleRight_->setScaleX(-1);
}

void EggFreeSpins::destroyParticle() {
    // Each reference is emptied before its node is removed, so a second call does nothing and
    // `playParticle` can start afresh.
    for (Ref<Node>* particle : {&particleLeft_, &particleRight_})
        if (const Ref<Node> node = std::exchange(*particle, {})) node->removeFromParent();
}

std::optional<ItemAnimation> EggFreeSpins::getItemAnimate(Symbol key, CellPos, const WinShow& show) {
    // While the wins are shown in turn, every symbol gets the same single-item animation;
    // otherwise the animation depends on the key.
    if (show.cycling) return ItemAnimation(theme.getSingleItemAnimate());
    return ItemAnimation(theme.getItemAnimate_4(key));
}

bool EggFreeSpins::sparesWinNotify(CellPos pos) const {
    return config_.unswollen.contains(theme.retSymbol(pos));
}

}
