#include "UI/common/ScreenMargins.h"

#include "Utils/Stage.h"
#include "engine/Canvas.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace casino {
namespace {

/// Drawn by its parent sprite, from the parent's picture, so that it follows its picture, size and visibility.
class MarginFiller final : public Node {
public:
    MarginFiller(MarginFill fill, MarginSides sides, double reach, double tallReach)
        : fill_(fill), sides_(sides), reach_(reach), tallReach_(tallReach) {}

protected:
    void draw(Canvas& canvas, const Pen& pen) const override {
        const auto* sprite = dynamic_cast<const Sprite*>(parent().get());
        if (!sprite || !sprite->picture() || sprite->width() <= 0) return;
        const double across = std::hypot(pen.transform.a, pen.transform.b);
        if (across <= 0) return;
        if (sides_.left || sides_.right) {
            const Edges edges{sprite->picture(), sprite->width(), sprite->height(), reach_ / across};
            if (sides_.left) drawLeft(canvas, pen, edges);
            if (sides_.right) drawRight(canvas, pen, edges);
        }
        const double upright = std::hypot(pen.transform.c, pen.transform.d);
        if (upright <= 0 || (!sides_.bottom && !sides_.top)) return;
        const Edges edges{sprite->picture(), sprite->width(), sprite->height(), tallReach_ / upright};
        if (sides_.bottom) drawBottom(canvas, pen, edges);
        if (sides_.top) drawTop(canvas, pen, edges);
    }

private:
    struct Edges {
        const Picture& picture;
        double width;
        double height;
        double reach;
    };

    /// Stretched bars take a column this far in, clear of any soft edge.
    static constexpr double kColumn = 1;

    void drawLeft(Canvas& canvas, const Pen& pen, const Edges& edges) const {
        const double w = edges.width;
        if (fill_ == MarginFill::Stretch)
            return canvas.drawPicture(pen, edges.picture, {-edges.reach, 0, edges.reach, edges.height},
                                      {kColumn / w, 0, kColumn / w, 1});
        const double reach = std::min(edges.reach, w);
        Pen mirrored = pen;
        mirrored.transform = pen.transform * Transform::of({0, 0}, 0, -1, 1);
        canvas.drawPicture(mirrored, edges.picture, {0, 0, reach, edges.height}, {0, 0, reach / w, 1});
    }

    void drawRight(Canvas& canvas, const Pen& pen, const Edges& edges) const {
        const double w = edges.width;
        if (fill_ == MarginFill::Stretch)
            return canvas.drawPicture(pen, edges.picture, {w, 0, edges.reach, edges.height},
                                      {(w - 2 * kColumn) / w, 0, kColumn / w, 1});
        const double reach = std::min(edges.reach, w);
        Pen mirrored = pen;
        mirrored.transform = pen.transform * Transform::of({2 * w, 0}, 0, -1, 1);
        canvas.drawPicture(mirrored, edges.picture, {w - reach, 0, reach, edges.height},
                           {(w - reach) / w, 0, reach / w, 1});
    }

    void drawBottom(Canvas& canvas, const Pen& pen, const Edges& edges) const {
        const double h = edges.height;
        canvas.drawPicture(pen, edges.picture, {0, -edges.reach, edges.width, edges.reach},
                           {0, (h - 2 * kColumn) / h, 1, kColumn / h});
    }

    void drawTop(Canvas& canvas, const Pen& pen, const Edges& edges) const {
        const double h = edges.height;
        canvas.drawPicture(pen, edges.picture, {0, h, edges.width, edges.reach}, {0, kColumn / h, 1, kColumn / h});
    }

    MarginFill fill_;
    MarginSides sides_;
    double reach_;
    double tallReach_;
};

}

void fillScreenMargins(Sprite& picture, MarginFill fill, MarginSides sides) {
    const double tallMargin = quor::winFixY();
    if (tallMargin <= 0) sides.bottom = sides.top = false;
    // A machine shrunk to fit a taller screen leaves room beside it as well, and more of the height.
    const bool tall = sides.bottom || sides.top;
    const double margin = tall ? std::max(quor::winFixX(), tallMargin) : quor::winFixX();
    if (margin <= 0) sides.left = sides.right = false;
    if (!sides.left && !sides.right && !tall) return;
    picture.add<MarginFiller>({.z = -1, .name = "marginFill"}, fill, sides, margin, 2 * tallMargin);
}

}
