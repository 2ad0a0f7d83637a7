#pragma once

// The footer of a classic-slot mini game: a sibling of the machine's footer, shown in its place while the mini game
// runs. It carries the average-bet badge from the start, so the player's bet is never touched for it.

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

class FooterClassic;
class Theme;

struct ClassicFooterLook {
    /// Spin-button folders in the machine's folder, for the two footer generations.
    std::string spinFolder = "classic/norSpinBtn/";
    std::string spinFolderSecond = "classic/purpleSpinBtn/";
    /// The average-bet badge over the total bet; off where the footer shows the bonus's own bet.
    bool averageBadge = true;
};

class ClassicFooter {
public:
    enum class Kind { Normal, Classic };
    using Look = ClassicFooterLook;

    explicit ClassicFooter(Theme& owner, Look look = {}) : theme_(owner), look_(std::move(look)) {}

    /// Once the machine's footer is there; later calls do nothing. It starts hidden.
    void build();
    /// Only the footers' visibility changes; both keep their state.
    void changeFooterType(Kind kind);
    bool isShown() const;

    Ref<FooterClassic> footer;

private:
    void replaceClassicTotalBet();

    Theme& theme_;
    Look look_;
    Ref<Node> classicBetSprite_;
};

}
