#pragma once

#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/features/ThemeArt.h"

namespace casino {

/// The wilds of a result: drawn as blocks when they win, and in free spins pushed over their whole reel.
class LinkedWilds final : public ThemeFeature {
public:
    /// A clip of a block; a lettered one plays "animation", "animation2" or "animation3" for two to four cells.
    struct BlockClip {
        std::string_view clip;
        bool lettered = false;
    };
    struct Look {
        std::vector<BlockClip> block = {{"wild_4/bg"}, {"wild_4/word", true}};
        /// Plays over the cells before their block shows, stretched to their height.
        std::string_view change = "wild_change";
        double changeTime = 0.75;
        /// A pushed wild plays this once, and has these particles at its ends.
        std::string_view pushOnce = {};
        std::string_view pushSparks = "particle/wild_la";
        std::string_view pushSound = "w1_1";
        /// Off: each winning wild plays by itself.
        bool joinsCells = true;
        /// The wilds that free spins push.
        SymbolSet pushed = {"w", "v"};
        /// A pushed wild is this clip, with this animation, in place of a block.
        std::string_view pushClip = {};
        std::string_view pushAnimation = "animation";
    };

    LinkedWilds(Theme& owner, Look look) : ThemeFeature(owner), look_(std::move(look)) {}

    void runWildAction(CellPos pos, const WinShow& show) override;
    /// On reels 2 to 5. Gives the time that it takes; nothing when there is no wild to push.
    std::optional<double> push();

private:
    void onSpinStop(Value& rets) override;
    void runFreeSpinWildAction(int reel, const Rows& rows);
    /// The tall picture, cut to so many cells.
    Ref<Node> addBlock(Node& parent, int cells, ClipEnd end);

    Look look_;
    /// Those that have not been drawn yet, and of them those that free spins push.
    Cells wildData, pushable;
};

}
