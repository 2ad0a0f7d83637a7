#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "engine/Sprite.h"

namespace casino {

/// In free spins a wild that lands stays fixed where it landed until the series ends. The fixed wild draws it from then
/// on, so the cell under it shows a plain symbol. A series that is taken up again starts with none.
///
/// Machines differ in when a wild is fixed, what stands over its cell, what plays as it comes, and how long the spin
/// waits for it; each of these is a field of `Rules`, whose defaults are the plainest form: fixed as the reel stops,
/// the wild's own picture fading in.
class FixedWilds : public ThemeFeature {
public:
    enum class Fixing {
        /// As its reel stops, from the first free spin of a series on.
        AtReelStop,
        /// In the step "theme_deal_show", which every result then passes through. Only a result that comes while free
        /// spins run fixes wilds, so the spin that awards them fixes none and the last one does.
        InStep,
    };

    /// Frames that loop for as long as the wild is fixed, in place of a still picture. Every fixed wild shows the frame
    /// of one clock that starts with the reels, so that they all blink together.
    struct Frames {
        std::string pattern;
        int count = 0;
        double fps = 12;
    };

    /// How a fixed wild comes into view: after a wait it fades in over `fade` seconds, or shows at once without one.
    struct Appear {
        double wait = 0;
        double fade = 0.2;
    };

    /// A light on a layer over the reels' effects, under each fixed wild, that pulses for ever. Whenever a result fixes
    /// a new wild, every light starts its pulse again with it, so that old and new ones pulse together.
    struct Light {
        std::string picture;
        double scale = 1;
    };

    /// Frames that play once on the effect layer as a wild is fixed, `offset` from its cell's centre.
    struct Flash {
        std::string pattern;
        int count = 0;
        double fps = 12;
        Vec2 offset = {};
        double scale = 1;
        /// The point of the frames that stands at that place.
        Vec2 anchor = {0.5, 0.5};
    };

    /// A clip that plays once at the cell on the effect layer as a wild is fixed.
    struct Hint {
        std::string path;
        std::string animation = "animation";
        double scale = 1;
    };

    struct Rules {
        Fixing fixing = Fixing::AtReelStop;
        /// In the machine's folder; empty takes the wild's own picture.
        std::string picture = {};
        /// With an empty `picture`, the wild's free-spin picture.
        bool freeSpinPicture = false;
        std::optional<Frames> frames = {};
        double scale = 1;
        Appear appear = {};
        /// Later reels cover earlier ones; otherwise only the rows of a reel are ordered, a lower one over a higher.
        bool reelsOverLeft = false;
        std::optional<Light> light = {};
        std::optional<Flash> flash = {};
        std::optional<Hint> hint = {};
        /// Plays as a wild is fixed, and is not started again while it plays.
        std::string sound = {};
        /// For `InStep`: how long the step holds the spin, and how much longer when it has fixed a wild.
        double stepTime = 0.01;
        double longerWhenFixed = 0;
        /// The chance that a result's wild under a fixed one shows a plain symbol; otherwise it shows as it is.
        double plainBeneath = 1;
        /// That chance holds for whatever the result has under a fixed wild, and not only for a wild.
        bool plainBeneathAnyKey = false;
        /// A winning fixed wild hides for these seconds, while its cell plays its win; the next spin shows it again.
        std::optional<double> hidesWhileWinning = {};
        /// A fixed wild's cell, and any wild's, is left out of the win-notify sweep.
        bool sparesWinNotify = false;
    };

    explicit FixedWilds(Theme& owner) : FixedWilds(owner, Rules{}) {}
    FixedWilds(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    /// The fixed wild of a cell, if it has one.
    Ref<Sprite> fixedAt(CellPos pos) const;

    void onInit() override;
    void onSetControl() override;
    void onSpinStart() override;
    void onSpinStop(Value& rets) override;
    void enterFreeSpin() override;
    void onReelStop(int reel) override;
    Symbol filterKey(Symbol key, const CellSlot& slot) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    bool sparesWinNotify(CellPos pos) const override;
    void hideFreeSpinNode() override;

    /// Fixes the result's new wilds, and gives the step's wait.
    double checkFixWild(double delay);
    /// Made on first use.
    Node& getFixLayer();
    void removeFixLayer();

private:
    void dealShow(Value& rets);
    /// Starts the clock of the looping frames.
    void initFeatureAbout();
    /// True when the cell had none.
    bool fixWild(CellPos pos);
    Ref<Sprite> makeWild(CellPos pos);
    void addLight(CellPos pos);
    /// Starts a light's pulse from its beginning.
    void rePlayLight(Sprite& light) const;
    void playArrival(CellPos pos);
    int currentFrame() const;
    /// Hides a fixed wild while its cell plays, and shows it again after `seconds`.
    void hideSpAni(Sprite& wild, double seconds);
    /// Shows every fixed wild again, whole.
    void showSpAni();

    const Rules rules_;
    Ref<Node> fixLayer, fixLightLayer;
    std::map<CellPos, Ref<Sprite>> fixList;
    std::map<CellPos, Ref<Sprite>> lights;
    /// The start of the loop that every fixed wild takes its frame from, so that they all blink together.
    double featureBlinkCell = 0;
};

}
