#include "UI/common/ScreenMargins.h"

#include "Utils/Stage.h"
#include "engine/Canvas.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace casino {
namespace {

/// Drawn by its parent sprite, from the parent's picture, so that it follows its picture, size and visibility.
class MarginFiller final : public Node {
public:
    MarginFiller(MarginFill fill, MarginSides sides, double reach, double tallReach, MarginRims rims = {})
        : fill_(fill), sides_(sides), reach_(reach), tallReach_(tallReach), rims_(rims) {}

    /// The picture's box in the window, widened to what the blocks beside it cover.
    Rect covered(Rect box) const {
        const Size window = quor::winSize();
        const bool mirrorX = fill_ != MarginFill::Stretch, mirrorY = fill_ == MarginFill::MirrorAll;
        // A mirrored block shows at most the picture once more; a stretched one, or a rim shown back and forth, goes
        // to the window's edge.
        const auto before = [](double edge, double size, bool mirror) {
            return mirror ? std::min(edge, std::max(0.0, edge - size)) : std::min(edge, 0.0);
        };
        const auto after = [](double edge, double size, double end, bool mirror) {
            return mirror ? std::max(edge, std::min(end, edge + size)) : std::max(edge, end);
        };
        const double left = sides_.left ? before(box.x, box.width, mirrorX && sideRim(Side::Before) <= 0) : box.x;
        const double right = sides_.right
                                 ? after(box.right(), box.width, window.width, mirrorX && sideRim(Side::After) <= 0)
                                 : box.right();
        const double bottom = sides_.bottom ? before(box.y, box.height, mirrorY) : box.y;
        const double top = sides_.top ? after(box.top(), box.height, window.height, mirrorY) : box.top();
        return {left, bottom, right - left, top - bottom};
    }

protected:
    void draw(Canvas& canvas, const Pen& pen) const override {
        const auto* sprite = dynamic_cast<const Sprite*>(parent().get());
        if (!sprite || !sprite->picture() || sprite->width() <= 0 || sprite->height() <= 0) return;
        const double across = std::hypot(pen.transform.a, pen.transform.b);
        const double upright = std::hypot(pen.transform.c, pen.transform.d);
        if (across <= 0 || upright <= 0) return;
        const Edges edges{sprite->picture(), sprite->width(), sprite->height(), reaches(pen, across, upright)};
        const std::initializer_list<std::pair<Side, bool>> wide{{Side::Before, sides_.left},
                                                                {Side::After, sides_.right}};
        const std::initializer_list<std::pair<Side, bool>> tall{{Side::Before, sides_.bottom},
                                                                {Side::After, sides_.top}};
        for (const auto& [side, on] : wide)
            if (on) drawBlock(canvas, pen, edges, side, Side::Within);
        for (const auto& [side, on] : tall)
            if (on) drawBlock(canvas, pen, edges, Side::Within, side);
        // The corners, where both edges beside them are carried out.
        for (const auto& [x, onX] : wide)
            for (const auto& [y, onY] : tall)
                if (onX && onY) drawBlock(canvas, pen, edges, x, y);
        drawAcrossReels(canvas, pen, edges);
    }

private:
    /// How far each filled side goes, in the picture's units.
    struct Reach {
        double left = 0, right = 0, bottom = 0, top = 0;
    };

    struct Edges {
        const Picture& picture;
        double width;
        double height;
        Reach reach;
    };

    /// Along one axis: before the picture (left or below), within it, or after it (right or above).
    enum class Side { Before, Within, After };

    /// One axis of a drawn block: where it lies in the picture's space, the part of the picture that it shows (as
    /// a share of the picture, from its start), and whether it is mirrored about `mirrorAt`.
    struct Span {
        double at, length, from, share;
        bool mirrored = false;
        double mirrorAt = 0;

        Span movedTo(double place) const {
            Span moved = *this;
            moved.at = place;
            return moved;
        }
    };

    /// Stretched bars take a column this far in, clear of any soft edge.
    static constexpr double kColumn = 1;

    /// The margin's own width, or up to the window's edge where a machine shrunk to fit leaves more.
    Reach reaches(const Pen& pen, double across, double upright) const {
        const double w = parent()->width(), h = parent()->height();
        Reach reach{reach_ / across, reach_ / across, tallReach_ / upright, tallReach_ / upright};
        const std::optional<Transform> back = pen.transform.inverse();
        if (!back) return reach;
        const Size window = quor::winSize();
        const Rect screen = back->apply(Rect{0, 0, window.width, window.height});
        reach.left = std::max(reach.left, -screen.x);
        reach.right = std::max(reach.right, screen.right() - w);
        reach.bottom = std::max(reach.bottom, -screen.y);
        reach.top = std::max(reach.top, screen.top() - h);
        return reach;
    }

    /// Along an axis of the given size: the picture itself, a stretched line next to its edge, or its mirror image.
    static Span spanOf(Side side, double size, double reach, bool mirror) {
        const double k = kColumn;
        if (side == Side::Within) return {0, size, 0, 1};
        if (!mirror)
            return side == Side::Before ? Span{-reach, reach, k / size, k / size}
                                        : Span{size, reach, (size - 2 * k) / size, k / size};
        const double shown = std::min(reach, size);
        return side == Side::Before ? Span{0, shown, 0, shown / size, true, 0}
                                    : Span{size - shown, shown, (size - shown) / size, shown / size, true, 2 * size};
    }

    /// Along the upright axis, a band beside the picture drawn from its rim: the rim mirrored, then as it is, and so
    /// on, each tile meeting the one before at the same row.
    static std::vector<Span> rimTiles(Side side, double size, double reach, double rim) {
        std::vector<Span> tiles;
        rim = std::min(rim, size);
        for (int k = 0; k * rim < reach; ++k) {
            const double length = std::min(rim, reach - k * rim), offset = k * rim;
            const bool mirrored = k % 2 == 0;
            if (side == Side::After)
                tiles.push_back(mirrored ? Span{size - length, length, (size - length) / size, length / size, true,
                                                2 * size + offset}
                                         : Span{size + offset, length, (size - rim) / size, length / size});
            else
                tiles.push_back(mirrored ? Span{0, length, 0, length / size, true, -offset}
                                         : Span{-offset - length, length, (rim - length) / size, length / size});
        }
        return tiles;
    }

    /// Below the picture, a band drawn from its top rim: the rim as it is, its top row meeting the picture's bottom,
    /// then mirrored, and so on, each tile meeting the one before at the same row.
    static std::vector<Span> topRimBelow(double size, double reach, double rim) {
        std::vector<Span> tiles;
        rim = std::min(rim, size);
        for (int k = 0; k * rim < reach; ++k) {
            const double length = std::min(rim, reach - k * rim), offset = k * rim;
            tiles.push_back(
                k % 2 == 0 ? Span{-offset - length, length, (size - length) / size, length / size}
                           : Span{size - rim, length, (size - rim) / size, length / size, true, size - rim - offset});
        }
        return tiles;
    }

    /// The rim beside the picture on that side; one narrower than a column would take a tile for each of them.
    double sideRim(Side x) const {
        const double rim = x == Side::Before ? rims_.left : x == Side::After ? rims_.right : 0;
        return rim >= kColumn ? rim : 0;
    }

    /// Along the axis across: the picture, its edge mirrored or stretched, or its rim shown back and forth.
    std::vector<Span> acrossTiles(const Edges& edges, Side x) const {
        const bool mirrorX = fill_ != MarginFill::Stretch;
        const double reach = x == Side::Before ? edges.reach.left : edges.reach.right;
        const double rim = sideRim(x);
        if (mirrorX && rim > 0) return rimTiles(x, edges.width, reach, rim);
        return {spanOf(x, edges.width, reach, mirrorX)};
    }

    /// Along the upright axis: the picture, or the band below or above it.
    std::vector<Span> upTiles(const Edges& edges, Side y) const {
        const bool mirrorY = fill_ == MarginFill::MirrorAll;
        const double reach = y == Side::Before ? edges.reach.bottom : edges.reach.top;
        const double rim = y == Side::Before ? rims_.bottom : y == Side::After ? rims_.top : 0;
        const bool topBelow = !mirrorY && rim <= 0 && y == Side::Before && rims_.topBelow;
        if (topBelow && rims_.top > 0) return topRimBelow(edges.height, reach, rims_.top);
        if (topBelow) return {spanOf(Side::After, edges.height, reach, false).movedTo(-reach)};
        if (mirrorY || rim <= 0) return {spanOf(y, edges.height, reach, mirrorY)};
        return rimTiles(y, edges.height, reach, rim);
    }

    void drawBlock(Canvas& canvas, const Pen& pen, const Edges& edges, Side x, Side y) const {
        const std::vector<Span> ups = upTiles(edges, y);
        for (const Span& across : acrossTiles(edges, x))
            for (const Span& up : ups)
                drawSpans(canvas, pen, edges, across, up);
    }

    /// Across the reels beside the picture's inner edge, the picture and its bands above and below mirrored there and
    /// shown back and forth, clipped to what lies beyond the frame's rows: the stage's scenery over the reels' columns.
    void drawAcrossReels(Canvas& canvas, const Pen& pen, const Edges& edges) const {
        const bool after = rims_.acrossRight > 0;
        const double reach = after ? rims_.acrossRight : rims_.acrossLeft;
        if (reach <= 0) return;
        const std::vector<Span> tiles = rimTiles(after ? Side::After : Side::Before, edges.width, reach, edges.width);
        const double from = after ? edges.width : -reach;
        const double bottom = -edges.reach.bottom, top = edges.height + edges.reach.top;
        const Rect bands[] = {{from, bottom, reach, rims_.capBottom - bottom},
                              {from, rims_.capTop, reach, top - rims_.capTop}};
        for (const Rect& band : bands) {
            if (band.height <= 0) continue;
            canvas.pushClip(pen, band);
            for (const auto& [y, on] :
                 {std::pair{Side::Within, true}, {Side::Before, sides_.bottom}, {Side::After, sides_.top}})
                if (on)
                    for (const Span& up : upTiles(edges, y))
                        for (const Span& across : tiles)
                            drawSpans(canvas, pen, edges, across, up);
            canvas.popClip();
        }
    }

    void drawSpans(Canvas& canvas, const Pen& pen, const Edges& edges, const Span& across, const Span& up) const {
        Pen drawn = pen;
        if (across.mirrored || up.mirrored)
            drawn.transform = pen.transform * Transform::of({across.mirrorAt, up.mirrorAt}, 0, across.mirrored ? -1 : 1,
                                                            up.mirrored ? -1 : 1);
        canvas.drawPicture(drawn, edges.picture, {across.at, up.at, across.length, up.length},
                           {across.from, up.from, across.share, up.share});
    }

    MarginFill fill_;
    MarginSides sides_;
    double reach_;
    double tallReach_;
    MarginRims rims_;
};

}

void fillScreenMargins(Sprite& picture, MarginFill fill, MarginSides sides) {
    fillScreenMargins(picture, fill, sides, {});
}

void fillScreenMargins(Sprite& picture, MarginFill fill, MarginSides sides, MarginRims rims) {
    picture.removeChildByName("marginFill");
    const double tallMargin = quor::winFixY();
    if (tallMargin <= 0) sides.bottom = sides.top = false;
    // A machine shrunk to fit a taller screen leaves room beside it as well, and more of the height.
    const bool tall = sides.bottom || sides.top;
    const double margin = tall || sides.besideShrunk ? std::max(quor::winFixX(), tallMargin) : quor::winFixX();
    if (margin <= 0) sides.left = sides.right = false;
    if (!sides.left && !sides.right && !tall) return;
    picture.add<MarginFiller>({.z = -1, .name = "marginFill"}, fill, sides, margin, 2 * tallMargin, rims);
}

Rect coveredWithMargins(const Node& picture) {
    const Ref<MarginFiller> filler = picture.findChild<MarginFiller>("marginFill");
    return filler ? filler->covered(picture.worldBox()) : picture.worldBox();
}

}
