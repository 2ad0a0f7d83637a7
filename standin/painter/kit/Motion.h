#pragma once

#include "painter/recipe/Line.h"

namespace standin::paint {

inline constexpr int kFramesPerSecond = 60;

inline constexpr std::string_view kMotionWords =
    "pop close fadein fadeout drop rise slide leave grow move burst pulse spin flip blink bob shake shine show hide by";

/// How an element differs from the way it is written, at one moment.
struct Pose {
    Point shift{};
    Point scale{1, 1};
    double rotation = 0;
    double opacity = 1;
    /// How far a gleam has crossed it; 0 for none.
    double shine = 0;
    bool visible = true;

    bool operator==(const Pose&) const = default;
};

/// The stretch of time that motions are laid on: a timeline, an animation of a clip, or a run of pictures.
struct Span {
    int frames = kFramesPerSecond;
    /// A clip's animation; motions that name others stay out.
    std::string name{};
    /// For pictures, whose ranges count pictures from 1.
    int framesPerPicture = 0;
};

/// The motions written on one line.
class Motions {
public:
    Motions(const Line& line, const Span& span);

    static bool anyOn(const Line& line);
    /// The last frame that the line's ranges mention.
    static int lastFrame(const Line& line);

    bool empty() const { return moves_.empty(); }
    Pose at(double frame) const;

    struct Kind;

private:
    struct Move {
        const Kind* kind;
        double from;
        double to;
    };

    std::vector<Move> moves_;
    std::optional<Point> by_;
};

/// Where in its cycle something that repeats about every `period` frames is, such that it loops with the range.
double cycleAt(double frame, double length, double period);

}
