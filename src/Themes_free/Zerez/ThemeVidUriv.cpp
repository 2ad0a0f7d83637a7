#include "Themes_free/Zerez/ZerezFamily.h"

namespace casino::vid_uriv {

constexpr int kThemeId = 10062;

/// The rose twin: its scatter is tall, drawn over the rows around it and kept below a stopped reel, its wilds play over
/// the reels, and free spins light both side pieces.
class ThemeVidUriv final : public ZerezFamily {
public:
    ThemeVidUriv()
        : ZerezFamily({.id = kThemeId,
                       .bigPic = {"s"},
                       .sideOffset = 50,
                       .frames = {{"wild/%d.png", 36}, {"scatter/%d.png", 36}, {"freespin/%d.png", 36}},
                       .meter = {.position = {3, 77},
                                 .tipFormat = "Collect {} Roses\n& Win Rose Jackpot!",
                                 .targetOffset = {-1, -2},
                                 .sound = "j1",
                                 .collects = Symbol("s")},
                       .wild = {.pattern = "wild/%d.png", .above = Copy::Big, .below = Copy::Big},
                       .scatter = {.pattern = "scatter/%d.png"},
                       .scatterByRow = true,
                       .look = {.swapsSeparators = true,
                                .loops = {{.pattern = "freespin/%d.png",
                                           .offset = {20, -13},
                                           .twin = {.earliestStart = 1, .latestStart = 8}}}}}) {}

private:
    void settings() override { isShowFSWinEffect = true; }

    SidesBehind sides{*this};
    DrawOrder order{*this, {.bands = {{{"s"}, 20}}, .firstScreenDrop = 10, .resultsOnly = true}};
    BelowItems belowItems{*this, {.z = 10}};
};

const RegisterTheme<ThemeVidUriv> registered{kThemeId};

}
