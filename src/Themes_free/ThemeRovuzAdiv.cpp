/*
 * Keeps the win multiplier of the free spins and the particles that run during them, and leaves
 * the rest of the machine to its feature members. The multiplier arrives either through a reply
 * step or through the record of the scatter pick. Both write the same optional, which
 * getFreespinMultiple() hands to its callers and hideFreeSpinNode() clears. The particles follow
 * the same span: enterFreeSpin() starts them and hideFreeSpinNode() takes them down.
 */
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/ScatterPick.h"
#include "Themes_free/features/ThemeArt.h"
#include "Utils/Stage.h"

namespace casino::rovuz_adiv {

constexpr int kThemeId = 10023;

/// The scatters of the middle reels open on the win multiplier of the coming free spins, which the server chooses and
/// the free-spin dialogs show. Free spins change the frame and set particles going at the bottom of the screen.
class ThemeRovuzAdiv final : public Theme {
    static constexpr std::string_view kMultipleStep = "theme_win_multiple";
    static constexpr int kParticleZ = 2;

    void init() override {
        isShowWinNotify = keepsEmptyBoard = true;
        notifyResIndex = 2;
        big_pic = {"s", "w"};
        flip_pic = {};
        frameAnimate = {{"wild/%d.png", 36},
                        {"scatter/appear/%d.png", 36},
                        {"scatter/click/%d.png", 36},
                        {"scatter/loop/%d.png", 36},
                        {"freespin/%d.png", 24}};
        Theme::init({.id = kThemeId, .count = 10, .lines = 50, .grid = kThreeRows, .specialKeys = {"w", "s"}});
        // There is nothing to show for this step, so the handler takes the value out of the reply,
        // keeps it and hands on at once. Without handOn() the chain of steps would wait here.
        defineStep(kMultipleStep, [this](Value& rets) {
            multiple = rets.take(kMultipleStep).optInt();
            handOn();
        });
        // A multiplier that comes with the pick's record replaces one kept from the step, since
        // both write the same field.
        pick.onRecord = call([this](const Value& record) { multiple = record["items"][1][2].optInt(); });
        preLoadResAsync();
    }

    std::optional<int> getFreespinMultiple() override { return multiple; }

    void enterFreeSpin() override {
        // Asked before the base class runs, so the answer describes the state before this entry.
        // If the look is already in free spins, no particles are started.
        if (!look.isEnteredFree()) playParticle();
        Theme::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        destoryParticle();
        // From here getFreespinMultiple() answers with an empty optional, so an old multiplier
        // cannot reach the next round.
        multiple.reset();
        Theme::hideFreeSpinNode();
    }

    void destoryParticle() {
        // The exchange empties the list before the loop, so a second call finds nothing to remove
        // and playParticle() can start afresh. Empty entries are skipped.
        for (const auto& particle : std::exchange(particles, {}))
            if (particle) particle->removeFromParent();
    }

    void playParticle() {
        // A filled list means that the particles are already there, so repeated calls do not stack
        // them.
        if (!particles.empty()) return;
        const double width = quor::winSize().width;
        // Two emitters near the sides and one left of the centre: at a width of 800 they stand at
        // 58, 712 and 370.
        for (const double x : {58.0, width - 88, width / 2 - 30})
            particles.push_back(
                addThemeParticles(*this, *this, "freespin/f_p_1", {.position = {x, 0}, .z = kParticleZ}));
    }

    FillerFilter filter{*this,
                        {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true, .barredInFreeSpins = true},
                         {.keys = {"w"}, .barredReels = {1}}}};
    DrawOrder order{*this, {.bands = {{{"s", "w"}, 20}}, .firstScreenDrop = 10, .aboveResult = 1}};
    BelowItems belowItems{*this, {.z = 10}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    SymbolEffects effects{
        *this,
        {.wild = {{.pattern = "wild/%d.png", .place = CellEffect::Place::OnCell, .pause = 2.6}}, .resetsPause = true}};
    ScatterPick pick{*this,
                     {.key = "theme_free_spin_game",
                      .reels = {2, 3, 4},
                      .look = {.appearFrames = 36,
                               .openFrames = 36,
                               .raise = 0,
                               .prizeScale = 0.4,
                               .fadeDelay = 1.25,
                               .fadeTime = 1.25,
                               .labels = false,
                               .frame = "scatter/click_scope.png",
                               .tallRunBelow = 100},
                      .paysCoins = false,
                      .afterReveal = 1.3}};
    FreeSpinLook look{
        *this,
        {.swapsSides = true,
         .swapsSeparators = true,
         .loops = {{.pattern = "freespin/%d.png", .count = 24, .offset = {35, -3}, .twin = {.latestStart = 24}}}}};
    /// The win multiplier of the coming or running free spins.
    std::optional<int> multiple;
    std::vector<Ref<Particles>> particles;
};

const RegisterTheme<ThemeRovuzAdiv> registered{kThemeId};

}
