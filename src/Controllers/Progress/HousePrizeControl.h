#pragma once

#include "Controllers/Controller.h"
#include "UI/Slot/PrizeGiveWay.h"

namespace casino {

class HousePrizeIcon;
class Theme;
class ThemeControl;

/// The house prize: a level whose goal spin wins fill, and a reward at the end of each round of fifty spins.
class HousePrizeControl : public Singleton<HousePrizeControl> {
public:
    static constexpr int kRoundSpins = 50;

    /// The server's latest numbers, as the icon draws them.
    struct Data {
        int totalCount = kRoundSpins;
        int curLevel = 1;
        int preLevel = 1;
        /// Levels gained by the latest update; unknown before the first.
        std::optional<int> levelUp;
        int roundLevel = 1;
        int spinCount = 0;
        int leftCount = kRoundSpins;
        Coins goal = 0;
        Coins preGoal = 0;
        Coins win = 0;
        std::optional<Coins> reward;
        double percent = 0;
        bool isWin = false;
        bool roundOver = false;
    };

    /// Whether the pack is there; asking starts its download.
    bool isOpen() const;
    void initData(const Value& data);
    const Data& getData() const { return data_; }
    void onEnterTheme(const Value& data, ThemeControl& control);
    void onExitTheme();
    void updateData(const Value& data, bool hasWon);
    void updateView();
    void showHousePrizeIcon(Theme& theme);
    /// Moves the icon off a spot that the machine's own panels already hold.
    void findRoom(Theme& machine);
    /// Looks for room again only where a footer's widget has since changed its look to reach under the icon, to
    /// `widget`.
    void keepClearOf(Theme& machine, const Rect& widget);
    void showCollectDialog();
    /// Pays the reward shown and gives the machine its automatic spins back.
    void collectReward();
    /// Closes the reward's dialog without collecting: the balance takes what the server has paid, but the automatic
    /// spins stay off.
    void dismissReward();
    /// Pays a reward that is shown and not yet collected, as when the machine goes away under its dialog.
    void settleReward();
    /// Runs `next` once no reward waits to be collected: at once, or when the player collects it.
    void whenCollected(Callback<> next);
    void closeUI() { iconUI_ = {}; }
    /// Where the icon's panel stands on the screen once it has found its place, while it shows; passing hints keep
    /// off it.
    std::optional<Rect> faceBox() const;
    /// All that the icon draws there, its button below the panel too, but for its pages, which open over the reels.
    std::optional<Rect> iconBox() const;
    /// Where its detail page stands open, while it shows: the player reads it, so passing hints keep off it too.
    std::optional<Rect> openPageRest() const;

    /// The icon stands hidden because the machine leaves it no room at any of its sizes.
    bool isLeftOut() const { return iconUI_ && leftOut_; }
    /// The icon stands in its smaller form, over the machine's looping pictures, or hidden, for want of room: it looks
    /// again once play rests, since the panels that took its room may have gone with their round.
    bool waitsForRoom() const { return iconUI_ && placed_ && (makingDo_ || leftOut_); }
    /// The icon stands as a tab at the screen's edge, where no form of it found room beside the reels.
    bool standsAsTab() const { return iconUI_ && asTab_; }
    /// Hides the icon until it next looks for room, so that the widgets placed after it find theirs first.
    void standAside();
    /// Standing as a tab, it stands again as its smallest tab, as high at the screen's edge as it can, so that the
    /// blast node's tab finds room below it; false, and the icon hidden, where even that finds none.
    bool standAsSmallestTab(Theme& machine);
    /// The event widgets gave way to the icon at its last look, where it found no room around them.
    bool tookEventWidgetsRoom() const { return iconUI_ && giveWay_.tookRoom(); }
    /// Where one of them then found no room of its own, as the event icons that find theirs the frame after an entry,
    /// the icon gives their room back: it looks again around them, and takes their room no more in this machine.
    void giveWayToEventWidgets(Theme& machine);
    /// Whether the icon finds room, in its usual or smaller form or as a tab, around the event widgets where they
    /// stand now, without their giving way: it gives their room back only where it then still shows. It stands as it
    /// stood after the look.
    bool standsAroundEventWidgets(Theme& machine);
    /// The cup's ball or an event's icon found no room at any of its forms beside the icon: the icon standing in its
    /// usual form takes its smaller one, where that finds room, so that the widget may find its own around it. False,
    /// and all as it stood, where it stands so already or its smaller form finds none.
    bool makeDoForEventWidget(Theme& machine);
    /// The widget found none even so: the icon stands again where it stood before `makeDoForEventWidget`.
    void standAsBeforeEventWidget();
    /// The icon gave way to the blast node's tab, which now stands at `tab` in the world: while the node has no room
    /// in its column, the icon keeps off that tab for the visit, rather than take its spot back whenever the node looks
    /// again from its own, and the two change sides.
    void gaveWayToBlastTab(const Rect& tab) { blastTab_ = tab; }
    std::optional<Rect> blastTabGivenWay() const { return blastTab_; }
    bool isFirstShowDetailPage() const { return firstShowDetail_; }
    /// Opens the detail page by itself, once per installation, when the icon shows where the player sees it.
    void openDetailOnce();
    /// The page that opens by itself looks again a moment later for room that the machine's board leaves it.
    void waitForPageRoom();
    /// Shuts the open page where the machine's pictures drawn over it leave it no room on the screen.
    void shutPageWithoutRoom(HousePrizeIcon& icon);
    /// Opens the detail page at the player's tap on the face; under the machine's help panel, once that is shut.
    void openDetailAtTap();
    /// A touch that begins at `at`, in the world, while a tap on the face is held: one elsewhere than on the face or
    /// the help panel, as the spin button's, drops it.
    void touchedWhileTapHeld(Vec2 at);
    void saveFirstShowDetailPage();
    void saveTipStatus();

protected:
    void init() override;

private:
    /// Where it found no room with the event widgets giving way, the open rank panel shuts to its badge too and they
    /// stand around it; false, and all as they stood, where one of them then finds no room, or no panel stands open.
    bool shutRankPanelFor(Theme& machine);
    /// Else it stands as a tab at the screen's edge with the event widgets that hold the edge giving way to it; false,
    /// and all as they stood, where one of them then finds no room.
    bool standAsTabWithEventWidgetsAside(Theme& machine);
    /// Standing as a tab, or hidden, while the machine's help bubbles show, it looks for room again once they go.
    void lookAgainOnceBubblesGo(Theme& machine);

private:
    /// Opens the page tapped for, or holds the tap while the help panel stands, for a while.
    void openTappedPage();

    Data data_;
    Ref<ThemeControl> themeCtl_;
    Ref<HousePrizeIcon> iconUI_;
    /// The reward that the server has paid and the player has not yet collected, until the client next takes the
    /// server's balance.
    std::optional<Coins> unpaid_;
    /// What waits for the collect dialog to close.
    Callback<> afterCollect_;
    bool isAutoSpin_ = false;
    /// The icon has found its place in the machine.
    bool placed_ = false;
    /// The event widgets are giving way to where the icon stands: a room found again meanwhile asks them no more, or
    /// the two would give way to each other frame after frame.
    bool givingWay_ = false;
    bool leftOut_ = false;
    bool makingDo_ = false;
    bool asTab_ = false;
    /// It took its smaller form for an event widget's room in this visit: it no longer takes that room in its usual
    /// form, or the two would take it from each other at every rest. Where it stood before.
    bool madeDoForEventWidgets_ = false;
    struct StoodBefore {
        Vec2 position;
        double scale = 1;
        bool leftwards = false;
        bool makingDo = false;
        bool madeDo = false;
    };
    std::optional<StoodBefore> beforeMakingDo_;
    /// The event widgets stepped aside for its tab in this visit.
    bool tabTookRoom_ = false;
    /// The blast node's tab that it gave way to in this visit.
    std::optional<Rect> blastTab_;
    /// The event widgets giving way to the icon, and its giving their room back.
    PrizeGiveWay giveWay_;
    bool firstShowDetail_ = true;
    /// The icon's detail page was opened by itself and may not have been seen yet.
    bool openedByItself_ = false;
    /// The page that is to open by itself waits for the machine's passing tips where it opens, and has waited so long.
    bool pageWaiting_ = false;
    double pageWaited_ = 0;
    /// The page that the player tapped for waits for the machine's help panel to be shut.
    bool tapWaiting_ = false;
    /// How long it has waited, and how many held taps were dropped, so that the wait of one dropped ends.
    double tapWaited_ = 0;
    int tapsHeld_ = 0;
    bool tipShown_ = false;
};

}
