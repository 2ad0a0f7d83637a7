/*
 * Configures another VorazFamily machine and registers it under its id. Beyond the rules passed to
 * the base, it swaps the pictures of the upper symbols when free spins begin and puts them back
 * when the free-spin node is hidden, with one flag recording which set is loaded.
 */
#include "Themes_free/Voraz/VorazFamily.h"
#include "Themes_free/features/JackpotSymbol.h"

#include <fmt/core.h>
#include <utility>

namespace casino::zazu {

constexpr int kThemeId = 10046;

/// The twin with a jackpot symbol, celebrated before the jackpot; only its scatter is tall, and free spins give
/// symbols 5 to 9 and the separators pictures of their own.
class ThemeZazu final : public VorazFamily {
public:
    ThemeZazu()
        : VorazFamily({.id = kThemeId,
                       .sideOffset = -1,
                       .frames = {{"scatter_notify/%d.png", 18},
                                  {"wild/%d.png", 36},
                                  {"scatter/%d.png", 36},
                                  {"wild_bar/%d.png", 36}},
                       .specialKeys = {"w", "s", "a"},
                       .bigPic = {"s"},
                       .upPic = {},
                       .scattersRollInFreeSpins = true,
                       .bars = {.bottomAnchor = 0.225, .topAnchor = 0.775},
                       .order = {.bands = {{{"s"}, 20}}, .others = 10, .above = DrawOrder::Above::BothAsRows},
                       .belowKeys = {"s"},
                       .barPlace = CellEffect::Place::OverReels,
                       .scatterPause = kScatterPause,
                       .look = {.swapsSeparators = true,
                                .loops = {{.pattern = "freespin/%d.png",
                                           .count = 8,
                                           .offset = {-18, -3},
                                           .twin = {.earliestStart = 1, .latestStart = 8}}}}}) {}

private:
    static constexpr int kFirstFreeLook = 5;

    // The family's init empties flip_pic just before it calls this, so a value set any earlier
    // would be lost.
    void settings() override { flip_pic = {0, 1, 2}; }

    // Cells take the other pictures as they are next drawn.
    void enterFreeSpin() override {
        // Entering again while the free-spin pictures are already in place, as on a second award,
        // skips the reload but still runs the base step.
        if (!std::exchange(freePictures_, true)) showPictures("_f");
        VorazFamily::enterFreeSpin();
    }

    void hideFreeSpinNode() override {
        freePictures_ = false;
        showPictures("");
        VorazFamily::hideFreeSpinNode();
    }

    void showPictures(std::string_view suffix) {
        // With a count of 10 this covers keys 5 to 9: the suffix "_f" loads i_5_f.png to
        // i_9_f.png, an empty one i_5.png to i_9.png.
        for (int key : range(kFirstFreeLook, count - 1))
            pics[key] = getPic(fmt::format("i_{}{}.png", key, suffix));
    }

    bool freePictures_ = false;

    JackpotSymbol jackpotSymbol{*this};
};

const RegisterTheme<ThemeZazu> registered{kThemeId};

}
