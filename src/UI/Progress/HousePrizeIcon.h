#pragma once

#include "Controllers/Progress/HousePrizeControl.h"
#include "UI/common/LayoutNode.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace platform {
class Particles;
class Progress;
}

namespace casino {

/// The house prize beside the reels: its level, its goal, a bar that fills from the bottom and the round's spins.
class HousePrizeIcon final : public LayoutNode {
public:
    HousePrizeIcon();

    void showDetailPage();
    /// Open, or opening.
    bool isDetailOpen() const { return detailOpen_; }
    /// Whether the detail page is sliding open or shut.
    bool isDetailMoving() const { return detailMoving_; }
    void hideDetailPage();
    void showTip(int level);
    void hideTip();
    void showFirstLevelUp(int level) { showTip(level); }
    void updateView();
    void setItemNum(int left, int total);
    void setLevel(int level);
    double getPercent() const;
    /// Each returns the seconds that it takes.
    double setPercent(double percent, double seconds = 0.5);
    double setPercentLast(double percent, std::optional<double> seconds = {});
    void showProgressAnimation(double percent, int levelsGained, int level);
    void showGoalDown(const HousePrizeControl::Data& data);
    /// Beside the screen's right-hand edge the detail page and the tip open to the icon's left, as in a mirror.
    void setOpensLeftwards(bool leftwards);
    bool opensLeftwards() const { return opensLeftwards_; }
    /// Where the open detail page stands in the icon's own space, opening to either side, before any shift.
    Rect detailBox(bool leftwards) const;
    /// Moves the detail page along by `shift` in the icon's space, from where it opens: a tab at the screen's edge
    /// opens it whole on the screen.
    void setPageShift(double shift);
    double pageShift() const { return pageShift_; }
    /// Brings the tip down and in, where its place over the icon would reach out of the room, given in the world.
    void keepTipWithin(const Rect& room);
    /// As a tab at the screen's edge, only a strip of the face shows, where its texts would show cut: they hide, and
    /// the pictures that the edge cuts and the strip holds move into it whole, so that the strip shows the bar's end or
    /// the house, a handle that opens the page. False puts all back.
    void setTabFace(bool tab);
    bool isTabFace() const { return tabFace_; }
    /// Where the machine draws pictures after the icon, as a jackpot bar at a higher z, over the open detail page, the
    /// page stands at the nearest place that they leave whole, and clear of the event icons and the cup's ball where
    /// such a place is left. Asked as it opens and by the placing of the widgets beside the reels: a page that stands
    /// whole keeps its place.
    void keepPageFromUnderPictures();
    /// The machine's pictures drawn after the icon that hide some of the open page where it comes to stand; none while
    /// it is shut or shutting.
    std::vector<const Node*> picturesOverOpenPage();
    /// Where the detail page comes to rest on the screen while it is open or opening, its slide done; none while it is
    /// shut or shutting.
    std::optional<Rect> openPageRest();
    /// Whether the open page finds a place on the screen that the machine's pictures drawn after the icon leave whole;
    /// a board that takes the whole room leaves it none.
    bool pageHasRoom();

private:
    bool opensLeftwards_ = false;
    /// Where the closed page waits behind the face, in its holder's space.
    double detailClosedX_ = 0;
    double detailClosedY_ = 0;
    double pageShift_ = 0;
    /// How far the open page stands from where it is laid out, in its holder's space, back towards there, and the side
    /// it opened to then.
    Vec2 pageMove_;
    bool pageMoveLeftwards_ = false;
    /// The tip's place over the icon, as the side that the pages open to has it.
    Vec2 tipPlace_;
    /// Where the open page stood on each side it has stood on since it opened, so that a side tried and put back
    /// leaves it where it stood: only a side that stays finds it a new place.
    struct PageStand {
        double closedX = 0;
        double shift = 0;
        Vec2 move;
        bool moveLeftwards = false;
        Vec2 tip;
    };
    std::array<std::optional<PageStand>, 2> pageStands_;
    /// The closed detail page as laid out, and the middle of the face, in the icon's space.
    Rect detailClosed_;
    double faceMiddle_ = 0;

    /// Where the page stands, in its holder's space, open or closed.
    Vec2 pagePlace(bool open) const;
    /// Slides the page to where it stands open or closed in that many seconds, and shows it there or hides it.
    void slidePage(double seconds);
    /// The share of its way that a sliding page has still to go.
    double slideLeft() const;
    /// Changes where the page stands by `change`, a page on its way as far along as it was.
    template <class Change>
    void changePagePath(const Change& change);
    /// What the detail page draws where it opens as laid out, in the world.
    Rect openPageBox();
    /// How far the open page moves from there, in its holder's space, to stand clear of the machine's pictures drawn
    /// after the icon; `keep` keeps it where it stands while that stays clear.
    Vec2 clearPageMove(bool keep);
    /// Stands the open page back where it stood on that side, if it did since it opened and has not moved along since.
    bool standAsOnSide(bool leftwards);

    void loadControls() override;
    void addLayoutNodeEventListener() override;
    void onEnter() override;
    void onExit() override;
    void setGoal(Coins goal);
    /// Moves the bar and its head from one share to another.
    Action fill(double from, double to, double seconds, bool closing = false);
    Action stepLevels(int levelsGained, int level);
    Action emptied();
    void fadeHead(Action fade);
    /// The head fades out and its particles stop, as when the bar comes to rest.
    Action headOut();
    void startParticles();
    void run(std::vector<Action> steps);
    void slideDetail(bool open);
    void watchOutsideTouches();
    /// Never claims the touch.
    bool closeOnTouchOutside(const Touch& touch);

    Ref<Progress> bar_;
    Ref<Node> head_;
    Ref<Particles> particles_;
    Ref<Node> outsideWatch_;
    /// A part of the face that its tab moved into the strip that shows, and where it stood.
    struct MovedPart {
        Ref<Node> part;
        Vec2 was;
        double scaleX, scaleY;
    };
    /// Moves the parts under `node` that the strip `[from, to]` of the face cuts, and holds whole, into it, a picture a
    /// little wider than the strip shrunk to it.
    void collectCutParts(const Node& node, double from, double to);
    /// Keeps shown the lines of the face's text that the strip `[from, to]` holds, moving one that its inner edge cuts
    /// into it whole.
    void showTextLinesInStrip(double from, double to);

    bool tabFace_ = false;
    /// The face's texts that its tab hides, and the parts that it moves.
    std::vector<Ref<Node>> tabHidden_;
    std::vector<MovedPart> tabMoved_;
    bool detailOpen_ = false;
    bool detailMoving_ = false;
    /// The icon's z among the machine's children while its page is shut, kept while the open page stands raised over
    /// the other widgets beside the reels.
    std::optional<int> restZ_;
    /// The widgets and pictures at that z drawn before the icon then: as it stands back, the others go after it again.
    std::vector<const Node*> drawnBefore_;
    /// Draws the icon, and so its open page, after every other widget beside the reels; its place was found among
    /// the machine's pictures as drawn before.
    void standOverNeighbours();
    void standBackAmongNeighbours();
};

/// Where the house prize's detail page, laid out at `open` in the world, stands whole within `room` and clear of
/// `covers`, the machine's pictures drawn after it: at `kept`, where it stands now, while that is clear; else at the
/// nearest place to `open` beside or below them, just below the header or at the screen's edges. Only the pictures that
/// cut a place it tries count, so that what the machine draws elsewhere on the screen moves it nowhere; where they are
/// too many to step around one by one, it tries beside every one of them at once. Nothing where no place is clear.
std::optional<Vec2> clearPagePlace(const Rect& open, std::span<const Rect> covers, const Rect& room,
                                   std::optional<Vec2> kept = std::nullopt);

/// Pays out a house-prize reward.
class HousePrizeCollectDialog final : public LayoutNode {
public:
    HousePrizeCollectDialog(const HousePrizeControl::Data& data, Coins reward);

    void show();
    void hide() override;

private:
    void loadControls() override;
    void collect();
    /// Closes without collecting.
    void close();

    HousePrizeControl::Data data_;
    Coins reward_;
    /// Closing happens once, by either way.
    bool collected_ = false;
};

}
