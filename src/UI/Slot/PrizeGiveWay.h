#pragma once

// The event widgets' giving way to the house prize, where it finds no room around them, and its giving their room
// back: one piece, with all that it keeps.

#include "UI/Slot/SideWidgets.h"

#include <utility>
#include <vector>

namespace casino {

class Theme;

/// Where the house prize finds no room around the event widgets, it takes theirs and they find theirs around it; where
/// one of them then finds none, it gives their room back and takes it no more in the machine. The prize's control holds
/// one.
class PrizeGiveWay {
public:
    /// A new icon has taken no one's room yet.
    void startVisit() { tookRoom_ = yields_ = false; }
    /// The blast node that meets the prize looks again, then takes its smaller form; the cup, the pool box, the event
    /// icons and the open rank panel find their room around the prize. False, and the cup and the icons back where they
    /// stood, where one that showed finds no form left: the prize then gives way. A look that the blast node's smaller
    /// form asks of the prize meanwhile asks nothing more of them.
    bool standAroundPrize(Theme& machine);
    /// The prize took their room at its last look, and keeps it for the visit, through the looks that hide it a
    /// moment, until it gives it back.
    bool tookRoom() const { return tookRoom_; }
    /// While the prize looks, it holds no one's room: an icon that finds none meanwhile asks nothing of it. The room it
    /// held before the look.
    bool startLook() { return std::exchange(tookRoom_, false); }
    void endLook(bool holdsRoom) { tookRoom_ = holdsRoom; }
    /// It gave their room back, and looks for room around them only.
    bool yields() const { return yields_; }
    /// Gives their room back: the cup and the event icons stand where they stood before they first gave way in the
    /// machine.
    void giveBack(Theme& machine);

private:
    /// Where the cup's balls and the event icons' holders stood before they first gave way, in which machine.
    Ref<Theme> machine_;
    std::vector<EventIconPlace> before_;
    bool underWay_ = false;
    bool tookRoom_ = false;
    bool yields_ = false;
};

}
