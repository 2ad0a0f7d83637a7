// Construction, layout and geometry, and the short ways to the state of play.

#include "Model/Theme/ThemeState.h"

#include "Commands.h"
#include "Controllers/Events/EventControl.h"
#include "Controllers/Login/LoginControl.h"
#include "Controllers/Promotion/SaleControl.h"
#include "Controllers/Quests/BlastController.h"
#include "Model/Theme/PadBar.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/TabletStage.h"
#include "Model/User.h"
#include "ThemeControls/ThemeControl.h"
#include "ThemeControls/ThemeEffectControl.h"
#include "UI/Slot/Star.h"
#include "UI/common/ScreenMargins.h"
#include "UI/common/ShakyNode.h"
#include "Utils/Fonts.h"
#include "Utils/Socket.h"
#include "Utils/Stage.h"
#include "dataconfig/PayLines.h"
#include "dataconfig/ThemeMatch.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/widgets/Control.h"

#include <algorithm>

namespace casino {

namespace {

constexpr Grid kDefaultGrid{5, 3, 114, 110};
/// The cells for which the shared effects were drawn.
constexpr double kEffectCellWidth = 114, kEffectCellHeight = 110, kEffectCellHeightOfFourRows = 83;
/// The frame pictures stand this far below the top of the design area, before their own offset.
constexpr double kFrameDrop = 348;
constexpr double kBoardLift = 15;
/// How far a reel frame reaches beyond the reels, and the least gap between a machine and the screen's edges.
constexpr double kFrameRim = 15, kTabletMargin = 4;
constexpr std::int64_t kFirstDiamondExp = 800;

PayTable defaultPayTable() {
    return {
        {0, {0, 5, 50, 250, 1000}},
        {1, {0, 4, 40, 200, 500}},
        {2, {0, 3, 30, 150, 300}},
        {3, {0, 0, 25, 100, 200}},
        {4, {0, 0, 20, 75, 150}},
        {5, {0, 0, 15, 50, 100}},
        {6, {0, 0, 10, 30, 80}},
        {7, {0, 0, 5, 20, 60}},
        {8, {0, 0, 4, 15, 50}},
        {"s", {0, 0, 5, 10, 20}},
        {"w", {0, 10, 100, 1000, 10000}},
        {"b", {}},
        {"d", {}},
    };
}

PayLines sharedLines(int rows) {
    PayLines table;
    for (const PayLineRows& line : quor::PAYTABLES(rows))
        table.push(PayLine(std::vector(line.begin(), line.end())));
    return table;
}

template <class T>
T orDefault(T given, T fallback) {
    return given > 0 ? given : fallback;
}

}

ThemeSettings::ThemeSettings()
    : theme_musics{"n1", "n2", "n3", "n4", "n6", "n7", "s1", "s2", "s3",
                   "w1", "w2", "w3", "s6", "s7", "b2", "b3", "j1", "e1"},
      frame_music{"main0", "main1", "main2", "main3", "main4", "main5", "b1", "halden1", "halden2", "rn2"} {}

ThemeSettings::~ThemeSettings() = default;

ThemeFeature::ThemeFeature(Theme& owner) : theme(owner) {
    owner.state_->features.push_back(this);
}

ThemeFeature::~ThemeFeature() = default;

Owned<ReelCell> ThemeFeature::makeCell() {
    return {};
}

Theme::Theme() : state_(create<State>()) {}

Theme::~Theme() = default;

const std::vector<ThemeFeature*>& Theme::features() const {
    return state_->features;
}

void Theme::init(ThemeSpec numbers) {
    spec = std::move(numbers);
    setName("theme");
    themeid = launch.id != 0 ? launch.id : spec.id;
    if (launch.artId != launch.id) replace_id = launch.artId;
    if (launch.closeRank) close_rank = true;
    count = spec.count;
    diamondExp = kFirstDiamondExp;
    noStopBtn = false;
    nextSpinInterval = colJackpotDelay = 2;
    if (quor::padScaleY()) initPadBar();

    defineStep("setWinCoins", [this](Value& rets) { setWinCoins(rets); });
    defineStep("jackpot_deal_show", [this](Value& rets) { jackpotDealShow(rets); });
    defineStep("theme_jackpot_coins", [this](Value& rets) { theme_jackpot_coins(rets); });
    defineStep("theme_jackpot_symbol_count", [this](Value& rets) { theme_jackpot_symbol_count(rets); });
    defineStep("theme_jackpot_pool", [this](Value& rets) { theme_jackpot_pool(rets); });

    initCellSize();
    initLayout();
    initLines();
    initPayTable();
    initPics();

    duration = row == 3 ? 0.055 : 0.04;
    stopInterval = !newSpinCol ? 0.35 : row == 3 ? 0 : 0.041;
    state_->tellFeatures(&ThemeFeature::onInit);
    ThemeEffectControl::getInstance().pubCheckLoadCommonRes();
}

void Theme::initPadBar() {
    const Vec2 factors = ThemeMatch(spec.id);
    setScale(factors.x, factors.y);
    usePadBar = hidePadBarOnSpin = true;
    if (PadBar::checkPack()) padBar = addChild(create<PadBar>(*this), 2);
}

namespace {

/// Across the design's screen, from the left.
struct Span {
    double from, to;
};

/// Widens the frame's span by the machine's own pictures and texts beside it: those that stand wholly beside it on
/// the design's screen, and those drawn over the reels, on the frame, the reel layer or beside them, that stand beside
/// it or reach over one of its edges. Scenery is left out: what reaches past the design's screen, the side pictures and
/// uprights of nearly the design's height; so is what waits out of sight above or below the screen or outside a clip.
/// What spans the frame is its own picture or a backdrop, or a picture whose art stands somewhere in a wide margin: a
/// bar across the machine is named to the side bar instead.
class PanelSearch {
public:
    PanelSearch(const Theme& machine, Span frame) : machine_(machine), reels_(*machine.spinLayer), frame_(frame) {}

    /// Looks through the parts in drawing order.
    Span reach(const List<Ref<Node>>& parts) {
        reach_ = frame_;
        for (const Ref<Node>& part : parts)
            if (part) visitTree(*part, false, std::nullopt);
        return reach_;
    }

private:
    /// `shown` is the part of the screen that the clips above the node leave in sight.
    void visitTree(const Node& node, bool inReels, std::optional<Rect> shown) {
        if (!node.isVisible() || node.opacity() == 0 || &node == reels_.animateNode.get()) return;
        if (&node == reels_.node.get()) {
            overReels_ = true;
            return;
        }
        inReels = inReels || &node == &reels_;
        if (const std::optional<Rect> clip = node.clipArea()) {
            const Vec2 low = node.toWorld(clip->origin()), high = node.toWorld({clip->right(), clip->top()});
            const Rect area{low.x, low.y, high.x - low.x, high.y - low.y};
            shown = shown ? intersection(*shown, area) : area;
        }
        bool drawn = false;
        for (const Ref<Node>& child : node.children()) {
            if (!drawn && child->zOrder() >= 0) {
                drawn = true;
                visit(node, inReels, shown);
            }
            visitTree(*child, inReels, shown);
        }
        if (!drawn) visit(node, inReels, shown);
    }

    void visit(const Node& node, bool inReels, const std::optional<Rect>& shown) {
        const auto* sprite = dynamic_cast<const Sprite*>(&node);
        if (!sprite && !dynamic_cast<const Label*>(&node)) return;
        Rect box = node.worldBox();
        if (shown) {
            // A clip leaves only its part of the picture in sight.
            if (!box.intersects(*shown)) return;
            box = intersection(box, *shown);
        }
        const Span span{machine_.toLocal(box.origin()).x, machine_.toLocal({box.right(), box.y}).x};
        if (span.from < 0 || span.to > quor::resSize.width) return;
        if (!inReels && (span.to <= frame_.from || span.from >= frame_.to)) return widen(span);
        // A panel waiting above or below the screen, such as a closed map, is out of sight.
        if (box.top() <= 0 || box.y >= quor::winSize().height) return;
        constexpr double kUpright = 0.8;
        const bool acrossFrame = span.from <= frame_.from && span.to >= frame_.to;
        const bool upright = box.height / machine_.scaleY() >= kUpright * quor::resSize.height;
        if (overReels_ && !acrossFrame && !upright && !isSidePicture(node, sprite)) widen(span);
    }

    bool isSidePicture(const Node& node, const Sprite* sprite) const {
        if (&node == machine_.left.get() || &node == machine_.right.get()) return true;
        if (!sprite) return false;
        const std::string& picture = sprite->picture().name();
        return picture.ends_with("back_left.png") || picture.ends_with("back_right.png");
    }

    void widen(Span span) {
        reach_.from = std::min(reach_.from, span.from);
        reach_.to = std::max(reach_.to, span.to);
    }

    const Theme& machine_;
    const SpinLayer& reels_;
    const Span frame_;
    Span reach_{};
    bool overReels_ = false;
};

/// Widens the span by every visible picture, text and button of the node.
void widenByPictures(const Node& node, const Node& machine, Span& reach) {
    if (dynamic_cast<const Sprite*>(&node) || dynamic_cast<const Label*>(&node) ||
        dynamic_cast<const Control*>(&node)) {
        const Rect box = node.worldBox();
        reach.from = std::min(reach.from, machine.toLocal(box.origin()).x);
        reach.to = std::max(reach.to, machine.toLocal({box.right(), box.y}).x);
    }
    for (const Ref<Node>& child : node.children())
        if (child->isVisible() && child->opacity() > 0) widenByPictures(*child, machine, reach);
}

/// The pictures that cover the design area of the machine, across its width and most of its height.
struct StagePictures {
    /// Drawn before the reels: the machine's backdrops.
    List<Ref<Sprite>> backdrops;
    /// Drawn over them, with a window for the reels: its frames.
    List<Ref<Sprite>> frames;
    /// Drawn over a backdrop across its width but not its height: the veils and bands that shade it.
    List<Ref<Sprite>> veils;
};

/// The part of the design area that a picture must cover, in the machine's units, to be one of its stage's: floors
/// drawn a little off the design's middle, or short of its top and bottom, still count.
Rect designCover() {
    constexpr double kSlack = 8, kShortShare = 0.1;
    const double shortBy = kShortShare * quor::resSize.height;
    return {kSlack, quor::winFixY() + shortBy, quor::resSize.width - 2 * kSlack, quor::resSize.height - 2 * shortBy};
}

bool covers(const Theme& theme, const Sprite& sprite, const Rect& design) {
    const Rect box = sprite.worldBox();
    const Vec2 low = theme.toLocal(box.origin()), high = theme.toLocal({box.right(), box.top()});
    return low.x <= design.x && low.y <= design.y && high.x >= design.right() && high.y >= design.top();
}

StagePictures findStagePictures(Theme& theme) {
    const Rect design = designCover();
    const Node& cells = *theme.spinLayer->node;
    const List<Ref<Sprite>>& floors = theme.spinLayer->reelBack;
    StagePictures found;
    bool pastReels = false, pastFloors = false;
    // Hidden ones as well: a machine shows some of its stage only in its features, as its free spins' backdrop.
    theme.walk(
        [&](Node& node) {
            pastReels = pastReels || &node == &cells;
            auto* sprite = dynamic_cast<Sprite*>(&node);
            pastFloors =
                pastFloors || std::ranges::any_of(floors, [&](const Ref<Sprite>& back) { return back == sprite; });
            if (!sprite || sprite->findChild<Node>("marginFill")) return;
            if (covers(theme, *sprite, design)) {
                // One drawn over the reels' backgrounds and beneath their cells must be clear over the window: a
                // bezel.
                if (pastFloors && !pastReels) return;
                (pastReels ? found.frames : found.backdrops).push(Ref<Sprite>(sprite));
            }
        },
        true);
    if (found.backdrops.empty()) return found;
    // Veils are looked for among the hidden pictures as well: a machine may show one of them only later, as its board
    // changes.
    bool pastBackdrop = false;
    theme.walk(
        [&](Node& node) {
            auto* sprite = dynamic_cast<Sprite*>(&node);
            pastBackdrop = pastBackdrop || sprite == found.backdrops.front().get();
            if (!pastBackdrop || !sprite || sprite->findChild<Node>("marginFill") ||
                std::ranges::any_of(found.backdrops, [&](const Ref<Sprite>& other) { return other == sprite; }) ||
                std::ranges::any_of(found.frames, [&](const Ref<Sprite>& other) { return other == sprite; }))
                return;
            const Rect box = sprite->worldBox();
            if (theme.toLocal(box.origin()).x <= design.x && theme.toLocal({box.right(), box.y}).x >= design.right())
                found.veils.push(Ref<Sprite>(sprite));
        },
        true);
    return found;
}

/// Whether a visible picture under the node, outside the subtrees left out, covers the point of the window, with what
/// it carries on into the screen's margins (but for the pictures whose own box alone counts).
bool showsPictureAt(const Node& node, Vec2 point, std::initializer_list<const Node*> leftOut,
                    const List<Ref<Sprite>>& boxOnly = {}) {
    for (const Ref<Node>& child : node.children()) {
        if (!child->isVisible() || child->opacity() == 0 || std::ranges::find(leftOut, child.get()) != leftOut.end())
            continue;
        if (dynamic_cast<const Sprite*>(child.get())) {
            const bool ownBox =
                std::ranges::any_of(boxOnly, [&](const Ref<Sprite>& picture) { return picture == child; });
            if ((ownBox ? child->worldBox() : coveredWithMargins(*child)).contains(point)) return true;
        }
        if (showsPictureAt(*child, point, leftOut, boxOnly)) return true;
    }
    return false;
}

/// Which of the screen's bands above and below the reels the pictures leave bare, as a narrow stage's side pictures do.
/// A frame's rows carried on above and below count as bare: a bezel drawn on a clear screen carries on nothing.
MarginSides bareBands(const Theme& theme, const List<Ref<Sprite>>& frames) {
    if (!theme.left || !theme.right || !theme.spinLayer) return {};
    // Above and below the reels' middle, half-way to the window's edges.
    const SpinLayer& reels = *theme.spinLayer;
    const Vec2 top = reels.toWorld({theme.getWidth() / 2, theme.getHeight()});
    const Vec2 bottom = reels.toWorld({theme.getWidth() / 2, 0});
    const auto bare = [&](Vec2 point) {
        return !showsPictureAt(theme, point, {reels.node.get(), reels.animateNode.get(), theme.padBar.get()}, frames);
    };
    return {.bottom = bare({bottom.x, bottom.y / 2}), .top = bare({top.x, (top.y + quor::winSize().height) / 2})};
}

/// Which of the screen's sides beside the frame no other picture covers, as a screen-wide frame shrunk to fit leaves
/// them. What the side pictures carry on into the margins does not count: the frame's own art goes on over it.
MarginSides bareSides(const Theme& theme, const Sprite& frame) {
    const SpinLayer& reels = *theme.spinLayer;
    const Rect box = frame.worldBox();
    const double width = quor::winSize().width;
    List<Ref<Sprite>> sides;
    for (const Ref<Sprite>& side : {theme.left, theme.right})
        if (side) sides.push(side);
    const auto bare = [&](double x) {
        // Any of a few heights: a side picture may cover one of them and leave the rest black.
        for (const double share : {0.25, 0.5, 0.75})
            if (!showsPictureAt(theme, {x, box.y + share * box.height},
                                {reels.node.get(), reels.animateNode.get(), theme.padBar.get()}, sides))
                return true;
        return false;
    };
    return {.left = box.x > 0 && bare(box.x / 2), .right = box.right() < width && bare((box.right() + width) / 2)};
}

/// The rims of a picture round the reels' window, in the picture's own units: what it shows there is its own scenery,
/// not what it lets through of the reels. Above and below the frame's bezel is left out as well; beside the reels a
/// frame's art runs up to their edge, so that a margin wider than that rim mirrors none of the window in.
MarginRims rimsBeyondReels(const Theme& theme, const Sprite& picture) {
    const Rect box = picture.worldBox();
    if (box.width <= 0 || box.height <= 0 || picture.width() <= 0 || picture.height() <= 0) return {};
    const SpinLayer& reels = *theme.spinLayer;
    const double perUnitX = box.width / picture.width(), perUnit = box.height / picture.height();
    const double bezel = kFrameRim * (reels.toWorld({0, 1}).y - reels.toWorld({}).y);
    const double windowTop = reels.toWorld({0, theme.getHeight()}).y + bezel,
                 windowBottom = reels.toWorld({}).y - bezel;
    const double windowLeft = reels.toWorld({}).x, windowRight = reels.toWorld({theme.getWidth(), 0}).x;
    return {.bottom = std::max(0.0, (windowBottom - box.y) / perUnit),
            .top = std::max(0.0, (box.top() - windowTop) / perUnit),
            .left = std::max(0.0, (windowLeft - box.x) / perUnitX),
            .right = std::max(0.0, (box.right() - windowRight) / perUnitX)};
}

/// Where the bands above and below the reels are bare, a side picture that ends at the reels' edge, beside their
/// frame, goes on across half of them beyond the frame's top and bottom: the stage's scenery shows there, not the
/// reels' backgrounds drawn out past the frame. The frame's rows are those of the reels and their bezel.
MarginRims acrossBareBands(const Theme& theme, const Sprite& side, MarginSides bare, MarginRims rims) {
    if (!bare.bottom && !bare.top) return rims;
    const Rect box = side.worldBox();
    if (box.width <= 0 || box.height <= 0 || side.width() <= 0 || side.height() <= 0) return rims;
    const SpinLayer& reels = *theme.spinLayer;
    const double perUnitX = box.width / side.width(), perUnit = box.height / side.height();
    const double bezel = kFrameRim * (reels.toWorld({0, 1}).y - reels.toWorld({}).y);
    const Vec2 low = reels.toWorld({}), high = reels.toWorld({theme.getWidth(), theme.getHeight()});
    const double middle = (low.x + high.x) / 2;
    // A picture that stops short of the reels, or reaches over them, leaves them as they are.
    const double reach = bezel + 1;
    const bool left = &side == theme.left.get();
    const double edge = left ? box.right() : box.x, reelsEdge = left ? low.x : high.x;
    if (std::abs(edge - reelsEdge) > reach) return rims;
    const double across = std::abs(middle - edge) / perUnitX;
    (left ? rims.acrossRight : rims.acrossLeft) = across;
    // The scenery starts at the frame's outer edge, or where the reels' backgrounds end short of it.
    double floorsBottom = low.y - bezel, floorsTop = high.y + bezel;
    for (const Ref<Sprite>& back : reels.reelBack)
        if (back && back->isVisible()) {
            const Rect floor = back->worldBox();
            floorsBottom = std::max(floorsBottom, std::min(floor.y, low.y));
            floorsTop = std::min(floorsTop, std::max(floor.top(), high.y));
        }
    constexpr double kNowhere = 1e6;
    rims.capBottom = bare.bottom ? (floorsBottom - box.y) / perUnit : -kNowhere;
    rims.capTop = bare.top ? (floorsTop - box.y) / perUnit : kNowhere;
    return rims;
}

/// Whether a backdrop of the whole design area, drawn before the side picture, goes on under its column below it. There
/// the backdrop shows, as a phone shows it under the footer, and carries on below: the side picture's own scenery
/// carried on would meet it in a seam. What the backdrop carries on beside it counts: a machine shrunk to fit shows
/// a side picture that reaches past the design's edge whole, and the backdrop goes on under its outer part that way.
bool backdropBelow(Theme& theme, const Sprite& side) {
    const Rect design = designCover(), box = side.worldBox();
    const double from = std::max(box.x, 0.0), to = std::min(box.right(), quor::winSize().width);
    bool reached = false, found = false;
    theme.walk([&](Node& node) {
        reached = reached || &node == &side;
        const auto* sprite = dynamic_cast<const Sprite*>(&node);
        if (reached || found || !sprite || sprite->opacity() == 0 || !covers(theme, *sprite, design)) return;
        const Rect under = sprite->worldBox(), beside = coveredWithMargins(*sprite);
        found = beside.x <= from && beside.right() >= to && under.y < box.y && under.top() > box.y;
    });
    return found;
}

/// Carries the machine's backdrops, and a narrow stage's scenery or else its reel backgrounds, to the screen's edges.
void fillTabletStage(Theme& theme) {
    // A backdrop drawn for the phone's screen goes on into the room that a shrunk machine leaves.
    const SpinLayer& reels = *theme.spinLayer;
    const StagePictures stage = findStagePictures(theme);
    for (const Ref<Sprite>& backdrop : stage.backdrops)
        fillScreenMargins(*backdrop, MarginFill::MirrorAll, {.left = true, .right = true, .bottom = true, .top = true});
    // A frame is carried on above and below as the side pictures are: mirrored there, it would frame its window
    // again. Beside it only its outer rim shows, mirrored where nothing else covers the screen.
    // What shades the backdrop across its width shades the room beside it too.
    for (const Ref<Sprite>& veil : stage.veils)
        fillScreenMargins(*veil, MarginFill::Stretch, {.left = true, .right = true, .besideShrunk = true});
    const MarginSides bare = bareBands(theme, stage.frames);
    // The side pictures go on above and below with their scenery over the bezel, back and forth: their top row drawn
    // out would streak wherever the scene shows rays or trees up there. A narrow stage's go on over the reels as well,
    // beyond the frame's top and bottom.
    bool acrossReels = false;
    for (const Ref<Sprite>& side : {theme.left, theme.right})
        if (side) {
            const MarginRims rims =
                acrossBareBands(theme, *side, bare, {.top = rimsBeyondReels(theme, *side).top, .topBelow = true});
            acrossReels = acrossReels || rims.acrossLeft > 0 || rims.acrossRight > 0;
            fillScreenMargins(*side, MarginFill::Mirror,
                              {.left = side == theme.left,
                               .right = side == theme.right,
                               .bottom = !backdropBelow(theme, *side),
                               .top = true},
                              rims);
        }
    // Stretched from its edge's row, a frame's art would streak: its rims round the reels are mirrored instead.
    for (const Ref<Sprite>& frame : stage.frames) {
        const MarginSides beside = bareSides(theme, *frame);
        fillScreenMargins(*frame, MarginFill::Mirror,
                          {.left = beside.left, .right = beside.right, .bottom = true, .top = true},
                          rimsBeyondReels(theme, *frame));
    }
    if (!bare.bottom && !bare.top) return;
    // A phone shows the reels' backgrounds from its header to its footer; a taller screen shows them to its edges,
    // unless the stage goes on over them beyond their frame (some stages stand behind the reels).
    const MarginSides drawnOut = acrossReels ? MarginSides{} : bare;
    for (const Ref<Sprite>& back : reels.reelBack)
        if (back) fillScreenMargins(*back, MarginFill::Stretch, drawnOut);
    for (const Ref<Sprite>& line : reels.sepLines)
        if (line) fillScreenMargins(*line, MarginFill::Stretch, drawnOut);
}

}

void Theme::fitToTablet() {
    if (!usePadBar || !spinLayer) return;
    const bool first = !state_->fittedToTablet;
    if (first) {
        // What stands on the machine by now is its own: the side widgets come later, and a panel that the machine
        // adds later it names to the side bar.
        for (const Ref<Node>& child : children())
            if (child.get() != padBar.get()) state_->fittedParts.push(child);
        state_->fittedToTablet = true;
    }
    // In the design's units: the framed reels, the house prize and the machine's own panels beside them.
    const Span frame{toLocal(spinLayer->toWorld({})).x - kFrameRim,
                     toLocal(spinLayer->toWorld({getWidth(), 0})).x + kFrameRim};
    Span reach = PanelSearch(*this, frame).reach(state_->fittedParts);
    if (padBar) {
        for (const Ref<Node>& panel : padBar->keptClear())
            if (panel && panel->isVisible()) widenByPictures(*panel, *this, reach);
        for (const PadBar::Room& room : padBar->keptRoom())
            reach = {std::min(reach.from, room.from), std::max(reach.to, room.to)};
    }
    const double left = std::min(reach.from, housePrizePlace(spec.id).icon.x), right = reach.to;

    // Shrunk about its pivot, its left edge must stay on the screen and its right one clear of the bar. A machine
    // that fits a phone's height fits a tablet's at any of the table's scales.
    const double from = toWorld({left, 0}).x, to = toWorld({right, 0}).x;
    const double pivot = toWorld({anchor().x * width(), 0}).x, bar = padBar ? padBar->width() : 0;
    const double room = quor::winSize().width - bar - kTabletMargin;
    double shrink = 1;
    if (from < pivot) shrink = std::min(shrink, (pivot - kTabletMargin) / (pivot - from));
    if (to > pivot) shrink = std::min(shrink, (room - pivot) / (to - pivot));
    if (shrink < 1) {
        setScale(scaleX() * shrink, scaleY() * shrink);
        if (padBar) padBar->keepNaturalSize();
    }
    // Again after a later panel: the stage pictures that came with it go on to the screen's edges too, and the rest
    // have theirs already.
    fillTabletStage(*this);
    if (first && padBar) padBar->refitsOnKeepClear();
}

void fillTabletScreen(const Theme& theme, Node& screen) {
    if (!theme.usePadBar) return;
    const Rect design = designCover();
    // Hidden ones as well: a board's timeline may show its backdrop only as it opens.
    List<Ref<Sprite>> backdrops;
    screen.walk(
        [&](Node& node) {
            auto* sprite = dynamic_cast<Sprite*>(&node);
            if (sprite && !sprite->findChild<Node>("marginFill") && covers(theme, *sprite, design))
                backdrops.push(Ref<Sprite>(sprite));
        },
        true);
    for (const Ref<Sprite>& backdrop : backdrops)
        fillScreenMargins(*backdrop, MarginFill::MirrorAll, {.left = true, .right = true, .bottom = true, .top = true});
}

bool Theme::sidesStand() const {
    return state_->sidesStand;
}

void Theme::whenSidesStand(Callback<> placed) {
    if (state_->sidesStand) return placed();
    state_->awaitingSides.push_back(std::move(placed));
}

void Theme::letSidesStand() {
    if (std::exchange(state_->sidesStand, true)) return;
    for (const Callback<>& placed : std::exchange(state_->awaitingSides, {}))
        placed();
}

void Theme::moveIconToPadBar(NodeArg icon, PadBarItem slot) {
    if (padBar) return padBar->take(icon, slot);
    hidePadBarOnSpin = false;
    if (usePadBar) icon->setVisible(false);
}

void Theme::initCellSize() {
    setGrid(kDefaultGrid);
    setGrid(spec.grid);
}

void Theme::setGrid(const Grid& grid) {
    col = orDefault(grid.col, col);
    row = orDefault(grid.row, row);
    cellw = orDefault(grid.cellw, cellw);
    cellh = orDefault(grid.cellh, cellh);
}

void Theme::fitEffectsToCells() {
    speedUpScaleX = notifyScaleX = winCellScaleX = cellw / kEffectCellWidth;
    speedUpScaleY = notifyScaleY = winCellScaleY = cellh / (row == 4 ? kEffectCellHeightOfFourRows : kEffectCellHeight);
}

void Theme::initLayout() {
    shakyNode = add<ShakyNode>();
    addSidePictures(*shakyNode);

    LoginControl::getInstance().checkLoadStarFiles();
    star = addChild(Star::make(*this), kSideWidgetZ);
    star->setPosition(52, quor::winSize().height - 95);
    moveIconToPadBar(star, PadBarItem::Star);
    if (BlastController::getInstance().isBlastAvailable()) star->setVisible(false);
    EventControl::getInstance().isAfterLogin = true;

    freeSpinNode = create<Sprite>("theme/freespin_back.png");
    freeSpinNode->place({.position = {400, 55}, .name = "freeSpinCounter"});
    freeSpinLabel = FONTS::addLabel(freeSpinNode, {.position = {175, 16}, .name = "count"}, 12);
    showSaleIcon();
}

void Theme::addSidePictures(Node& parent, Vec2 origin, int z, std::optional<Vec2> frameOffset) {
    const Vec2 offset = frameOffset.value_or(spec.frameOffset);
    const double bottom = quor::winSize().height - kFrameDrop - offset.y - quor::winFixY();
    const Vec2 leftCorner{-offset.x, bottom};
    const Vec2 rightCorner{quor::resSize.width + offset.x, bottom};
    left = parent.add<Sprite>({.anchor = anchors::bottomLeft, .position = leftCorner - origin, .z = z},
                              getPic("back_left.png"));
    right = parent.add<Sprite>({.anchor = anchors::bottomRight, .position = rightCorner - origin, .z = z},
                               getPic("back_right.png"));
    // Their outer edges sit just past the design area, so a wider window would show black beyond them, and a taller
    // one the reels' spare cells below and above them.
    fillScreenMargins(*left, MarginFill::Mirror, {.left = true, .bottom = true, .top = true}, {.topBelow = true});
    fillScreenMargins(*right, MarginFill::Mirror, {.right = true, .bottom = true, .top = true}, {.topBelow = true});
}

void Theme::showSaleIcon() {
    if (const auto icon = SaleControl::getInstance().getSaleIcon()) {
        icon->setPosition(-36, -43);
        moveIconToPadBar(icon, PadBarItem::HappyHourIcon);
    } else if (padBar) {
        padBar->giveUp(PadBarItem::HappyHourIcon);
    }
}

void Theme::initLines() {
    setLines(spec.lines, spec.lineTable);
}

void Theme::setLines(int lineCount, const PayLines& table) {
    maxLine = lineCount;
    lines = table.empty() ? sharedLines(row) : table;
    if (lines.size() > lineCount) lines.resize(lineCount);
}

void Theme::initPayTable() {
    payTable = spec.payTable.empty() ? defaultPayTable() : spec.payTable;
}

void Theme::initPics() {
    keys.clear();
    for (int number : range(0, count - 1))
        keys.push(number);
    for (Symbol key : spec.specialKeys.empty() ? SymbolList{"w", "s", "b"} : spec.specialKeys)
        if (key != "d") keys.push(key);
    for (Symbol key : keys)
        pics[key] = getPic(fmt::format("i_{}.png", key.text()));
}

Owned<ThemeControl> Theme::createControl() {
    return nullptr;
}

void Theme::setControl(ThemeControl& control) {
    ctl = control;
    shakyNode->add<SpinLayer>({.position = boardPosition(), .z = -1}, *this);
    state_->tellFeatures(&ThemeFeature::onSetControl);
}

Vec2 Theme::boardPosition() const {
    return boardPos.value_or(
        Vec2{(quor::resSize.width - getWidth()) / 2, (quor::winSize().height - getHeight()) / 2 + kBoardLift});
}

std::string Theme::getPic(std::string_view name) const {
    return fmt::format("theme_resource/theme{}/{}", artId(), name);
}

PaytablePages Theme::getPaytablePage() const {
    return {spec.paytablePages, fmt::format("theme_resource/theme{}/paytable/", artId())};
}

Vec2 Theme::getCellPos(double cellRow, double cellCol) const {
    return {getColWidth() * (cellCol - 0.5), getColHeight() * (cellRow - 0.5)};
}

Vec2 Theme::getCellScenePos(CellPos pos) const {
    return spinLayer->position() + getCellPos(pos);
}

bool Theme::isInWindow(CellPos pos) const {
    return pos.col >= 1 && pos.col <= col && pos.row >= 1 && pos.row <= row;
}

bool Theme::inFreeSpins() const {
    return ctl && ctl->freewin;
}

Ref<ReelCell> Theme::retCell(CellPos pos) const {
    return spinLayer->spins[pos.col]->getRetCell(pos.row);
}

Symbol Theme::retSymbol(CellPos pos) const {
    return Symbol::fromValue(ctl->rets["item_list"][pos.col][pos.row]);
}

SymbolList Theme::retColumn(int reel) const {
    return toSymbols(ctl->rets["item_list"][reel]);
}

Cells Theme::winningCells() const {
    Cells cells = toCells(ctl->rets["win_pos_list"]);
    cells.removeIf([this](CellPos pos) { return !isInWindow(pos); });
    return cells;
}

int Theme::scattersBefore(int reel) const {
    return ctl->specials.s.cellsBefore(reel);
}

Node& Theme::animateNode() const {
    return *spinLayer->animateNode;
}

void Theme::adjustTheme(Value& reply) {
    state_->tellFeatures(&ThemeFeature::adjustTheme, reply);
}

bool Theme::allowSpinButton() const {
    return std::ranges::all_of(state_->features,
                               [](const ThemeFeature* feature) { return feature->allowsSpinButton(); });
}

void Theme::modifyThemeReels(Value& reels) {
    state_->tellFeatures(&ThemeFeature::modifyThemeReels, reels);
}

void Theme::adjustFreeReels() {
    state_->tellFeatures(&ThemeFeature::adjustFreeReels);
}

void Theme::dealAboutBetChange() {
    state_->tellFeatures(&ThemeFeature::dealAboutBetChange);
}

void Theme::sendFsCmdReq(const Value& payload) {
    quor::potp().send(THEME_FS_CMD, payload);
}

void Theme::sendJpCmdReq(const Value& payload) {
    quor::potp().send(THEME_JP_CMD, payload);
}

void Theme::sendBibeiCmdReq(const Value& payload) {
    quor::potp().send(THEME_BIBEI_CMD, payload);
}

}
