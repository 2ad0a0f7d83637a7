/*
 * Plays tall dragon symbols that send copies of themselves across the screen when they win. A
 * winning dragon cell goes through getItemAnimate, which uses cachesList to let one cell act for
 * the whole symbol, and runItemAction then animates the middle cell and calls DragonFlight. That
 * feature keeps its own list, so a dragon flies once a spin however often its symbol is animated.
 * Both lists are emptied when a new spin begins.
 */
#include "Themes_free/features/FreeSpinBurst.h"
#include "Themes_free/features/PlainMachine.h"
#include "Themes_free/features/TallSymbols.h"
#include "Utils/Stage.h"

#include <algorithm>
#include <fmt/core.h>

namespace casino::double_dragon {

constexpr int kThemeId = 10069;

/// Five copies of a dragon cross the screen, once a spin for each of the two.
class DragonFlight final : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    void dragonFlyAction(int dragon) {
        if (flown_.contains(dragon)) return;
        // Read before the push, otherwise the first dragon would find itself in the list and take
        // the second one's places.
        const bool second = !flown_.empty();
        flown_.push(dragon);

        // A second dragon replaces the layer of the first, which takes the first one's copies off
        // the screen.
        if (layer_) layer_->removeFromParent();
        layer_ = quor::scene()->add<Node>({.name = "dragonFlight"});
        for (const Flyer& flyer : kFlyers)
            theme.after(flyer.delay, [this, dragon, at = second ? flyer.second : flyer.first] { fly(dragon, at); });
    }

private:
    struct Flyer {
        /// The second dragon of a spin flies in the gaps of the first.
        Vec2 first, second;
        double delay;
    };
    static constexpr Flyer kFlyers[] = {{{-450, 50}, {-335, 50}, 0},
                                        {{-220, 50}, {-110, 50}, 0.8},
                                        {{0, 0}, {0, 0}, 0},
                                        {{220, -50}, {110, -50}, 1.3},
                                        {{450, -50}, {335, -50}, 0.8}};
    static constexpr double kFadeTime = 0.3;

    void fly(int dragon, Vec2 at) {
        // A timer may run out after the reels have started again and the layer has been given up;
        // that copy is dropped.
        if (!layer_) return;
        const FrameAnimation frames{.pattern = theme.getPic(fmt::format("dragonFlyAct/{}/%d.png", dragon)),
                                    .count = 24,
                                    .position = at,
                                    .blend = Blend::Additive};
        // With this anchor the flyer's point is the lower left corner of the picture and not its
        // centre.
        addFrameAnimation(layer_, frames).node->setAnchor(anchors::bottomLeft);
    }

    void onReelStart(int) override {
        flown_.clear();
        // Emptying layer_ at once keeps late copies off the fading layer, and a further call for
        // another reel finds nothing to do.
        if (const Ref<Node> layer = std::exchange(layer_, {})) {
            // Without this the fade would change the layer's own opacity and leave the pictures on
            // it as they are.
            layer->setCascadeOpacity(true);
            layer->run(act::sequence(act::fadeOut(kFadeTime), act::removeSelf()));
        }
    }

    List<int> flown_;
    Ref<Node> layer_;
};

/// In free spins the two dragons are three cells high, and fly across the screen when they win.
class ThemeDoubleDragon final : public Theme {
    void init() override {
        isShowWinNotify = isShowSlowWinEffect = keepsEmptyBoard = true;
        notifyResIndex = 2;
        roundLightIndex = 1;
        frameAnimate = {{"i_0/i_0_%d.png", 36},       {"i_1/i_1_%d.png", 36},  {"wild/%d.png", 36},
                        {"scatter/%d.png", 36},       {"freespin/%d.png", 38}, {"dragonFlyAct/0/%d.png", 24},
                        {"dragonFlyAct/1/%d.png", 24}};
        Theme::init({.id = kThemeId,
                     .count = 10,
                     .lines = 50,
                     .grid = kFourRows,
                     .frameOffset = {52, 33},
                     .specialKeys = {"w", "s"}});
        preLoadResAsync();
    }

    void onSpinStart() override {
        cachesList.clear();
        Theme::onSpinStart();
    }

    void adjustRecData(Value& rets) override {
        Theme::adjustRecData(rets);
        // Comes after the base call, so the key is gone in free spins even if the base class has
        // set it.
        if (inFreeSpins()) rets.erase("play_win_notify");
    }

    void runWildAction(CellPos pos, const WinShow& show) override {
        if (show.stage != WinStage::Skip) playCellEffect(*this, pos, {.pattern = "wild/%d.png", .end = endIn(show)});
    }

    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override {
        // Ordinary symbols leave here; below this line the cell belongs to a tall dragon, and the
        // answer is empty whether or not it acts.
        if (!tall.isTall(key)) return show.cycling ? getSingleItemAnimate() : getItemAnimate_4(key);
        if (show.stage != WinStage::Skip && !hasActed(pos)) {
            cachesList.push(pos);
            runItemAction(key.number(), tall.middleOf(pos), endIn(show));
        }
        return {};
    }

    /// Whether another cell of the same dragon has set it off.
    bool hasActed(CellPos pos) const {
        const CellPos middle = tall.middleOf(pos);
        return std::ranges::any_of(cachesList, [&](CellPos other) {
            return other != pos && other.col == pos.col && std::abs(other.row - middle.row) <= 1;
        });
    }

    // The dragon's number, 0 or 1, picks the sound, the symbol's frames and the folder of the
    // flying copies.
    void runItemAction(int dragon, CellPos middle, FrameEnd end) {
        playMusic(dragon == 0 ? "w2" : "w3", true);
        playCellEffect(*this, middle, {.pattern = fmt::format("i_{0}/i_{0}_%d.png", dragon), .pause = 3, .end = end});
        flight.dragonFlyAction(dragon);
    }

    static FrameEnd endIn(const WinShow& show) {
        return show.stage == WinStage::Forever ? FrameEnd::Loop : FrameEnd::Remove;
    }

    SidesBehind sides{*this};
    FillerFilter filter{
        *this, {{.keys = {"s"}, .barredReels = {1, 5}, .oncePerReel = true}, {.keys = {"w"}, .barredReels = {1, 5}}}};
    DrawOrder order{*this, {.bands = {{{"s"}, 20}}, .others = 10}};
    // The two anchors add up to 1, so they lie equally far from the symbol's middle.
    TallSymbols tall{*this, {.bottomAnchor = 0.2925, .topAnchor = 0.7075}};
    /// What is copied below a reel that has stopped.
    const SymbolSet retain_Pic{"s"};
    // Reads retain_Pic while being constructed, so that member has to stay declared above this
    // one.
    BelowItems belowItems{*this, {.keys = retain_Pic}};
    SpeedUpRule speedUp{*this, {.onlyReel = 4, .scattersOn = {2, 3}}};
    SymbolEffects effects{*this, {.resetsPause = true}};
    FreeSpinBurst burst{*this, {.count = 38, .shade = 100, .scatter = {.pattern = "scatter/%d.png", .pause = 3}}};
    DragonFlight flight{*this};
    /// The cells that have set off their dragon in this spin.
    Cells cachesList;
};

const RegisterTheme<ThemeDoubleDragon> registered{kThemeId};

}
