#pragma once

#include "Model/Theme/SlotTypes.h"
#include "engine/Sprite.h"

#include <vector>

namespace casino {

class Theme;

/// The bar at the right edge of a tablet's screen, which gathers the icons that the enlarged reels would cover. They
/// stack down in the order of their slots, whatever the order in which they arrive.
class PadBar : public Sprite {
public:
    /// False while the bar's pack is missing or stale; its download is then started.
    static bool checkPack();

    explicit PadBar(Theme& theme);

    void take(NodeArg icon, PadBarItem slot);
    /// No icon will come for this slot, so the later ones need not wait for it.
    void giveUp(PadBarItem slot);

    void show();
    void hide();
    /// Undoes the machine's scale, so that the bar keeps its own size at the screen's right edge.
    void keepNaturalSize();
    /// In the screen's units.
    double width() const;
    bool isShowing() const { return isShowing_; }
    /// Where the bar stands in its parent once shown: while it slides or stands hidden, its icons come back there.
    double shownX() const { return shownX_.value_or(x()); }
    /// A panel of the machine's own that reaches past its frame: the machine is shrunk until it stands clear of this
    /// one, at once where it has been fitted already.
    void keepClear(NodeArg panel);
    const List<Ref<Node>>& keptClear() const { return clearOf_; }
    /// Across the machine, in its own units.
    struct Room {
        double from, to;
    };
    /// Room that a panel still to come will take: the first fit keeps clear of it as it would of the panel, so the
    /// machine need not shrink again when the panel comes.
    void keepRoom(Room room) { rooms_.push(room); }
    const List<Room>& keptRoom() const { return rooms_; }
    /// The machine has been fitted beside the bar, so a panel kept clear later fits it again.
    void refitsOnKeepClear() { refits_ = true; }

private:
    struct Slot {
        bool added = false;
        Owned<Node> waiting;
    };

    void init() override;
    void onStep(double) override;
    void slide(bool in);
    void fillSlots();
    void placeIcon(Node& icon, PadBarItem slot);
    /// An icon that comes while the machine shows waits hidden until the widgets beside the reels have made room
    /// around it.
    void showOnceRoomIsMade(Node& icon);
    /// Moves a stacked icon down until what it draws stands clear of the icons stacked before it; gives the distance.
    double clearOfStack(Node& icon) const;

    Ref<Theme> theme_;
    Ref<Node> btn_show, btn_hide;
    std::map<PadBarItem, Slot> addPdList;
    /// The icons stacked down the bar so far, in the order they were placed.
    List<Ref<Node>> stacked_;
    /// Icons hidden until the widgets have made room around them, which the next ones stack below all the same.
    std::vector<Ref<Node>> waitingToShow_;
    double padCurPosY = 520;
    bool isShowing_ = true;
    ActionHandle slide_;
    List<Ref<Node>> clearOf_;
    List<Room> rooms_;
    bool refits_ = false;
    /// The bar has been moved against the machine's own shift.
    bool followsShift_ = false;
    /// Its shown place, while it slides or stands hidden.
    std::optional<double> shownX_;
    /// The machine's scale that the bar undoes, and where the bar and its shown place stood on the screen at it.
    Vec2 undone_{1, 1};
    Vec2 onScreen_, shownOnScreen_;
};

}
