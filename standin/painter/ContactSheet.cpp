/*
 * Turns recipe entries into one captioned overview picture. Entries whose path contains the wanted
 * part become exhibits by way of their ending: frames are painted, fonts write a sample, layouts
 * are arranged and flattened, and the rest is passed over. Symbols found on the way also fill a
 * machine's reels. The exhibits are sorted by height, all get their places first, and the canvas
 * is made only then, since its size and density follow from those places.
 */
#include "painter/ContactSheet.h"

#include "painter/draw/Dice.h"
#include "painter/files/Files.h"
#include "painter/kit/Flatten.h"

#include <fmt/core.h>
#include <set>

namespace standin::paint {
namespace {

constexpr double kSheetWidth = 1640, kGap = 12, kCaption = 18, kTallest = 8000;

struct Exhibit {
    std::string caption;
    Image image;
};

/// The picture that a layout names, at its size in that layout.
std::optional<Image> pictureIn(const Entry& layout, const std::string& name, const std::vector<Entry>& entries) {
    const std::string own = layout.folder + layout.paths.front();
    // A name with "./" is looked up beside the layout: "./b.png" in "x/a.csb" becomes "x/b.png".
    // Other names are compared as full paths.
    const std::string path = name.starts_with("./") ? own.substr(0, own.rfind('/') + 1) + name.substr(2) : name;
    for (const Entry& entry : entries) {
        if (entry.folder + entry.paths.front() != path) continue;
        const Image image = paintFrames(entry.item, entry.style, 1).front();
        // Density grows with the picture's own scale and falls with the layout's: scale 2 inside a
        // layout of scale 1 doubles it.
        return image.withDensity(image.density() * Line(entry.item).value("scale", 1) /
                                 Line(layout.item).value("scale", 1));
    }
    return std::nullopt;
}

std::optional<Image> preview(const Entry& entry, const std::vector<Entry>& entries) {
    const std::string ending = entry.ending();
    if (entry.isJust("marker")) return std::nullopt;
    if (ending == ".png" || ending == ".jpg")
        return paintFrames(entry.item, entry.style, entry.paths.size())[entry.paths.size() * 5 / 12];
    if (ending == ".fnt") {
        const std::string font = entry.item.children.empty() ? "" : entry.item.children.front().text;
        return paintLine("title 28 \"$1,234.5K\" " + font.substr(font.starts_with("font") ? 4 : 0), entry.item.origin,
                         entry.style);
    }
    if (ending != ".csb" && ending != ".json") return std::nullopt;
    const bool centred = ending == ".json" || Line(entry.item).has("centered");
    const Element root = arrange(entry.item, entry.style, kScreen, centred);
    Flattener flattener(root, entry.style, {});
    // Must be set before picture() is called, which resolves the layout's pictures through it.
    flattener.findPicture = [&](const std::string& name) { return pictureIn(entry, name, entries); };
    const Image whole = flattener.picture();
    if (!centred) return whole;
    const Box ink = whole.inkBounds();
    // At density 1 the inked pixels are copied one to one, shifted so that the ink starts at the
    // corner; the old density is put back afterwards.
    Canvas cropped(ink.size(), 1);
    cropped.draw(whole, {-ink.x, -ink.y, double(whole.width()), double(whole.height())});
    return cropped.image().withDensity(whole.density());
}

// Needs at least one symbol, as each cell draws one by index. The stage goes on last, over reels
// and symbols.
Image machineAtRest(const Style& style, const std::vector<Image>& symbols) {
    Canvas canvas(kScreen, 1.5);
    // The board's y is subtracted from the screen's height because the canvas counts downwards.
    const Box window = Box::around({style.board.x, kScreen.h - style.board.y}, style.window());
    canvas.draw(paintLine("reels", {}, style), window);
    Dice dice(style.title);
    for (int col = 0; col < style.cols; ++col)
        for (int row = 0; row < style.shownRows; ++row) {
            const Image& symbol = symbols[dice.below(int(symbols.size()))];
            canvas.draw(symbol,
                        Box::around(window.at((col + 0.5) / style.cols, (row + 0.5) / style.shownRows), symbol.size()));
        }
    canvas.draw(paintLine("stage", {}, style), canvas.box());
    return canvas.image();
}

std::vector<Exhibit> exhibitsOf(const std::vector<Entry>& entries, std::string_view part) {
    std::vector<Exhibit> exhibits;
    std::vector<Image> symbols;
    std::set<std::string> seen;
    for (const Entry& entry : entries) {
        if ((entry.folder + entry.paths.front()).find(part) == std::string::npos) continue;
        // With the paths cut to their ending, entries that differ only in name share a
        // fingerprint, and the first stands for them.
        Entry nameless = entry;
        nameless.paths = {entry.ending()};
        const auto image = seen.insert(nameless.fingerprint()).second ? preview(entry, entries) : std::nullopt;
        if (!image) continue;
        const std::string& path = entry.paths.front();
        exhibits.push_back({path + (entry.paths.size() > 1 ? fmt::format(" ×{}", entry.paths.size()) : ""), *image});
        if (path.starts_with("i_") && path.find('/') == std::string::npos && !entry.style.cast.empty())
            symbols.push_back(*image);
    }
    // The style comes from the last entry, even if that one did not match `part`.
    if (symbols.size() > 3) exhibits.push_back({"the machine", machineAtRest(entries.back().style, symbols)});
    // Heights count in bands of 60, so 130 and 170 are equal and keep the entries' order, which
    // keeps rows even.
    std::stable_sort(exhibits.begin(), exhibits.end(), [](const Exhibit& a, const Exhibit& b) {
        return int(a.image.size().h / 60) > int(b.image.size().h / 60);
    });
    return exhibits;
}

}

Image contactSheet(const std::vector<Entry>& entries, std::string_view part) {
    const auto exhibits = exhibitsOf(entries, part);
    std::vector<Box> places;
    Point next{kGap, kGap};
    Extent used{};
    for (const auto& [caption, image] : exhibits) {
        // Wider pictures shrink to 1616, the sheet less both margins.
        const Extent size = image.size() * std::min(1.0, (kSheetWidth - 2 * kGap) / image.size().w);
        const double width = std::max(size.w, measureText({caption}, 12).w);
        // A new row starts below the lowest picture so far, so rows cannot overlap.
        if (next.x + width + kGap > kSheetWidth) next = {kGap, used.h};
        places.push_back({next.x, next.y + kCaption, size.w, size.h});
        next.x += width + kGap;
        used = {std::max(used.w, next.x), std::max(used.h, places.back().bottom() + kGap)};
    }
    // Small sheets are drawn at double density; tall ones are thinned to 8000 pixels, so a height
    // of 16000 gets 0.5.
    Canvas sheet(used, used.w < kSheetWidth * 0.55 && used.h < 700 ? 2 : std::min(1.0, kTallest / used.h));
    sheet.rect(sheet.box()).fill(Ink::hex(0x17141f));
    for (std::size_t i = 0; i < exhibits.size(); ++i) {
        sheet.rect(places[i]).fill(Ink::hex(0x2b2638));
        sheet.draw(exhibits[i].image, places[i]);
        drawLetters(sheet, exhibits[i].caption, {places[i].x, places[i].y - 5}, 12, plain(ink::silver));
    }
    return sheet.image();
}

}
