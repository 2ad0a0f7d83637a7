/*
 * Paints a particle emitter as two files: a JSON description and the picture of one particle. A
 * table of named emitters holds the defaults, and the recipe line picks a row and may replace its
 * picture, inks, count, area and duration.
 */
#include "painter/files/Files.h"
#include "painter/files/Json.h"
#include "painter/kit/Element.h"

namespace standin::paint {
namespace {

using platform::Value;

/// The points of this table are ranges from x to y, gravity aside.
struct Emitter {
    std::string_view name;
    std::string_view picture;
    /// The tint; white leaves the picture its own colours.
    Ink ink;
    // Also decides how particles end: additive ones fade to alpha 0, others to 0.6.
    bool additive;
    int count;
    Point life, angle, speed, size;
    double endSize;
    Extent area{};
    Point gravity{};
    // Written as a range from minus this to plus this, so particles turn both ways.
    double spin = 0;
};

constexpr Ink kWarm = Ink::hex(0xffdd70);

// The first row serves lines that name no emitter, so its place matters. A new name must also be
// allowed in paintParticles.
constexpr Emitter kEmitters[] = {
    {"sparkle", "twinkle", kWarm, true, 30, {0.6, 1.3}, {0, 360}, {4, 26}, {12, 30}, 2, {120, 80}, {0, 10}, 90},
    {"trail", "twinkle", kWarm, true, 70, {0.3, 0.6}, {0, 360}, {5, 40}, {18, 36}, 3, {8, 8}, {}, 120},
    {"explode", "twinkle", kWarm, true, 50, {0.5, 1}, {0, 360}, {70, 260}, {16, 36}, 3, {}, {0, -120}, 180},
    {"fire", "glow 32 white", ink::orange, true, 60, {0.5, 0.9}, {80, 100}, {40, 90}, {28, 46}, 8, {36, 6}},
    {"coins", "coin", ink::white, false, 40, {1.4, 2}, {60, 120}, {280, 480}, {22, 36}, 28, {40, 10}, {0, -520}, 300},
    {"rain", "coin", ink::white, false, 70, {1.3, 1.6}, {255, 285}, {90, 260}, {22, 46}, 38, {900, 20}, {0, -420}, 300},
    {"confetti",
     "rect 12x6",
     ink::gold,
     false,
     80,
     {2.5, 4},
     {250, 290},
     {60, 140},
     {7, 13},
     9,
     {800, 20},
     {0, -20},
     360},
    {"snow", "glow 32 white", ink::white, false, 80, {4, 7}, {255, 285}, {40, 80}, {6, 16}, 9, {800, 20}},
    {"bubbles",
     "frame 32 round width=2 ice",
     ink::white,
     false,
     24,
     {2, 4},
     {80, 100},
     {30, 70},
     {8, 22},
     20,
     {300, 20}},
};

}

Painted paintParticles(const std::string& path, const Line& line, const Style& style, double scale) {
    line.allowOnly({"sparkle trail explode fire coins rain confetti snow bubbles count seconds"});
    const Emitter* emitter = kEmitters;
    // There is no break, so if a line names several emitters, the one furthest down the table is
    // used.
    for (const Emitter& named : kEmitters)
        if (line.has(named.name)) emitter = &named;
    // An icon on the line replaces the row's picture. It is then tinted white by default and not
    // drawn additively, so that it keeps its own colours.
    const bool ownPicture = !line.icons.empty();
    const Image picture =
        paintLine(ownPicture ? "icon 40 " + line.icon() : std::string(emitter->picture), line.origin, style);
    const Ink ink = line.ink(ownPicture ? ink::white : emitter->ink);
    const std::string picturePath = withEnding(path, ".png");
    // Lengths are divided by the scale, while times, angles and spin are not: at scale 2 a speed
    // of 4 to 26 becomes 2 to 13. The end colour falls back to the start colour if the line has no
    // second ink.
    Value json = Value::map({{"picture", "./" + fileName(picturePath)},
                             {"additive", emitter->additive && !ownPicture},
                             {"count", line.value("count", emitter->count)},
                             {"life", toJson(emitter->life)},
                             {"area", toJson(line.size.value_or(emitter->area) * (1 / scale))},
                             {"angle", toJson(emitter->angle)},
                             {"speed", toJson(emitter->speed * (1 / scale))},
                             {"gravity", toJson(emitter->gravity * (1 / scale))},
                             {"size", toJson(emitter->size * (1 / scale))},
                             {"endSize", toJson(emitter->endSize / scale)},
                             {"spin", toJson(Point{-emitter->spin, emitter->spin})},
                             {"color", toJson(ink)},
                             {"endColor", toJson(line.ink(ink, 1).alpha(emitter->additive ? 0 : 0.6))}});
    // An explosion has a duration even without `seconds`, namely 0. Other emitters get one just
    // when the line asks for it.
    if (line.has("seconds") || emitter->name == "explode") json.set("duration", line.value("seconds", 0));
    return {{path, json.toJson()}, {picturePath, encodePng(picture)}};
}

}
