#pragma once

#include "Prelude.h"
#include "engine/Node.h"
#include "engine/widgets/Control.h"

#include <functional>

namespace casino {

/// The pulse of an event dialog's buy badge: an outer node that swells to 1.1 and an inner one to 1.07. It starts a
/// moment after the dialog opens unless the button was touched first. A press clicks and stops it, a touch that slides
/// off starts it again, and a release on the button acts.
class BuyBadgePulse {
public:
    struct Badge {
        Ref<Node> outer;
        Ref<Node> inner;
    };
    /// Finds the badge each time it starts or stops, since some layouts have one node or none.
    using Find = std::function<Badge()>;
    enum class Shows {
        Always,         // the badge stays in sight
        WhilePulsing,   // it shows with the pulse and hides when it stops
        FromFirstPulse, // it shows with the first pulse and stays
    };

    BuyBadgePulse(Find find, Shows shows);

    /// `blocked` tells when the dialog takes no more touches; `act` runs on a release.
    void wire(const Node& dialog, Control& button, std::function<bool()> blocked, std::function<void()> act);
    /// The first pulse, a moment after the dialog's opening.
    void startAfterOpening(Node& dialog);
    void start() const;
    void stop() const;

private:
    Find find_;
    Shows shows_;
    bool touched_ = false;
};

}
