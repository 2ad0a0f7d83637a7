#pragma once

#include "Model/Theme/ReelCell.h"
#include "Model/Theme/ThemeFeature.h"

#include <map>

namespace casino {

/// A reel cell whose wild wears a badge, and the multiplier that the badge shows.
class BadgedCell final : public ReelCell {
public:
    std::optional<int> mul;
    Ref<Sprite> flag;
};

/// The step "theme_deal_show": once the reels stop, a wild flies along each of the result's `wild_fly_list` from its
/// source to its target cell. Landing on a wild of the reels raises that wild's multiplier; landing on any other cell
/// puts a fixed wild over it until the next spin, and a later landing there raises the fixed wild's multiplier. The
/// first raise gives 2, each further one adds 1. The wins are the server's: the matrix keeps its keys.
class FlyingWilds : public ThemeFeature {
public:
    /// Where twins differ.
    struct Look {
        /// Of the wild cells, the fixed wilds and the flight's effects.
        double wildScale = 1;
        /// Of "wild_fall/%d.png"; the flying wild shows the last of them.
        int fallFrames = 11;
        /// Over the falling picture a turning "ball.png"; else the wild with its badge.
        bool turningBall = true;
        /// From the target cell's centre to where the flying wild lands.
        Vec2 targetOffset = {5, 10};
        /// A new fixed wild grows in and fades in; else it stands at once.
        bool growsIn = true;
        /// The reel symbols under fixed wilds are hidden: under a new one, and under all at the first win animation.
        bool hidesSymbolsUnder = false;
        /// The centre of the wild's picture, where its badge and win frames sit.
        Vec2 wildCentre = {100, 100};
        /// From the picture's corner to a reel cell's centre, for the pop of a reel wild's badge.
        Vec2 reelBadgeOffset = {-100, -100};
        /// The badge of a fixed wild stays over its win frames.
        bool badgeOverWin = true;
        /// The flying wild fades out at its end, rather than vanishing.
        bool fadesOut = true;
        /// In the opening that shows all winning cells, a fixed wild's frames loop, and the line steps add none.
        bool loopsInOpening = false;
        /// The fixed wilds fade out when free spins end.
        bool clearsWhenFreeSpinsEnd = false;
        /// With that clearing: the fixed wilds vanish at once rather than fading.
        bool clearsAtOnce = false;
        /// The flying wild takes this long for each 400 units.
        double flightTime = 0.5;
        /// Between the launches of two flights.
        double staggerStep = 0.2;
        /// Of the falling picture's frames on landing.
        double fallFps = 12;
        /// The falling picture that flies; 0 for its last.
        int flyingFallFrame = 0;
        /// Over the falling picture a still ball, and a trail of particles, both hidden on landing; used with
        /// `turningBall` off.
        std::string_view stillBall = {};
        std::string_view trail = {};
        /// Of a fixed wild's win frames.
        int wildFrames = 36;
        double wildFps = 12;
        /// The badge pulses twice in place rather than swelling and rising once.
        bool badgePulses = false;
        /// A fixed wild held on the first reel sends the star and the footer's widgets to look again as it lands, not
        /// only once every flight has landed: its picture reaches past the reels' rim into their column.
        bool leftWidgetsLookAtLanding = false;
        /// A reel cell under a new fixed wild that shows the first of these turns to the second, in the matrix too.
        std::optional<std::pair<int, int>> swapUnder = {};
    };

    static constexpr std::string_view kStep = "theme_deal_show";
    static constexpr std::string_view kFlights = "wild_fly_list";
    /// The layer of the fixed wilds, on the machine's root.
    static constexpr std::string_view kFixedLayer = "fixWildNode";
    /// Where the badge comes to rest on the wild's picture.
    static constexpr Vec2 kBadgeRest{99.5, 68};

    struct Flight {
        CellPos source;
        CellPos target;
    };

    FlyingWilds(Theme& owner, Look look) : ThemeFeature(owner), look_(std::move(look)) {}

    void onInit() override;
    void onSpinStop(Value& rets) override;
    void hideFreeSpinNode() override;
    Owned<ReelCell> makeCell() override;
    void afterSkin(ReelCell& cell, const CellSlot& slot) override;
    std::optional<ItemAnimation> getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;

    /// At the start of a spin, which the machines take over from the base: the fixed wilds fade out.
    void startSpin();
    /// Runs every flight of the kept list, and gives the time after which the step goes on.
    double playWildsFly();
    /// Removes every fixed wild, after a fade when asked.
    void cleanFixWildList(bool fade);
    /// The badge swells and rises once, for three seconds; the offset places it on a reel cell.
    void playMulAction(Sprite& badge, Vec2 offset = {});
    /// Pops the badge of a winning wild of the reels that has a multiplier.
    void popReelBadge(CellPos pos);
    /// Hides the reel symbols under the fixed wilds, once a spin.
    void hideUnderWildItem();
    /// Hides them again after the presentation has shown every symbol, once they have been hidden.
    void keepHidden();

    const List<Flight>& wildFlyList() const { return wildFlyList_; }
    bool hasFixedWild(CellPos pos) const { return fixWildList_.contains(pos); }

    static std::string badgePicture(std::optional<int> multiplier);

private:
    struct FixedWild {
        Ref<Sprite> wild;
        Ref<Sprite> badge;
        std::optional<int> mul;
    };

    void theme_deal_show(Value& rets);
    /// Gives when this flight's wild starts to fade, from now.
    double fly(const Flight& flight, int index);
    Vec2 onRoot(CellPos pos) const;
    /// What the badge shows once the landing is done.
    std::optional<int> land(CellPos target);
    void addFixedWild(CellPos target);
    Ref<Sprite> makeFlyer(Vec2 at);
    Ref<Node> fixedLayer();

    const Look look_;
    List<Flight> wildFlyList_;
    std::map<CellPos, FixedWild> fixWildList_;
    Ref<Node> fixWildNode_;
    bool hidden_ = false;
};

}
