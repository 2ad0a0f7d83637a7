/*
 * Builds a typeface from a text description and the one picture that holds its characters.
 * `loadBitmapFont` splits the text into lines, finds the picture through the `page` line and hands
 * both to the font's constructor, which turns pixels into design units and cuts out a picture for
 * each character. Later calls only look things up in the two maps. The lines are views into the
 * description, so its text must last until the font is built; the font keeps none of them.
 */
#include "engine/render/Texture.h"
#include "engine/text/Typeface.h"
#include "shell/Files.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <unordered_map>

namespace platform {
namespace {

/// One line of the description: a word, then `key=value` fields.
class Line {
public:
    explicit Line(std::string_view text) : text_(text) {}

    bool is(std::string_view word) const { return text_.substr(0, text_.find(' ')) == word; }
    int number(std::string_view key) const {
        const std::string_view value = from(key);
        int number = 0;
        // Parsing stops at the first character that cannot belong to the number, so the fields
        // that follow do no harm. A missing key, a word or an overflowing value leaves 0.
        std::from_chars(value.data(), value.data() + value.size(), number);
        return number;
    }
    std::string_view quoted(std::string_view key) const {
        const std::string_view value = from(key);
        // Without a closing quote the count is larger than what remains, and the rest of the line
        // is taken.
        return value.starts_with('"') ? value.substr(1, value.find('"', 1) - 1) : std::string_view();
    }

private:
    /// What follows the first " key=" in the line. The key is sought by itself, as a fonts' lines hold more spaces
    /// than any letter, and each place where it stands is then checked for the space and the sign around it.
    std::string_view from(std::string_view key) const {
        // Starting at 1 keeps `at - 1` inside the text. With the key `x` in `char id=65 xoffset=1
        // x=2`, the first place found is followed by `o` and passed over; the second has a space
        // before and `=` after, and gives `2`.
        for (std::size_t at = text_.find(key, 1); at != std::string_view::npos; at = text_.find(key, at + 1)) {
            const std::size_t end = at + key.size();
            if (text_[at - 1] == ' ' && end < text_.size() && text_[end] == '=') return text_.substr(end + 1);
        }
        return {};
    }

    std::string_view text_;
};

std::vector<Line> linesOf(std::string_view text) {
    std::vector<Line> lines;
    for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
        // The last line may lack a line break, in which case it ends with the text.
        end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
    }
    return lines;
}

char32_t otherCase(char32_t code) {
    constexpr char32_t kCaseBit = 'a' - 'A';
    const char32_t lower = code | kCaseBit;
    // Setting the bit folds both cases into one range check: `A` is 65, 65 | 32 is 97, a letter,
    // so 97 comes back. `[` is 91 and becomes 123, past `z`, so it is returned unchanged.
    return lower >= 'a' && lower <= 'z' ? code ^ kCaseBit : code;
}

class BitmapFont final : public Typeface {
public:
    BitmapFont(Picture page, const std::vector<Line>& lines) : page_(std::move(page)), unit_(1 / densityOf(page_)) {
        for (const Line& line : lines) {
            if (line.is("common")) lineHeight_ = line.number("lineHeight") * unit_;
            if (line.is("char")) addCharacter(line);
            if (line.is("kerning"))
                kernings_[{line.number("first"), line.number("second")}] = line.number("amount") * unit_;
        }
    }

    bool isScalable() const override { return false; }
    double lineHeight() const override { return lineHeight_; }
    // The description counts down from the top of the line, which can stand in for the baseline.
    double ascent() const override { return 0; }
    std::optional<double> advance(char32_t code) override {
        const Character* character = find(code);
        return character ? std::optional(character->advance) : std::nullopt;
    }
    double kerning(char32_t first, char32_t second) override {
        const auto found = kernings_.find({first, second});
        return found != kernings_.end() ? found->second : 0;
    }
    const Glyph& glyph(char32_t code, GlyphStyle) override {
        const Character* character = find(code);
        return character ? character->glyph : blank_;
    }

private:
    struct Character {
        Glyph glyph;
        double advance;
    };

    void addCharacter(const Line& line) {
        const auto field = [&](std::string_view key) -> double { return line.number(key); };
        const Rect pixels{field("x"), field("y"), field("width"), field("height")};
        // Offsets count down but the area counts up from its lower edge: with `yoffset` 2, height
        // 10 and a unit of 0.5, the area runs from -6 to -1.
        const Rect area{field("xoffset") * unit_, -(field("yoffset") + pixels.height) * unit_, pixels.width * unit_,
                        pixels.height * unit_};
        // A character without pixels, such as a space, gets an empty picture but keeps its
        // advance. A repeated `id` replaces the earlier one.
        characters_[line.number("id")] = {{cutPicture(page_, {}, pixels), area}, field("xadvance") * unit_};
    }
    const Character* find(char32_t code) const {
        auto found = characters_.find(code);
        // The exact code goes first, so a font with capitals only still serves small letters,
        // while one with both keeps them apart.
        if (found == characters_.end()) found = characters_.find(otherCase(code));
        return found != characters_.end() ? &found->second : nullptr;
    }

    Picture page_;
    // Computed from `page_`, so it must stay declared after it: members are initialised in order
    // of declaration.
    double unit_;
    double lineHeight_ = 0;
    Glyph blank_;
    std::unordered_map<char32_t, Character> characters_;
    std::map<std::pair<char32_t, char32_t>, double> kernings_;
};

}

Owned<Typeface> loadBitmapFont(std::string_view path, std::string_view description) {
    const std::vector<Line> lines = linesOf(description);
    const auto pageLine = std::ranges::find_if(lines, [](const Line& line) { return line.is("page"); });
    if (pageLine == lines.end()) return nullptr;
    Picture page = Picture::load(siblingName(path, pageLine->quoted("file")));
    if (!page) return nullptr;
    auto font = create<BitmapFont>(std::move(page), lines);
    // The height stays 0 without a usable `common` line, and such a font is refused.
    return font->lineHeight() > 0 ? std::move(font) : nullptr;
}

}
