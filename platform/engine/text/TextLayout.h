#pragma once

#include <string_view>
#include <vector>

namespace platform {

class Typeface;

struct TextLine {
    struct Letter {
        char32_t code;
        /// From the start of the line to either end of the letter's advance.
        double left;
        double right;
    };

    std::vector<Letter> letters;

    double width() const { return letters.empty() ? 0 : letters.back().right; }
};

struct LineRules {
    /// Design units to one of the typeface's own.
    double scale = 1;
    double letterSpacing = 0;
    /// 0 for no limit.
    double maxWidth = 0;
};

/// Breaks UTF-8 text at line feeds, then at spaces, and inside a word only when that alone is too wide.
/// Characters that the typeface lacks are left out.
std::vector<TextLine> breakLines(std::string_view text, Typeface& face, const LineRules& rules);

}
