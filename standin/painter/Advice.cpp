/*
 * Writes the recipe text to add when the client asks for a file or a layout child. Existing
 * descriptions are looked up first, and a broken recipe met on the way becomes the answer itself.
 * Otherwise an element is guessed from the name, through ordered tables, and formatted with the
 * indentation that its place in the recipe needs.
 */
#include "painter/Advice.h"

#include "painter/Content.h"
#include "painter/recipe/Library.h"
#include "painter/recipe/Words.h"

#include <fmt/core.h>

namespace standin::paint {
namespace {

struct Guess {
    /// Found anywhere in the lower-case name.
    std::string_view hint;
    // Follows the file name in a file guess; in a child guess {} receives the child's name.
    std::string_view line;
};

// The first hit wins, so order matters: btn_close.png matches close before btn, and .png stands
// late so that words in the name decide first. Hints must be in lower case.
constexpr Guess kFileGuesses[] = {
    {".csb", "\n    - dialog#root \"TITLE\" pop=0-20:\n      - button#ok \"OK\""},
    {".json", " icon 🌟 100 pulse"},
    {".fnt", " font 28 gold"},
    {".ttf", " font"},
    {".otf", " font"},
    {".mp3", " chime"},
    {".plist", " sparkle"},
    {"{1..", " lights"},
    {"version", " marker"},
    {"flag", " marker"},
    {"zv_", " marker"},
    {"close", " close"},
    {"btn", " button \"OK\""},
    {"title", " title \"TITLE\""},
    {"icon", " icon 🌟"},
    {"i_", " symbol 🌟"},
    {".png", " panel 200x100"},
    {".jpg", " backdrop"},
    {"", " marker"},
};

// Order decides here too: coin_icon becomes an amount, because coin precedes icon.
constexpr Guess kChildGuesses[] = {
    {"close", "close#{}"},
    {"btn", "button#{} \"OK\""},
    {"button", "button#{} \"OK\""},
    {"coin", "amount#{}"},
    {"num", "amount#{}"},
    {"label", "text#{} \"Text\""},
    {"text", "text#{} \"Text\""},
    {"time", "text#{} \"00:00:00\""},
    {"particle", "particles#{}"},
    {"icon", "icon#{} 🌟"},
    {"bar", "bar#{}"},
    {"bg", "panel#{}"},
    {"", "node#{}"},
};

template <std::size_t N>
std::string_view guess(const Guess (&guesses)[N], std::string name) {
    for (char& letter : name)
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    // The result is dereferenced unchecked, which relies on both tables ending with an empty hint,
    // since that matches any name.
    return std::find_if(guesses, guesses + N,
                        [&](const Guess& each) { return name.find(each.hint) != std::string::npos; })
        ->line;
}

std::optional<Origin> whereDescribed(const Library& library, const std::string& path) {
    Bundle bundle = library.near(path);
    for (const Entry& entry : bundle.entries)
        for (const auto& own : entry.paths)
            if (entry.folder + own == path) return entry.item.origin;
    // Errors are raised after the search, so a matching entry is returned even when other recipes
    // in the bundle are broken.
    std::move(bundle).orThrow();
    return std::nullopt;
}

/// A numbered picture is most likely one of many frames.
std::string fileLine(std::string name) {
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole name is used.
    const auto start = name.rfind('/') + 1;
    // For fx/07.png the part 07 is a number, so the line describes fx/{1..12}.png and the "{1.."
    // hint makes it lights.
    if (name.ends_with(".png") && toNumber(name.substr(start, name.size() - 4 - start)))
        name = name.substr(0, start) + "{1..12}.png";
    return fmt::format("  {}:{}\n", name, guess(kFileGuesses, name.substr(start)));
}

}

std::string adviceForFile(const Library& library, std::string_view path) {
    try {
        if (const auto origin = whereDescribed(library, std::string(path)))
            return fmt::format("{} is described at {}, but the client does not have it: download its pack first, or "
                               "make it 'bundled: true'.\n",
                               path, origin->text());
    } catch (const RecipeError& error) {
        return std::string(error.what()) + '\n';
    }
    // A folder that already has a recipe gets the new line there, with the path cut to what
    // follows that folder.
    if (const auto home = library.home(path))
        return fmt::format("Add under 'files:' of the recipe at {}:\n{}", home->first.text(),
                           fileLine(std::string(path.substr(home->second.size()))));
    const auto slash = path.find('/');
    if (slash == std::string_view::npos)
        return "Add a recipe under standin/content:\nbundled: .\nfiles:\n" + fileLine(std::string(path));
    // The first folder names the pack: slots/img/a.png gives pack slots and a line for img/a.png.
    const auto folder = path.substr(0, slash);
    return fmt::format(
        "Add a recipe under standin/content:\npack: {0}    # or 'bundled: {0}' if it comes with the app\nfiles:\n{1}",
        folder, fileLine(std::string(path.substr(slash + 1))));
}

std::string adviceForChild(const Library& library, std::string_view layoutPath, std::string_view child) {
    std::string layout(layoutPath), where = "the layout";
    if (!layout.empty() && !layout.ends_with(".csb")) layout += ".csb";
    try {
        if (const auto origin = layout.empty() ? std::nullopt : whereDescribed(library, layout))
            where = fmt::format("{} at {}", layout, origin->text());
    } catch (const RecipeError& error) {
        return std::string(error.what()) + '\n';
    }
    std::string text = fmt::format("Add to {}, under the element in which the client looks for it:\n", where),
                indent = "    ";
    const auto steps = split(child, '/');
    for (const auto& step : steps) {
        // Compared by address, since a path such as a/a has equal names at different depths. For
        // panel/btn_ok the loop writes node#panel: and, two spaces deeper, button#btn_ok "OK".
        const bool isLast = &step == &steps.back();
        text +=
            indent + "- " + fmt::format(fmt::runtime(isLast ? guess(kChildGuesses, step) : "node#{}:"), step) + '\n';
        indent += "  ";
    }
    return text;
}

}
