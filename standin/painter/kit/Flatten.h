#pragma once

#include "painter/kit/Element.h"
#include "painter/kit/Motion.h"

#include <functional>
#include <map>

namespace standin::paint {

/// Draws a tree of elements into one picture, at any moment of its motions.
class Flattener {
public:
    Flattener(const Element& root, const Style& style, Span span)
        : root_(root), style_(style), span_(std::move(span)) {}

    /// The tree as it is written when there is no frame.
    Image picture(std::optional<double> frame = {});
    /// Equal for two frames that look the same.
    std::string moment(double frame) const;

    /// Supplies the pictures that `image` elements name.
    std::function<std::optional<Image>(const std::string&)> findPicture;

private:
    double phaseOf(const Element& element, std::optional<double> frame) const;
    void describe(const Element& element, double frame, std::string& text) const;
    void draw(Canvas& canvas, const Element& element, std::optional<double> frame);
    void drawBody(Canvas& canvas, const Element& element, std::optional<double> frame);

    const Element& root_;
    const Style& style_;
    Span span_;
    std::map<const Element*, Image> stills_;
};

/// Lines that paint the parts of widgets, shared by layouts and their previews.
std::string trackLine(const Element& slider);
std::string barLine(const Element& slider);
std::string thumbLine(const Element& slider);
std::string checkLine(const Element& check, bool mark);

inline constexpr Ink kTextEdge = Ink::hex(0x1c0a2a);
/// Light text gets a dark outline unless the line says `flat`; a second colour is the outline's.
std::optional<Ink> textEdge(const Line& line);

}
