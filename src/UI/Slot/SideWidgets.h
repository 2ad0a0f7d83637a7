#pragma once

#include "Prelude.h"
#include "engine/Node.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {
class Layout;
class Timeline;
}

namespace casino {

class Theme;

/// What the reels' animation layer shows beside the cells at rest, a cell's reach past the reels' edge or a picture
/// laid by them, when `node` is the machine: the side widgets keep off it as they keep off the cells.
void addAnimationReach(const Node& node, const Theme& machine, std::vector<Rect>& boxes);

/// The pictures, texts and panels of the machine under `node` that a widget beside its reels must not cover: not its
/// cells, its scenery (which reaches past the design's screen, spans half its width, nearly all its height or the whole
/// band between the footer and the header), passing tips, the tablet's bar or `own`.
void collectMachinePanels(const Node& node, const Theme& machine, const Node& own, std::vector<Rect>& boxes);

/// The machine's panels that start a hair left of the design's edge, as a collect meter placed there does, which
/// `collectMachinePanels` takes for scenery; not `own`.
void collectLeftEdgePanels(const Node& node, const Theme& machine, const Node& own, std::vector<Rect>& boxes);

/// Whether a box of the machine's, `box` in the world, is the machine's scenery, which the widgets beside its reels
/// stand on: its side pictures, and what spans half the screen or nearly the height of the machine's own band (a
/// frame's upright, a backdrop), at whatever scale the screen shows the machine.
bool isMachineScenery(const Node& node, const Theme& machine, const Rect& box);

/// Whether the box stands nearly the height of the machine's own band, as a frame's upright does. A text as wide as the
/// reels is still read; only this makes it scenery.
bool fillsMachinesHeight(const Theme& machine, const Rect& box);

/// A view of the machine's own that the widgets beside its reels keep off even while it is hidden, at its full size, as
/// panels that they collect: a display that turns between two views of different sizes counts as its larger one too.
void keepSideRoom(const Theme& machine, Node& view);

/// The same for a view that slides in from `away`, where it waits hidden, to `shown`, both in its parent: the room is
/// kept where it shows and along its way in, as far as the screen shows it.
void keepSideRoom(const Theme& machine, Node& view, Vec2 shown, Vec2 away);

/// A page of a layout's, `page`, that pops in as `opening` plays: until the timeline reaches `largest`, the frame at
/// which the page draws the most, the widgets beside the reels count its parts as they stand there, rather than where
/// they have grown to so far.
void keepOpeningPageRoom(const Theme& machine, Layout& layout, Node& page, Timeline& opening, double largest);

/// A panel of the machine's, `panel`, that grows open from nothing to `restScale` by its running actions, as an album
/// popping in over the reels: until those end, the widgets beside the reels that look again count its parts as they
/// stand once it is open, rather than where they have grown to so far.
void keepGrowingPanelRoom(const Theme& machine, Node& panel, double restScale);

/// Of those, only what draws itself or is tapped: its pictures, texts and buttons, without the nodes that only hold
/// them.
void collectMachineDrawings(const Node& node, const Theme& machine, const Node& own, std::vector<Rect>& boxes);

/// What the reels' own layer holds beside the cells that reaches past the design's edge where a wide screen still
/// shows it, as a cover that such a screen draws wider over a roll: `collectMachinePanels` takes it for scenery.
void collectReelsPanelsPastTheDesign(const Theme& machine, std::vector<Rect>& boxes);

/// What a node draws that stays, in the world: its visible parts that have a size, but for lights and animations.
Rect drawnBox(const Node& node);

/// The header's passing tip about the pay table, hung under its settings button `button` at `homeScale`: where it
/// covers the machine's texts or titles, the machine's values, its reels or the house prize, it rises towards the
/// button, moves flush with the screen's edge, or takes a smaller form, its tail still under the button. Where no such
/// spot is free it stays where it stands.
void keepPaytableTipReadable(Theme& machine, Node& tip, const Rect& button, double homeScale);

/// The name of a hidden child of a machine's help bubble ("tip") whose box is the whole way that the bubble takes as
/// it opens: the widgets beside the reels keep off it while the bubble shows.
inline constexpr std::string_view kTipOpeningRoom = "opening_room";

/// What the event widgets that the footer holds over the machine's left-hand column draw: the blast node, and the
/// mission icon without its passing hint. Another widget keeps off them as it does off the reels.
std::vector<Rect> footerWidgetBoxes(const Theme& machine);

/// Where the tournament's rank panel stands at its spot while it is open, sliding there or standing: the other widgets
/// keep off it there.
std::vector<Rect> openRankPanelBoxes(const Theme& machine);

/// Lays out the widgets beside the reels together, in one order of priority: the footer's widgets (the blast node,
/// then the mission icon, whose tap hint keeps off the node), the machine's help bubbles around them, the house prize
/// around both, the star, the blast node's smaller form where its column left it no room, and the frame after, the
/// event icons around all of them and the cup. Then the widgets
/// stand: a panel shown later asks them to look again. Asked once the machine's own panels are there, at entry and on
/// every way back into the machine.
void placeSideWidgets(Theme& machine);

/// The same pass but for the event icons, in the next frame, once however many ask in this one, without changing
/// whether the widgets stand: asked whenever the set of widgets changes (one shown or hidden, or grown, as the mission
/// icon's running bar) and from the machine's first frame, so that the widgets keep off its panels before the entry's
/// reply has come. The event icons look again whenever a holder comes or goes.
/// `Now` where the widgets are seen in this very frame, as when the machine shows from under its loading view.
enum class SidesPass { NextFrame, Now };
void lookAgainAtSideWidgets(Theme& machine, SidesPass when = SidesPass::NextFrame);

/// A widget that the others keep off has come or moved while the machine shows, as a cup's ball whose art came late or
/// the tablet's side bar with its icons once the machine has shifted: the others look again around it in this frame,
/// in the entry's order, and the event icons last, whether or not the entry's pass has placed them yet.
void keepSideWidgetsAroundMovedWidget(Theme& machine);

/// The blast node keeps its spot in the footer where the machine leaves it free; else it stands higher in the column
/// left of the reels, or at the screen's left edge where a wide screen leaves room there, a little smaller where the
/// column is narrow; where the box ladder's tower fills the column, in the one right of the reels, around the event
/// icons; and where no room is left at all, it takes its smaller form (`keepBlastNodeInSmallerForm`). Asked once the
/// machine's own panels are there, before the house prize finds its room.
void keepBlastNodeBesideReels(Theme& machine);

/// How far of `way` the blast node, whose box in the world is `node`, slides out towards the screen's left edge before
/// it would meet the house prize, the star or an event widget standing left of the reels, as on a wide screen that
/// shows the node still whole where it slides: all of it where nothing stands in its way.
double blastSlideRoom(const Theme& machine, const Rect& node, double way);

/// A blast node that its column left no room, at any of its sizes, takes its smaller form once the house prize and the
/// star have found theirs: a tab at the screen's left edge or its right, around what stands there, where a strip of it
/// shows and takes its taps. Where even that finds no room, it stands over a backdrop that plays on a loop, in its
/// column or as a tab; then it takes its tab before the event icons and the cup, beside the open rank panel too, and
/// before the house prize, which find their room around it. Where one of them would then be left out, the node takes
/// a tab a little smaller still, around them all; and where no strip of that shows either, it stays left out. Its tab
/// is placed without its tip, which then finds its own room beside the strip.
void keepBlastNodeInSmallerForm(Theme& machine);

/// Where the blast node stands right of the reels, beside the event icons, and the tournament's rank panel opens or
/// moves to a spot whose lane from the screen's right edge crosses it, the node finds room off that lane. Asked by the
/// panel once it knows its spot.
void keepBlastNodeOffRankPanelsLane(Theme& machine);

/// The mission's passing hint points down at its icon from above the footer. It keeps its place where the machine's
/// panels and help bubbles, its reels and `others` leave it free; else it moves, nearest first, higher or lower in the
/// column (never below `lowest`), to the screen's edge or flush with the reels, a little smaller where the room is
/// short. False, and the hint as it was, where no room is left.
bool keepMissionHintBesideReels(Theme& machine, Node& hint, const std::vector<Rect>& others, double lowest);

/// Whether the hint where it stands covers what the machine draws beside its reels, its shown reels or the box
/// ladder's tower. Where no room is left, such a hint is left out; one that only meets another widget beside the reels
/// stays.
bool missionHintCoversTheMachine(Theme& machine, const Node& hint);

/// The icon's tap hint stands on the icon's top rim, which may reach over the machine's panels above the footer: where
/// it does, it sinks onto the icon (never below `lowest`). False, and the tap hint as it was, where the machine leaves
/// it no room.
bool keepMissionTapBesideReels(Theme& machine, Node& tap, double lowest);

/// A help bubble that the machine shows over its panel in the column left of the reels, at entry and again on a tap,
/// stands right of the footer's widgets there (the blast node, the mission icon and its hint) and of the house prize
/// where they would cover it, as they draw over the machine; one that reaches the prize in the column right of the
/// reels stands left of it. Elsewhere it keeps its place.
void keepTipClearOfFooterWidgets(const Theme& machine, Node& tip);

/// How far the mission icon's gift box, drawn over `gift`, sinks so that its top keeps off a machine's panel that
/// comes down to the footer's rim: a few points at most, over the room above its label; 0 where nothing meets it. What
/// reaches further down than that is left as it is.
double missionGiftSink(Theme& machine, const Rect& gift);

/// While its mission runs, the mission icon's bar stands taller over the footer than its gift alone. Where a machine's
/// panel comes down onto the upper half of `icon`, the icon shrinks about its foot, at height `foot` in the world, so
/// that its top keeps under that panel: the share it keeps, never less than one at which its label is still read, or
/// 1 where nothing meets it or no such share clears it.
double missionIconShrink(Theme& machine, const Rect& icon, double foot);

/// The mission icon's gift box and tap hint find their room once the machine's own panels and the blast node are
/// there.
void keepMissionIconBesideReels(Theme& machine);

/// On a phone the star stands left of the first reel; reels that start too early for it leave it a narrower column,
/// into which it shrinks. Asked at entry, once the machine has placed its reels and its star.
void keepStarBesideReels(Theme& machine);

/// On a phone the star keeps off the machine's own panels that reach into its corner, as a jackpot bar's lock or plate
/// or the rim of a column of prizes does: it sinks under them or rises over them, beside the reels, to the nearest spot
/// that the column leaves free between the header and the footer; else it keeps its place. Asked once the machine's
/// entry has brought its panels and the house prize has found its room.
void keepStarClearOfMachinePanels(Theme& machine);

/// On a phone the quest's goal pad stands at the screen's left edge under the header, where a machine's own bar (a
/// jackpot's lock and plate) may come down onto its top: it sinks under what meets its upper half where the footer
/// leaves it the room, and else keeps its place. Asked once its goals have slid in, before the house prize finds its
/// room.
void keepQuestPadUnderMachinePanels(Theme& machine, Node& pad);

/// The pool box, `own`, where the room beside the last reel leaves it no size that reads, as a wild's glow may: it
/// stands elsewhere, `layout` scaled by one of `scales` from where it stands and `face` moved there, clear of the
/// machine's panels, its reels and what their animation shows, and the widgets beside them. Higher or lower in the
/// column right of the reels, into a wide screen's margin too; else in the column left of the reels; else at the
/// screen's right edge with only the share past `figureShare` of its width, its rim beyond its figure, past the edge;
/// else as a tab there, which takes the box's taps. False, and the box where it stood, where no room is left.
bool keepPoolBoxElsewhere(Theme& machine, const Node& own, Node& layout, const Node& face,
                          std::span<const double> scales, double figureShare);

/// The cup's ball stands in the column right of the reels, on a tablet in its side bar: it keeps its spot where the
/// machine's panels, the pool box, the house prize with its bar's head and the footer's widgets (on their course up to
/// their place, while the footer stands below it) leave it free; else it moves, nearest
/// first, above or below what stands in the column, a little smaller where the room is short; and where no room is
/// left, it is left out. Looping pictures, as sparkles are, pass under it. Asked once the machine's panels are there,
/// before the event icons find their room.
void keepCupBesideReels(Theme& machine, Node& cup);

/// A help bubble shown over play slides in over the column where the cup's ball found its room before it came: a ball
/// that its way (in the world) meets looks again around it, before the bubble passes over it.
void keepCupBallsOffTipWay(Theme& machine, const Rect& way);

/// A picture of the machine's that plays from the entry on, as sparkles and particles do: the cup's ball stands over it
/// as over the backdrop.
bool passesUnderTheCup(const Node& node);

/// Keeps what the animations that the machine plays in its cells draw, as a wild's win over its symbol: gives those
/// that came or grew since the cup's ball last looked, in the world.
std::vector<Rect> noteCellAnimations(const Theme& machine);

/// Of the machine's panels in `taken`, those that a picture playing on a loop draws whole, as a round's backdrop that
/// comes alive beside the reels, pass under the widget: they leave `taken`.
void passOverLoops(const Theme& machine, std::vector<Rect>& taken);

/// The event icons' holders stand in the column right of the reels: each keeps its spot where the machine leaves it
/// free; else it moves, nearest first, above or below what stands in the column, a little smaller where the room is
/// short. The tournament's badge stays in that column under its open rank panel; the others go to the column left of
/// the reels or a tab at the screen's edge, then under the panel, then, in their smaller form, down to half their size;
/// and where no room is left even so, it is left out, as the house prize is. They stand over a picture of the machine's
/// that plays on a loop, as the cup's ball does. Asked once a holder is in the machine, after the house prize and the
/// cup have found their places.
void keepEventIconsBesideReels(Theme& machine);
/// The room that each holder's texts may grow into keeps off what stands beside the reels now, placed after it found
/// that room; the texts grow again within what is left.
void keepTextRoomsOffLaterWidgets(Theme& machine);

/// The event icons that stand in a help bubble's way in, `way` in the world, on either side of the reels, find their
/// room again clear of it, or keep their places where one would be left out.
void keepEventIconsOffTipWay(Theme& machine, const Rect& way);

/// A panel of the machine's that was hidden while the widgets beside the reels found their room, as a meter that free
/// spins taken up again at entry hide, shows again once the round ends: the footer's widgets, the house prize, the star
/// and the cup's ball look again, in the entry's order, and the event icons the frame after.
void keepSideWidgetsClearOfShownPanels(Theme& machine);

/// A cell's animation that reaches past the reels' edge further than any before, as a win cycling onto the last reel or
/// a scatter landing does, is counted by the widgets beside the reels from the time it shows, at the most that it
/// covers as it plays: the widgets that it meets look again, and keep off it for as long as the machine stands, so
/// that they stand still as wins come back. Asked at entry.
void keepSideWidgetsOffAnimationReach(Theme& machine);

/// Room beside the reels that the machine takes from now on, `room` in the world, as a figure that lands there: the
/// widgets that it meets look again, those left of the reels first and the event widgets around them; the others keep
/// their places, and so do the event icons where one of them would be left out. Before the entry's placing, that
/// placing finds them room.
void keepSideWidgetsClearOfRoom(Theme& machine, const std::vector<Rect>& room);

/// What a figure's frames draw at their largest, each at `at` in the figure's parent and at `scale`: in that parent.
Rect framesReach(std::span<const std::string> frames, Vec2 at, double scale = 1);

/// A figure that the machine lays beside its reels where its recipe puts it, `figure`, as the flash with which a bat
/// lands: its spot is known before its first frame draws. The widgets beside the reels keep off `reach`, in the
/// figure's parent, for as long as the figure shows, as they keep off a cell's reach: those that it meets look again
/// now, so that none stands under it as it plays.
void keepSideWidgetsOffLanding(Theme& machine, const Node& figure, const Rect& reach);

/// While it lives, the widgets' looks leave out what the landing figures draw: a figure that passes in a moment is no
/// reason for a widget to hide.
class LandingsAside {
public:
    LandingsAside();
    ~LandingsAside();
    LandingsAside(const LandingsAside&) = delete;
    LandingsAside& operator=(const LandingsAside&) = delete;
};

/// Whether a figure that the machine lays beside its reels, as a bat's flash, shows there now.
bool landingShows(const Theme& machine);

/// The event icons kept their places over a landing figure's room rather than hide: they look again once it has gone.
void holdEventIconsUntilLandingGoes(const Theme& machine);

/// Asked every frame: where the event icons were held over a landing figure that has now gone, they look again.
void keepEventIconsOnceLandingGoes(Theme& machine);

/// A panel of the machine's, `shown`, that shows beside the reels after the event widgets found their room there, as a
/// button that free spins hid: the cup's ball and the event icons look again where it meets one of them, and the
/// tournament's rank panel,
/// where it stands open or slides open, moves to the room that it finds now or shuts where none is left. Asked by the
/// machine's own show of that panel.
void keepEventWidgetsClearOfShownPanel(Theme& machine, const Node& shown);

/// A panel of the machine's that slides or grows open beside the reels, `panel`, counts where it comes to rest, at
/// `rest` in its parent and `scale`: the widgets beside the reels that it will meet there give way as it starts to
/// open, so that none stands under it on its way. The machine asks again once it stands open.
void keepSideWidgetsClearOfOpeningPanel(Theme& machine, Node& panel, Vec2 rest, double scale);

/// The tournament's rank panel opens, moves or shuts beside the reels: the cup's ball and the event icons look again,
/// so that it covers none of them while it is open and they take their room back once it has shut. Asked by the panel.
void keepColumnClearOfRankPanel(Theme& machine);

/// Where an event icons' holder stands, to be put back there.
struct EventIconPlace {
    Ref<Node> holder;
    Vec2 position;
    double scale = 1;
    bool visible = true;
};

/// Where the event icons' holders stand now.
std::vector<EventIconPlace> eventIconPlaces(const Theme& machine);

/// A panel of the machine's that the event widgets gave way to, as an album opened over the reels, has gone: the event
/// icons go back to where they stood before it, `before`, since the reels may have changed their layout meanwhile; and
/// the tournament's rank panel moves back towards its own spot, or opens again where it shut for want of room. Asked
/// by the machine's own hiding of that panel.
void keepEventWidgetsBesideGonePanel(Theme& machine, const std::vector<EventIconPlace>& before);

/// Event icons and the cup that the column right of the reels left no room stand left of them, among the widgets of
/// that column: they look again once one of those has moved, as the house prize does when it finds its room.
void keepEventWidgetsLeftOfReelsClear(Theme& machine);

/// The event icons' holders and the cup's ball, shown, that stand left of the reels for want of room right of them:
/// they give way to the house prize, which finds its room as though they were not there.
std::vector<Ref<Node>> eventWidgetsLeftOfReels(const Theme& machine);

/// Of those, only the footer's widgets, the house prize and the star, which stand left of the reels, and the event
/// widgets that stand with them: for a panel that shows there alone.
void keepLeftWidgetsClearOfShownPanels(Theme& machine);

/// Where a panel that slides in beside the reels stands once open: its place in its parent and its scale.
struct PanelSpot {
    Vec2 position;
    double scale = 1;
};

/// The tournament's rank panel slides open at `open` in the machine, at its right edge. It opens there where the
/// machine's pictures, texts and buttons, its reels and the widgets beside them leave it free; else, nearest first,
/// above or below what stands in the column right of the reels, then in the one left of them, a little smaller where
/// the room is short. Nothing where no room is left: the panel then stays shut.
std::optional<PanelSpot> rankPanelSpot(Theme& machine, Node& panel, Vec2 open);
/// As `rankPanelSpot`, for a panel that the player asked for: where no room is left, the house prize takes its smaller
/// form for it, and stands as it stood where the panel finds none even so.
std::optional<PanelSpot> askedRankPanelSpot(Theme& machine, Node& panel, Vec2 open);
/// As `rankPanelSpot`, for a panel that the player asked for that looks again while open: as small as the asking lets
/// it, around the house prize as it stands.
std::optional<PanelSpot> askedRankPanelSpotAgain(Theme& machine, Node& panel, Vec2 open);

/// Whether the rank panel, at its present scale, slides from `from` to `to` in its parent over none of what its spot
/// keeps clear of: the reels, the machine's pictures, texts and buttons and the widgets that the spot keeps off.
bool rankPanelPathIsClear(Theme& machine, Node& panel, Vec2 from, Vec2 to);

/// The rank panel's spot keeps off what the house prize draws, but not its bar's head, which shows below it while the
/// bar moves: where the panel, at its spot, reaches the head, the prize finds its room again around the open panel.
void keepHousePrizeClearOfRankPanel(Theme& machine, Node& panel, Vec2 spot);

/// A panel of the machine's that opens over both columns beside the reels, as a map that the player reads, set to open
/// at `rest` in its parent: the side widgets under it that it covers stand hidden while it shows, rather than peek out
/// at its rims, as under a dialog's shadow.
void hideSideWidgetsUnderPanel(Theme& machine, Node& panel, Vec2 rest);

/// A panel of the machine's that opens where it stands over the reels and the inner edges of the columns beside them,
/// as a map: the side widgets that its pictures would cut stand hidden under it while it shows.
void hideSideWidgetsUnderPanelsPictures(Theme& machine, Node& panel);

/// The widgets hidden under such a panel stay hidden after a pass that looked again while it shows.
void keepSideWidgetsUnderPanel(const Theme& machine);

/// The panel has gone: the widgets that it covered show again where they stood, and look again.
void bringBackSideWidgetsFromUnderPanel(Theme& machine);

/// Whether a widget stands hidden under such a panel, rather than for want of room.
bool standsUnderOpenPanel(const Node& widget);

}
