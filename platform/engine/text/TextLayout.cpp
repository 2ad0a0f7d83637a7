/*
 * Turns UTF-8 text into lines of letters, each with its left and right edge measured from the
 * start of its own line. Characters are decoded one at a time and added to the last line. When a
 * letter takes that line past the limit, its tail is moved to a new line, where the loop goes on.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Typeface.h"

#include <algorithm>
#include <bit>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xfffd;

/// Takes the first character off the text; a malformed one reads as the replacement character.
char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the sequence length: 0xE2 is 11100010, so 3 bytes, and the mask
    // 0x7f >> 3 keeps its low four bits.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kReplacement;
    char32_t code = lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        // The offending byte stays in the text and is read as the start of the next character.
        if (text.empty() || (text.front() & 0xc0) != 0x80) return kReplacement;
        code = code << 6 | (text.front() & 0x3f);
        text.remove_prefix(1);
    }
    return code;
}

/// Cuts the last word, or else the last letter, off a line that has grown too wide, and gives it as the next line.
TextLine splitOffTail(TextLine& line) {
    auto& letters = line.letters;
    const auto space = std::ranges::find(letters.rbegin(), letters.rend(), U' ', &TextLine::Letter::code);
    // `base()` points just past the space, which therefore stays on the old line and is trimmed
    // below. The caller never splits right after a space, so the tail has at least one letter.
    const auto start = space != letters.rend() ? space.base() : letters.end() - 1;
    TextLine tail{{start, letters.end()}};
    letters.erase(start, letters.end());
    while (!letters.empty() && letters.back().code == ' ')
        letters.pop_back();

    const double shift = tail.letters.front().left;
    for (TextLine::Letter& letter : tail.letters) {
        letter.left -= shift;
        letter.right -= shift;
    }
    return tail;
}

}

std::vector<TextLine> breakLines(std::string_view text, Typeface& face, const LineRules& rules) {
    std::vector<TextLine> lines(text.empty() ? 0 : 1);
    if (!text.empty()) lines.back().letters.reserve(text.size());
    while (!text.empty()) {
        const char32_t code = takeCharacter(text);
        if (code == '\n') lines.emplace_back();
        const std::optional<double> advance = code < ' ' ? std::nullopt : face.advance(code);
        if (!advance) continue;

        TextLine& line = lines.back();
        double left = line.width();
        if (!line.letters.empty())
            left += face.kerning(line.letters.back().code, code) * rules.scale + rules.letterSpacing;
        line.letters.push_back({code, left, left + *advance * rules.scale});
        // A space may overhang the limit, and a lone letter stays however wide it is, so no split
        // leaves an empty tail.
        if (rules.maxWidth > 0 && line.width() > rules.maxWidth && code != ' ' && line.letters.size() > 1)
            lines.push_back(splitOffTail(line));
    }
    return lines;
}

}
