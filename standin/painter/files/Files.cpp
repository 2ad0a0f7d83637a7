/*
 * Turns one recipe entry into finished files, keyed by path. The file ending, together with a few
 * words in the recipe, chooses the painter, and failures are tied to the entry's place in the
 * recipe. Pictures are arranged once and then painted moment by moment; equal moments share one
 * image, which lets the encoder skip repeats. Small helpers for paths and digests follow.
 */
#include "painter/files/Files.h"

#include "painter/Content.h"
#include "painter/kit/Flatten.h"
#include "painter/recipe/Words.h"
#include "painter/sound/Sound.h"

#include <array>
#include <fmt/core.h>
#include <openssl/evp.h>

namespace standin::paint {
namespace {

/// Runs of pictures are taken to play at 12 a second.
constexpr int kFramesPerPicture = 5;

/// The one line that describes a font, a sound or particles; `usual` when the recipe leaves it out.
Line onlyLine(const Entry& entry, const std::string& kind) {
    const auto& lines = entry.item.children;
    if (lines.size() > 1) lines[1].origin.fail("this kind of file takes one line");
    // An absent line still gets the entry's origin, so that errors can point somewhere.
    Item item = lines.empty() ? Item{"", {}, entry.item.origin} : lines.front();
    // The kind may be left out: "heavy" for a font becomes "font heavy".
    if (!item.text.starts_with(kind)) item.text = kind + ' ' + item.text;
    return Line(item);
}

Painted paintPictures(const Entry& entry, double scale) {
    Painted files;
    // Frames that share pixels have the same surface and are encoded once. `frames` keeps the
    // surfaces alive, so a pointer cannot come to mean another image.
    std::map<cairo_surface_t*, std::string> encoded;
    const auto frames = paintFrames(entry.item, entry.style, entry.paths.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::string& bytes = encoded[frames[i].surface()];
        if (bytes.empty()) bytes = encodePng(frames[i], scale);
        files[entry.paths[i]] = bytes;
    }
    return files;
}

Painted paintByEnding(const Entry& entry) {
    const Line head(entry.item);
    const std::string ending = entry.ending(), &path = entry.paths.front();
    const double scale = head.value("scale", 1);
    if (scale < 0.1 || scale > 4) head.origin.fail("scale must lie between 0.1 and 4");
    // The order of these tests matters. Pictures go first because their markers must become real
    // images, while other markers must be caught before a painter tries to read them as content.
    if (ending == ".png" || ending == ".jpg") return paintPictures(entry, scale);
    if (entry.isJust("marker")) return {{path, ending == ".csb" || ending == ".json" ? "{}" : "1"}};
    if (ending == ".csb") return paintLayout(entry, scale);
    if (ending == ".json" || ending == ".skel") return paintClip(entry, scale);
    if (ending == ".fnt") return paintBitmapFont(path, onlyLine(entry, "font"), scale);
    if (ending == ".ttf" || ending == ".otf")
        return {{path, fontFile(onlyLine(entry, "font").has("heavy") ? Weight::Black : Weight::Bold)}};
    if (ending == ".mp3") return {{path, renderSound(onlyLine(entry, "sound"))}};
    if (head.has("sheet")) return paintSheet(entry, scale);
    if (ending == ".plist") return paintParticles(path, onlyLine(entry, "particles"), entry.style, scale);
    // Any other ending is plain text: one line for each child, with no line feed after the last.
    std::vector<std::string> lines;
    lines.reserve(entry.item.children.size());
    for (const Item& line : entry.item.children)
        lines.push_back(unquote(line.text));
    return {{path, join(lines, "\n")}};
}

}

Painted paintEntry(const Entry& entry) {
    try {
        return paintByEnding(entry);
    } catch (const RecipeError&) {
        throw;
    } catch (const std::exception& error) {
        entry.item.origin.fail(error.what());
    }
}

std::vector<Image> paintFrames(const Item& file, const Style& style, std::size_t count) {
    Line(file).allowOnly({"scale centered row column cols gap pad"});
    if (file.children.empty()) file.origin.fail("say what the picture shows, or write 'marker'");
    // The copies share a single pixel's surface.
    if (file.children.front().text == "marker") return std::vector(count, Image(1, 1, 1));
    const Element root = arrange(file, style, std::nullopt);
    // Four pictures span 20 frames and are taken at frames 0, 5, 10 and 15.
    Flattener flattener(root, style, {.frames = int(count) * kFramesPerPicture, .framesPerPicture = kFramesPerPicture});
    if (count == 1) return {flattener.picture()};

    std::vector<Image> frames;
    std::map<std::string, Image> known;
    for (std::size_t i = 0; i < count; ++i) {
        const double frame = double(i) * kFramesPerPicture;
        // The text for a moment serves as the key: when it has come up before, the earlier image
        // is used again and nothing is painted.
        const auto [moment, isNew] = known.try_emplace(flattener.moment(frame));
        if (isNew) moment->second = flattener.picture(frame);
        frames.push_back(moment->second);
    }
    return frames;
}

std::string md5(std::string_view bytes) {
    std::array<unsigned char, 16> digest{};
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned char byte : digest)
        hex += fmt::format("{:02x}", byte);
    return hex;
}

std::string withEnding(const std::string& path, std::string_view ending) {
    // `ending` brings its own dot. A path without any dot is kept whole and the ending is added.
    return path.substr(0, path.rfind('.')).append(ending);
}

std::string fileName(const std::string& path) {
    // Without a slash, `npos + 1` wraps to 0 and the whole path is returned.
    return path.substr(path.rfind('/') + 1);
}

}
