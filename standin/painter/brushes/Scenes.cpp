/*
 * Paints a named backdrop into a box of a canvas. drawScene finds the name in kKinds, clips to the
 * box and runs three steps on a Landscape: the shared sky, the method for that name, then the
 * vignette. Layers go on back to front, so the order of calls decides what hides what. Positions
 * are mostly shares of the box, while sizes are mostly multiples of a unit taken from its height.
 * All scatter comes from one Dice seeded with the name, so equal arguments repeat the same
 * picture, and one extra draw shifts everything scattered after it.
 */
#include "painter/brushes/Ornaments.h"
#include "painter/draw/Dice.h"

#include <cmath>

namespace standin::paint {
namespace {

/// Paints a landscape from the sky forwards. Nearer layers are darker, which gives it depth.
class Landscape {
public:
    // A box 900 high gives a unit of 2. The seed is used up while the dice are built, so the view
    // need not outlive this call.
    Landscape(Canvas& canvas, Box box, Ink main, Ink accent, std::string_view seed)
        : canvas_(canvas), box_(box), main_(main), haze_(main.lighter(0.3).mixed(accent.lighter(0.2), 0.62)),
          unit_(box.h / 450), dice_(seed) {}

    void sky() {
        canvas_.rect(box_).fill({{0, main_.darker(0.62)}, {0.35, main_.darker(0.1)}, {0.68, haze_}, {1, main_}});
        canvas_.light(Box::around(box_.at(0.5, 0.6), Extent{box_.w * 1.1, box_.h * 0.9}),
                      haze_.lighter(0.5).alpha(0.6));
    }

    // Fills the whole box again, so the sky shows only where these inks let it through.
    void hall() {
        canvas_.rect(box_).fillRadial({{0, main_.lighter(0.3)}, {0.45, main_.darker(0.2)}, {1, main_.darker(0.7)}},
                                      box_.scaled(1.45));
        drawRays(canvas_, Box::around(box_.at(0.5, 0.5), box_.size().most() * 1.5), main_.lighter(0.6).alpha(0.25), 32);
        canvas_.rect(box_.band(0.78, 1))
            .fill({{0, main_.darker(0.6).alpha(0)}, {0.25, main_.darker(0.55).alpha(0.8)}, {1, main_.darker(0.8)}});
        canvas_.light(box_.band(0.76, 1.02), haze_.alpha(0.45));
        bokeh(46);
    }

    void hills() {
        stars(40);
        moon();
        // The levels are 0.56, 0.66, 0.76 and 0.86. The farthest must come first, because a ridge
        // is filled down to the bottom of the box.
        for (int layer = 0; layer < 4; ++layer)
            ridge(0.56 + layer * 0.1, 0.05, 1.4 + layer * 0.4, (layer + 1) / 4.0);
        bokeh(14);
    }

    void peaks() {
        stars(70);
        moon();
        for (int layer = 0; layer < 3; ++layer) {
            // Starting at or left of the edge keeps the range from opening with a gap there.
            for (double x = dice_.between(-0.1, 0); x < 1.1; x += dice_.between(0.1, 0.2))
                mountain(x, 0.74 + layer * 0.12, dice_.between(0.26, 0.44), (layer + 1) / 3.6);
            // Hides the feet of the mountains just painted: the first ridge dips to 0.727 at the
            // lowest, above their feet at 0.74.
            ridge(0.7 + layer * 0.11, 0.02, 3, (layer + 1) / 3.0);
        }
    }

    void sea() {
        canvas_.rect(box_).fill({{0, main_.lighter(0.45)}, {0.4, main_}, {1, main_.darker(0.7)}});
        drawRays(canvas_, Box::around(box_.at(0.5, -0.3), box_.size().most() * 1.7), ink::white.alpha(0.3), 44);
        for (int layer = 0; layer < 3; ++layer)
            ridge(0.76 + layer * 0.07, 0.04, 3, 0.6 + layer * 0.2);
        for (int i = 0; i < 60; ++i) {
            const Point at = anywhere();
            canvas_.circle(at, unit_ * dice_.between(2, 10))
                .fill(ink::white.alpha(0.08))
                .stroke(ink::white.alpha(0.32), unit_);
        }
    }

    void city() {
        stars(60);
        for (int layer = 0; layer < 3; ++layer)
            for (double x = box_.x - 10; x < box_.right();) {
                // Width is drawn before top, then come the tower's windows and last the gap.
                // Changing that order changes the skyline.
                const double width = unit_ * dice_.between(30, 60),
                             top = box_.at(0, dice_.between(0.25, 0.55) + layer * 0.14).y;
                tower({x, top, width, box_.bottom() - top}, (layer + 1.2) / 3.2);
                x += width + unit_ * dice_.between(0, 10);
            }
        bokeh(16);
    }

    void space() {
        canvas_.rect(box_).fill({{0, main_.darker(0.8)}, {1, main_.darker(0.45)}});
        for (int i = 0; i < 14; ++i) {
            const Point at = anywhere();
            canvas_.light(Box::around(at, unit_ * dice_.between(200, 460)),
                          (i % 3 ? main_.lighter(0.2) : haze_).alpha(0.36));
        }
        // Stars may fall over the full height here, as there is no ground to keep clear of.
        stars(220, 1);
        moon();
    }

    void desert() {
        moon();
        for (const double x : {0.04, 0.3, 0.72, 0.95})
            mountain(x, 0.76, dice_.between(0.26, 0.36), 0.35);
        for (int layer = 0; layer < 3; ++layer)
            ridge(0.7 + layer * 0.09, 0.03, 1.3, 0.35 + layer * 0.25);
    }

    void forest() {
        drawRays(canvas_, Box::around(box_.at(0.3, -0.1), box_.size().most() * 1.6), haze_.lighter(0.5).alpha(0.25),
                 36);
        for (int layer = 0; layer < 3; ++layer) {
            // The step is a share of the width, and the last factor is 1 for a box of 800 by 450.
            // At 1600 by 450 it is 0.5, so the trees stand equally far apart and there are about
            // twice as many.
            for (double x = dice_.between(-0.03, 0); x < 1.05;
                 x += dice_.between(0.04, 0.08) * (1 + layer * 0.5) * unit_ * 800 / box_.w)
                fir(box_.at(x, 0.72 + layer * 0.12), unit_ * dice_.between(130, 210) * (1 + layer * 0.25),
                    (layer + 1) / 3.2);
            ridge(0.72 + layer * 0.12, 0.015, 3, (layer + 1) / 3.2);
        }
        bokeh(24);
    }

    void temple() {
        stars(30);
        ridge(0.68, 0.04, 2, 0.3);
        canvas_.rect(box_.band(0.8, 1)).fill({{0, depth(0.45)}, {1, depth(1)}});
        // Runs from the inner pair to the outer one, so nearer pillars are painted later. At 0.3
        // the nearness is 0.4, at 0.045 it is 0.91.
        for (const double x : {0.3, 0.7, 0.16, 0.84, 0.045, 0.955})
            pillar(x, std::abs(x - 0.5) * 2);
        canvas_.rect(box_.band(0, 0.1)).fill({{0, depth(1)}, {1, depth(0.6)}});
        bokeh(16);
    }

    void vignette() {
        const Ink dark = main_.darker(0.88);
        canvas_.rect(box_).fillRadial({{0.55, dark.alpha(0)}, {1, dark.alpha(0.6)}}, box_.scaled(1.5));
    }

private:
    // Colours a layer by its nearness, from 0 for far to 1 for near. The mixing share reaches its
    // cap at 0.65, and beyond that only the darkening still tells layers apart.
    Ink depth(double nearness) const {
        return haze_.mixed(main_, std::min(1.0, 0.35 + nearness)).darker(nearness * 0.74);
    }

    // Takes the two draws in separate statements, because C++ leaves the order of evaluating
    // arguments open and the coordinates could otherwise swap their draws between compilers.
    Point anywhere(double lowest = 1) {
        const double across = dice_.unit();
        return box_.at(across, dice_.between(0, lowest));
    }

    // One star in twelve is a twinkle, starting with the first, so a count of 40 gives 4. By
    // default they keep to the upper half.
    void stars(int count, double lowest = 0.5) {
        for (int i = 0; i < count; ++i) {
            const Point at = anywhere(lowest);
            if (i % 12 == 0)
                drawTwinkle(canvas_, at, unit_ * dice_.between(4, 9));
            else
                canvas_.circle(at, unit_ * dice_.between(0.5, 1.5)).fill(ink::white.alpha(0.7));
        }
    }

    void moon() {
        const Point at = box_.at(0.915, 0.27);
        canvas_.light(Box::around(at, unit_ * 240), haze_.lighter(0.5).alpha(0.7));
        canvas_.circle(at, unit_ * 32).fill({{0, haze_.lighter(0.95)}, {1, haze_.lighter(0.5)}});
    }

    void bokeh(int count) {
        // Must stay a named variable: additive blending lasts until it goes out of scope at the
        // end of the method.
        const auto glowing = canvas_.blend(CAIRO_OPERATOR_ADD);
        for (int i = 0; i < count; ++i) {
            const Point at = anywhere();
            const Box spot = Box::around(at, unit_ * dice_.between(8, 46));
            const Ink ink = haze_.alpha(dice_.between(0.06, 0.24));
            canvas_.oval(spot).fillRadial({{0.7, ink}, {1, ink.alpha(0)}}, spot);
            if (i % 4 == 0) drawTwinkle(canvas_, anywhere(), spot.w * 0.2, haze_.lighter(0.5));
        }
    }

    // Sums two sine waves, so the line strays from level by less than 1.35 times height. The
    // outline starts with the two bottom corners and then runs left to right, which lets closing
    // the polygon complete the ground. The random offset also enters the second wave, so it alters
    // the form of the line and not just its place.
    void ridge(double level, double height, double waves, double nearness) {
        const double offset = dice_.unit() * kTurn;
        std::vector<Point> outline{box_.at(1, 1), box_.at(0, 1)};
        for (int i = 0; i <= 80; ++i) {
            const double angle = i / 80.0 * waves * kTurn + offset;
            outline.push_back(
                box_.at(i / 80.0, level + height * (std::sin(angle) + 0.35 * std::sin(angle * 2.3 + offset))));
        }
        canvas_.polygon(outline).fill({{0, depth(nearness).lighter(0.1)}, {0.6, depth(nearness).darker(0.2)}});
    }

    // The half width comes from the box's height, not its width, so slopes stay equally steep in
    // wide and narrow boxes. With a height of 0.3 in a box 450 high, the peak rises 135 and
    // reaches 128 to either side.
    void mountain(double x, double foot, double height, double nearness) {
        const Point base = box_.at(x, foot), top = box_.at(x, foot - height), half{box_.h * height * 0.95, 0};
        canvas_.polygon({base - half, top, base + half})
            .fill({{0, depth(nearness).lighter(0.55)}, {0.4, depth(nearness)}, {1, depth(nearness * 0.8)}});
        // Shades the left flank and a little past the middle, the side turned away from the moon.
        canvas_.polygon({top, base - half, base + half * 0.25}).fill(main_.darker(0.7).alpha(0.3));
    }

    void tower(Box walls, double nearness) {
        canvas_.rect(walls).fill({{0, depth(nearness)}, {1, depth(nearness).darker(0.3)}});
        // Each cell of the grid costs one draw whether it is lit or not. Stopping 7 units short of
        // the right wall leaves at least 3.5 beyond a window 3.5 wide.
        for (double y = walls.y + 7 * unit_; y < walls.bottom(); y += 11 * unit_)
            for (double x = walls.x + 5 * unit_; x < walls.right() - 7 * unit_; x += 8 * unit_)
                if (dice_.unit() < 0.4)
                    canvas_.rect({x, y, 3.5 * unit_, 5 * unit_}).fill(haze_.lighter(0.6).alpha(nearness * 0.8));
    }

    // Stacks five overlapping triangles from the ground up. The last starts at 0.68 of the height
    // and is 0.32 tall, so the tip lands exactly on the full height.
    void fir(Point foot, double height, double nearness) {
        for (int tier = 0; tier < 5; ++tier) {
            const Point base = foot - Point{0, height * tier * 0.17}, half{height * (0.24 - tier * 0.04), 0};
            canvas_.polygon({base - half, base - Point{0, height * 0.32}, base + half}).fill(depth(nearness));
        }
    }

    void pillar(double x, double nearness) {
        const double width = box_.w * (0.018 + 0.04 * nearness);
        const Box shaft{box_.at(x, 0).x - width / 2, box_.y, width, box_.h * (0.78 + 0.12 * nearness)};
        const Ramp stone{{0, depth(0.8)}, {0.35, haze_.lighter(0.3)}, {1, depth(0.9)}};
        // The negative inset makes the foot and the capital 1.4 times as wide as the shaft. The
        // ramp runs from side to side of each part, which makes it look round.
        for (const Box part :
             {shaft, shaft.band(0.96, 1).inset(-width * 0.2, 0), shaft.band(0.11, 0.15).inset(-width * 0.2, 0)})
            canvas_.rect(part, unit_ * 3).fill(stone, part.at(0, 0), part.at(1, 0));
        for (int flute = 1; flute < 5; ++flute)
            canvas_.polyline({shaft.at(flute / 5.0, 0.17), shaft.at(flute / 5.0, 0.94)})
                .stroke(depth(1).alpha(0.25), width * 0.05);
    }

    Canvas& canvas_;
    Box box_;
    Ink main_;
    Ink haze_;
    double unit_;
    Dice dice_;
};

constexpr std::pair<std::string_view, void (Landscape::*)()> kKinds[] = {
    {"hall", &Landscape::hall},     {"hills", &Landscape::hills},   {"peaks", &Landscape::peaks},
    {"sea", &Landscape::sea},       {"city", &Landscape::city},     {"space", &Landscape::space},
    {"desert", &Landscape::desert}, {"forest", &Landscape::forest}, {"temple", &Landscape::temple},
};

}

// Returns false and leaves the canvas untouched when no kind has this name. The comparison is
// exact, including case.
bool drawScene(Canvas& canvas, Box box, const std::string& scene, Ink main, Ink accent) {
    for (const auto& [name, paint] : kKinds) {
        if (name != scene) continue;
        // Has to outlive all the painting below, since layers run past the box and the clip ends
        // with this variable.
        const auto inside = canvas.rect(box).clip();
        Landscape landscape(canvas, box, main, accent, scene);
        landscape.sky();
        (landscape.*paint)();
        landscape.vignette();
        return true;
    }
    return false;
}

}
