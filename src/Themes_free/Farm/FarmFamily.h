#pragma once

// Two farm machines of five reels and three rows with nine lines, whose bonus symbol opens the field pick. They
// differ in their art over the reels, the pictures they load ahead and whether a triggered symbol hides.

#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/ThemeArt.h"

#include <set>
#include <variant>

namespace casino {

class FarmFamily : public ThemeModel7 {
public:
    /// A picture over the reels, centred on a point of the screen.
    struct Picture {
        std::string_view file;
    };
    /// A layout over the reels, with its origin at a point of the screen and scaled apart on each axis.
    struct Frame {
        std::string_view file;
        Vec2 origin;
        Vec2 scale;
    };

    struct Family {
        int id = 0;
        std::vector<std::string> sounds;
        /// Loaded ahead besides the pictures that both share.
        std::vector<std::string> pictures;
        std::variant<Picture, Frame> overReels;
        /// A triggered scatter or bonus hides its own symbol under its clip.
        bool hidesTriggered = false;
        /// Played as the machine's music rather than as effects.
        std::vector<std::string> music = {};
    };

    explicit FarmFamily(Family family) : family_(std::move(family)) {}

private:
    void init() override;
    void setControl(ThemeControl& control) override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void runWildAction(CellPos pos, const WinShow& show) override;
    std::optional<double> animateItem(Symbol kind, CellPos pos, bool play) override;
    void onSpinStart() override;
    void initFrameNodeSelf();
    /// Each winning cell loops its clip once a spin, however often the lines pass it.
    void loopOnCell(std::string_view name, CellPos pos);
    void addCellClip(std::string_view name, CellPos pos, ClipEnd end);

    const Family family_;
    std::set<CellPos> looping_;
    // Wilds and scatters stay off the outer reels except in a result; the first screen shows one scatter or bonus
    // a reel at most.
    FillerFilter filter{*this,
                        {{.keys = {"w", "s"}, .barredReels = {1, 5}},
                         {.keys = {"s", "b"}, .scope = FillerFilter::Scope::FirstScreen, .oncePerReel = true}}};
};

}
