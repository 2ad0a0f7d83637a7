#pragma once

#include "painter/draw/Canvas.h"
#include "painter/draw/Typeface.h"

#include <string>
#include <vector>

namespace standin::paint {

struct Letters {
    enum class Finish { Plain, Outlined, Carved };

    Finish finish = Finish::Carved;
    Ink face = ink::gold;
    /// The outline; a deep shade of the face when absent.
    std::optional<Ink> edge{};

    Weight weight() const { return finish == Finish::Plain ? Weight::Bold : Weight::Black; }
    /// How far the finish reaches beyond the glyphs, at font size 1.
    double margin() const { return finish == Finish::Carved ? 0.17 : finish == Finish::Outlined ? 0.11 : 0.03; }
};

inline Letters carved(Ink face = ink::gold) {
    return {Letters::Finish::Carved, face};
}
inline Letters outlined(Ink edge, Ink face = ink::white) {
    return {Letters::Finish::Outlined, face, edge};
}
inline Letters plain(Ink face = ink::white) {
    return {Letters::Finish::Plain, face};
}

/// One line, starting on the baseline at `origin`.
void drawLetters(Canvas& canvas, const std::string& line, Point origin, double size, const Letters& letters);

/// Fills the box with the text, as large as fits up to `largest`. Words break onto more lines where that gains size.
void fitLetters(Canvas& canvas, const std::string& text, Box box, const Letters& letters, double largest = 1000);

/// The room that `fitLetters` needs to reach a font size.
Extent measureLetters(const std::string& text, double size, const Letters& letters);

/// Running text in lines no wider than `width`; 0 breaks at line feeds only.
std::vector<std::string> wrapText(const std::string& text, double size, double width);
Extent measureText(const std::vector<std::string>& lines, double size);

/// An emoji with an outline, a shadow and some relief, as large as fits the box.
void drawIcon(Canvas& canvas, const std::string& emoji, Box box, Ink edge = Ink::hex(0x2a1005));

}
