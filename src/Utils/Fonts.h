#pragma once

#include "Prelude.h"
#include "Utils/NumberText.h"
#include "engine/Label.h"

namespace casino {

/// A font by its number in the font table, by its path, or "sys" for the platform's own.
struct FontId {
    FontId(int number) : number(number) {}
    FontId(const char* path) : path(path) {}
    FontId(std::string_view path) : path(path) {}
    FontId(std::string path) : path(std::move(path)) {}

    int number = 0;
    std::string path;
};

namespace FONTS {

inline constexpr double dsize = 18;

/// The file behind a font number; a path is returned as it is.
std::string fileOf(const FontId& font);
/// Empty where the engine's default serves.
std::string_view getSysFont();

/// A bitmap font ignores `size` and starts at half scale.
Owned<Label> newLabel(const FontId& font, std::string_view text = {}, double size = dsize);
/// Makes such a label a child of `parent`.
Ref<Label> addLabel(NodeArg parent, const Placement& placement, const FontId& font, std::string_view text = {},
                    double size = dsize);

}

/// A number with a prefix: `add<NumberFont>(5, coins, NumberStyle::Full, "$")`.
class NumberFont : public Node {
public:
    explicit NumberFont(const FontId& fontId, std::optional<Numeric> value = {}, NumberStyle style = NumberStyle::Short,
                        std::string prefix = {}, double size = FONTS::dsize);

    /// Both return the text now shown.
    std::string setString(Numeric value);
    std::string setString(std::string_view text);
    /// These two act on the label.
    void setAnchorPoint(Vec2 anchor) { font->setAnchor(anchor); }
    void setColor(Color color) { font->setColor(color); }

    Ref<Label> font;
    std::string prev;
    NumberStyle style;
};

namespace quor {

/// A text wider than `maxWidth` is cut to `cutWidth` and gets "...".
void setLabelWithMaxWidth(Ref<Label> label, std::string_view text, double maxWidth, double cutWidth);
/// The width as drawn; 0 without a label.
double getFntWidth(Ref<Node> label);

}

}
