/*
 * Turns parsed recipe lines into entries whose names and lines are written out in full. `addFile`
 * fills in variables, follows a `use` line into its template, and multiplies a line by its first
 * pattern, calling itself on the results until none of these is left; `addLine` does the same for
 * the lines under a file. They work on copies, so the parsed recipe stays as it was. `enter` gives
 * a template a copy of the expansion, which keeps its arguments from leaking back to the caller.
 */
#include "painter/recipe/Expansion.h"

#include "painter/recipe/Words.h"
#include "shell/Files.h"

#include <cctype>
#include <fmt/core.h>

namespace standin::paint {
namespace {

// Twelve templates can be nested in one another; the thirteenth `use` fails.
constexpr int kDeepestUse = 12;
// Bounds the distance between a range's ends, and also the number of variables replaced in one
// text.
constexpr int kLongestRange = 1000;

/// `{1..36}` or `{a,b,c}` within a text.
struct Pattern {
    // Where the opening brace is; `length` counts both braces.
    std::size_t at;
    std::size_t length;
    std::vector<std::string> values;
    // True for a lone range such as {1..36}, but not for {1..3,7}.
    bool isRange = false;

    // `text` must match the text that the pattern was found in up to the closing brace, because
    // `at` is a position in that one.
    std::string filled(std::string text, std::size_t index) const { return text.replace(at, length, values[index]); }
};

// Returns false for a piece that is no range or too long a one, and the caller then keeps it as a
// plain word.
bool addRange(const std::string& piece, std::vector<std::string>& values) {
    const auto dots = piece.find("..");
    if (dots == std::string::npos) return false;
    const auto first = toNumber(piece.substr(0, dots)), last = toNumber(piece.substr(dots + 2));
    if (!first || !last || std::abs(*first) > 1e9 || std::abs(*last - *first) > kLongestRange) return false;
    // A leading zero pads to the width of the first number: {01..12} gives 01, 02 up to 12, while
    // {1..12} gives 1, 2 up to 12.
    const std::size_t width = piece.starts_with('0') ? dots : 1;
    const int step = *last < *first ? -1 : 1;
    // Runs one step beyond the last value, so both ends are included, and {3..1} counts down as 3,
    // 2, 1.
    for (int value = int(*first); value != int(*last) + step; value += step)
        values.push_back(fmt::format("{:0{}}", value, width));
    return true;
}

/// The patterns outside quotes.
std::vector<Pattern> patternsIn(const std::string& text) {
    std::vector<Pattern> patterns;
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '"' && (at == 0 || text[at - 1] != '\\')) quoted = !quoted;
        const auto end = text[at] == '{' && !quoted ? text.find('}', at) : std::string::npos;
        if (end == std::string::npos) continue;
        const std::string inside = text.substr(at + 1, end - at - 1);
        // `{}` and `{a|b}` are slots that `fillSlots` fills from a pattern elsewhere, so they are
        // no patterns themselves.
        if (inside.empty() || inside.find('|') != std::string::npos) continue;
        Pattern& pattern = patterns.emplace_back(Pattern{at, end - at + 1});
        const auto pieces = split(inside, ',');
        for (std::string piece : pieces) {
            piece.erase(0, piece.find_first_not_of(' '));
            if (addRange(piece, pattern.values))
                pattern.isRange = pieces.size() == 1;
            else
                pattern.values.push_back(piece);
        }
    }
    return patterns;
}

/// Fills `{}` with the pattern's value and `{a|b|c}` by its position, down to the next line that has its own pattern.
/// Returns whether there was anything to fill.
bool fillSlots(Item& item, const Pattern& pattern, std::size_t index) {
    bool found = false;
    for (auto at = item.text.find('{'); at != std::string::npos; at = item.text.find('{', at)) {
        const auto end = item.text.find('}', at);
        if (end == std::string::npos) break;
        const auto choices = split(item.text.substr(at + 1, end - at - 1), '|');
        // A single choice with text in it, such as {1..3}, is a pattern still to be expanded, and
        // is stepped over.
        if (choices.size() == 1 && !choices[0].empty()) {
            at = end;
            continue;
        }
        // Choices repeat when the pattern has more values than they do: index 4 in {a|b|c} is 4 %
        // 3 = 1, which gives b.
        const std::string& value = choices.size() == 1 ? pattern.values[index] : choices[index % choices.size()];
        item.text.replace(at, end - at + 1, value);
        // Going on after the inserted value keeps braces within it from being filled again.
        at += value.size();
        found = true;
    }
    // A child with its own pattern is left alone, since its `{}` belongs to that pattern.
    // `fillSlots` stands before `||` so that it still runs once something was found.
    for (Item& child : item.children)
        if (patternsIn(child.text).empty()) found = fillSlots(child, pattern, index) || found;
    return found;
}

Item instance(Item item, const Pattern& pattern, std::size_t index) {
    // The pattern goes first: filling a slot that stands before it would shift the text and make
    // its position wrong.
    item.text = pattern.filled(item.text, index);
    fillSlots(item, pattern, index);
    return item;
}

// Takes the item by value, because the trial filling changes it.
bool hasSlots(Item item, const Pattern& pattern) {
    return fillSlots(item, pattern, 0);
}

/// The length of a file line's name: up to its first blank outside double quotes.
std::size_t nameLength(std::string_view text) {
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '"') quoted = !quoted;
        if (text[at] == ' ' && !quoted) return at;
    }
    return text.size();
}

/// A name with its quotes, which let it hold blanks, taken off.
std::string withoutQuotes(std::string name) {
    std::erase(name, '"');
    return name;
}

std::string endingOf(const std::string& path) {
    // Whichever of dot and slash comes last decides, so a dot in a folder's name is not taken for
    // an ending: "v1.2/icon" has none.
    const auto dot = path.find_last_of("./");
    return dot == std::string::npos || path[dot] == '/' ? "" : path.substr(dot);
}

// The brackets record the nesting, so a line under another differs from the same two lines side by
// side.
void describe(const Item& item, std::string& text) {
    text.append(item.text).append("\n(");
    for (const Item& child : item.children)
        describe(child, text);
    text += ')';
}

}

std::string Entry::ending() const {
    return endingOf(paths.front());
}

std::string Entry::fingerprint() const {
    // The folder stays out, so entries that differ in nothing else give the same text.
    std::string text = join(paths, "\n") + "\n";
    describe(item, text);
    // Leaving the style out lets all machines share these.
    if (ending() == ".mp3" || ending() == ".ttf" || isJust("marker")) return text;
    // A style field that affects painting has to be listed here, or two different results would
    // share a fingerprint.
    for (const Ink ink : {style.main, style.accent})
        text += fmt::format(" {} {} {} {}", ink.r, ink.g, ink.b, ink.a);
    return text + fmt::format(" {} {} {} {}x{}/{} {}x{} {},{} {},{}", style.scene, style.title, join(style.cast, " "),
                              style.cols, style.rows, style.shownRows, style.cell.w, style.cell.h, style.board.x,
                              style.board.y, style.sides.x, style.sides.y);
}

std::vector<Entry> Expansion::entries(const std::vector<Item>& files, const std::string& folder) const {
    std::vector<Entry> entries;
    for (const Item& file : files)
        addFile(file, {}, entries);
    for (Entry& entry : entries)
        entry.folder = folder;
    return entries;
}

void Expansion::addFile(Item file, const Group& group, std::vector<Entry>& entries) const {
    resolveVariables(file);
    // The template's lines take the place of the `use` line and keep its group. Patterns are not
    // expanded before this, so `n={1..3}` hands the pattern itself to the template.
    if (file.text.starts_with("use ")) {
        const auto [used, inner] = enter(file);
        for (const Item& child : used.children)
            inner.addFile(child, group, entries);
        return;
    }
    const auto patterns = patternsIn(file.text);
    // One range in a .png line is an animation, a single entry with many paths, unless a slot
    // depends on the value. `spin{1..36}.png` gives one entry with 36 paths; with `{}` in a line
    // under it, it gives 36 entries.
    const bool isFrames = patterns.size() == 1 && patterns[0].isRange && file.text.find(".png") != std::string::npos &&
                          !hasSlots(file, patterns[0]);
    if (!patterns.empty() && !isFrames) {
        // Expands the first pattern and leaves the rest to the recursion: `{a,b}{1..2}.png`
        // becomes an entry for a1 and a2 and another for b1 and b2.
        for (std::size_t i = 0; i < patterns[0].values.size(); ++i)
            addFile(instance(file, patterns[0], i), group, entries);
        return;
    }

    // Keeps the quotes, because the pattern's position counts them; they come off after the
    // filling.
    const std::string written = file.text.substr(0, nameLength(file.text));
    const std::string settings = group.settings + file.text.substr(written.size());
    const std::string name = withoutQuotes(written);
    // A folder line makes no entry itself, but hands its name and settings down: `icons/ 20x20`
    // over `a.png` gives icons/a.png with " 20x20".
    if (name.ends_with('/')) {
        for (const Item& child : file.children)
            addFile(child, {group.prefix + name, settings}, entries);
        return;
    }
    if (name.find("%d") != std::string::npos)
        file.origin.fail("write frames as a range, such as {1..36}, in place of %d");
    // A frame range has to be within the name, since `filled` is given the name alone and would
    // otherwise replace beyond its end.
    if (!platform::isSafeName(name) || (isFrames && patterns[0].at >= written.size()))
        file.origin.fail(fmt::format("'{}' is not a file name", file.text));
    Entry entry{.item = {endingOf(name).empty() ? "file" + settings : endingOf(name) + settings, {}, file.origin},
                .style = style_};
    for (std::size_t i = 0; i < (isFrames ? patterns[0].values.size() : 1); ++i)
        entry.paths.push_back(group.prefix + (isFrames ? withoutQuotes(patterns[0].filled(written, i)) : name));
    // The files under a sheet become its child lines and not entries of their own. They start from
    // an empty group, so the sheet's prefix and settings do not reach them.
    if (Line(entry.item).has("sheet")) {
        std::vector<Entry> frames;
        for (const Item& child : file.children)
            addFile(child, {}, frames);
        // A sheet's lines each carry the names of their frames in quotes.
        for (Entry& frame : frames) {
            frame.item.text += " \"" + join(frame.paths, "\" \"") + '"';
            entry.item.children.push_back(std::move(frame.item));
        }
    } else {
        for (const Item& child : file.children)
            addLine(child, entry.item.children);
    }
    entries.push_back(std::move(entry));
}

void Expansion::addLine(Item line, std::vector<Item>& lines) const {
    resolveVariables(line);
    // Unlike in `addFile`, patterns come before `use` here, so a `use` line with {1..3} enters its
    // template three times.
    if (const auto patterns = patternsIn(line.text); !patterns.empty()) {
        for (std::size_t i = 0; i < patterns[0].values.size(); ++i)
            addLine(instance(line, patterns[0], i), lines);
    } else if (line.text.starts_with("use ")) {
        const auto [used, inner] = enter(line);
        for (const Item& child : used.children)
            inner.addLine(child, lines);
    } else {
        Item result{line.text, {}, line.origin};
        for (const Item& child : line.children)
            addLine(child, result.children);
        lines.push_back(std::move(result));
    }
}

std::pair<const Item&, Expansion> Expansion::enter(const Item& use) const {
    const auto arguments = words(use.text);
    const Item& used = templates_(arguments.size() < 2 ? "" : arguments[1], use.origin);
    if (depth_ >= kDeepestUse) use.origin.fail("this template uses itself");
    if (!use.children.empty()) use.origin.fail("a 'use' line has no lines under it");
    // The template sees the caller's variables too, as it starts from a copy of them.
    Expansion inner = *this;
    ++inner.depth_;
    // The template's own values come first and the arguments overwrite them: `button w=10` used as
    // `use button w=20` has w = 20. Those defaults also hide a caller's variable of the same name.
    for (const auto& list : {words(withVariables(used.text)), arguments})
        for (const auto& argument : list)
            if (const auto equals = argument.find('='); equals != std::string::npos)
                inner.variables_[argument.substr(0, equals)] = unquote(argument.substr(equals + 1));
    return {used, inner};
}

void Expansion::resolveVariables(Item& item) const {
    item.text = withVariables(std::move(item.text));
    for (Item& child : item.children)
        resolveVariables(child);
}

std::string Expansion::withVariables(std::string text) const {
    // A replaced value is searched again, so it may name further variables; the count ends the
    // loop for one that contains itself.
    int replaced = 0;
    for (auto at = text.find('$'); at != std::string::npos && replaced < kLongestRange; at = text.find('$', at)) {
        auto end = at + 1;
        // The longest run of letters, digits and underscores is the name: `$w2` is the variable
        // w2, not w followed by 2.
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        const auto found = variables_.find(text.substr(at + 1, end - at - 1));
        // Unknown names stay as written. `$color{}` has to wait as well: once its slot is filled
        // with 2 it reads `$color2`, and the next pass looks that up.
        if (found == variables_.end() || text.compare(end, 2, "{}") == 0) {
            at = end;
            continue;
        }
        text.replace(at, end - at, found->second);
        ++replaced;
    }
    return text;
}

}
