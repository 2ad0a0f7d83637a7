/*
 * Reads size and density from the first bytes of a PNG or JPEG, turns whole files into RGBA pixels
 * and back through SDL_image, and reworks pixels in memory. Decoding passes the header check
 * before SDL_image sees the bytes, and ends in toImage. Writing collects the PNG in a string, then
 * splices in a pHYs chunk that readPngHeader reads back as the density.
 */
#include "engine/Image.h"

#include "engine/Canvas.h"
#include "engine/render/Sdl.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <zlib.h>

namespace platform {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xff\xd8";
constexpr std::uint32_t kMaxSide = 8192;

/// A chunk is its length, its type, its data and a checksum.
constexpr std::size_t kChunkOverhead = 12;
// IHDR holds 13 bytes of data, so the chunk takes 25 and the one after it starts at byte 33 of the
// file.
constexpr std::size_t kHeaderChunkSize = kChunkOverhead + 13;
constexpr std::size_t kDensityDataSize = 9;
// A density of 2 is stored as 2000.
constexpr double kDensityUnit = 1000;
constexpr double kMinDensity = 0.25;
constexpr double kMaxDensity = 8;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t length) {
    std::uint32_t number = 0;
    // Without the cast, a byte from 0x80 up would be sign-extended where char is signed, and would
    // overwrite the higher bits.
    for (const char byte : bytes.substr(at, length))
        number = number << 8 | static_cast<unsigned char>(byte);
    return number;
}

std::string bigEndian(std::uint32_t number) {
    return {static_cast<char>(number >> 24), static_cast<char>(number >> 16), static_cast<char>(number >> 8),
            static_cast<char>(number)};
}

std::optional<ImageHeader> headerOfSize(std::uint32_t width, std::uint32_t height) {
    // Compared while still unsigned, so that a huge value is refused before it is cast to int.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    return ImageHeader{static_cast<int>(width), static_cast<int>(height)};
}

double densityIn(std::string_view data) {
    // The last byte is the unit. Only 0, no known unit, is read as a density; a file that gives
    // pixels per metre counts as 1, as does a density out of range.
    if (data.size() != kDensityDataSize || data.back() != 0) return 1;
    const double density = bigEndian(data, 0, 4) / kDensityUnit;
    return density >= kMinDensity && density <= kMaxDensity ? density : 1;
}

std::optional<ImageHeader> readPngHeader(std::string_view bytes) {
    std::size_t at = kPngSignature.size();
    if (bytes.size() < at + kHeaderChunkSize || bytes.substr(at + 4, 4) != "IHDR") return std::nullopt;
    std::optional<ImageHeader> header = headerOfSize(bigEndian(bytes, at + 8, 4), bigEndian(bytes, at + 12, 4));
    // Steps from chunk to chunk until the pixel data, which pHYs has to precede. Bytes that end
    // before an IDAT give no header.
    while (header && at + 8 <= bytes.size()) {
        const std::size_t length = bigEndian(bytes, at, 4);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IDAT") return header;
        if (type == "pHYs") header->density = densityIn(bytes.substr(at + 8, length));
        at += length + kChunkOverhead;
    }
    return std::nullopt;
}

std::optional<ImageHeader> readJpegHeader(std::string_view bytes) {
    constexpr std::uint32_t kFirstFrameMarker = 0xffc0, kLastFrameMarker = 0xffc2;
    // A segment's length counts its own two bytes but not the marker: one at 2 with length 16 puts
    // the next at 20. The nine bytes reach to the end of the width, which follows the height in a
    // frame header.
    for (std::size_t at = kJpegSignature.size(); at + 9 <= bytes.size(); at += 2 + bigEndian(bytes, at + 2, 2)) {
        const std::uint32_t marker = bigEndian(bytes, at, 2);
        if (marker >= kFirstFrameMarker && marker <= kLastFrameMarker)
            return headerOfSize(bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2));
    }
    return std::nullopt;
}

std::string densityChunk(double density) {
    const std::string perUnit = bigEndian(static_cast<std::uint32_t>(std::lround(density * kDensityUnit)));
    // The zero is added as a char because the literal "\0" would append nothing. The checksum
    // covers type and data, but not the length.
    const std::string body = "pHYs" + perUnit + perUnit + '\0';
    const auto checksum = crc32_z(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
    return bigEndian(kDensityDataSize) + body + bigEndian(static_cast<std::uint32_t>(checksum));
}

// Reports all items as written, since a smaller count would mean failure to SDL.
std::size_t appendToString(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}

}

std::optional<ImageHeader> ImageHeader::read(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) return readPngHeader(bytes);
    if (bytes.starts_with(kJpegSignature)) return readJpegHeader(bytes);
    return std::nullopt;
}

Image::Image(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

std::optional<Image> Image::decode(std::string_view bytes) {
    // The header check keeps other formats and absurd sizes away from the decoders.
    if (!ImageHeader::read(bytes)) return std::nullopt;
    // The stream reads the bytes in place, and SDL_TRUE has the loader close it.
    const SdlSurface surface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE));
    return surface ? toImage(*surface) : std::nullopt;
}

std::optional<Image> toImage(SDL_Surface& surface) {
    const SdlSurface rgba(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w == 0) return std::nullopt;
    Image image(rgba->w, rgba->h);
    // Copied row by row because the surface's pitch may be wider than its pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.at(0, y), static_cast<const char*>(rgba->pixels) + y * rgba->pitch, rgba->w * sizeof(Color));
    return image;
}

std::string Image::toPng(double density) const {
    // The surface borrows this image's pixels rather than copying them.
    const SdlSurface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(data()), width_, height_, 32,
                                                                width_ * int{sizeof(Color)}, SDL_PIXELFORMAT_RGBA32));
    std::string png;
    SDL_RWops stream{};
    stream.write = appendToString;
    stream.hidden.unknown.data1 = &png;
    // SDL_FALSE because the stream lives on the stack and is not SDL's to free.
    if (!surface || IMG_SavePNG_RW(surface.get(), &stream, SDL_FALSE) != 0) return {};
    // Right after IHDR, and so ahead of the pixels. Density 1 needs no chunk, being what a reader
    // assumes.
    if (density != 1) png.insert(kPngSignature.size() + kHeaderChunkSize, densityChunk(density));
    return png;
}

void Image::premultiply() {
    for (Color& pixel : pixels_)
        pixel = modulate(pixel, {pixel.a, pixel.a, pixel.a});
}

void Image::flipVertically() {
    // With an odd height the middle row stays: of five rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(&at(0, y), &at(0, y) + width_, &at(0, height_ - 1 - y));
}

Image Image::halved() const {
    Image half((width_ + 1) / 2, (height_ + 1) / 2);
    for (int y = 0; y < half.height_; ++y) {
        const Color* upper = &at(0, 2 * y);
        const Color* lower = &at(0, std::min(2 * y + 1, height_ - 1));
        for (int x = 0; x < half.width_; ++x) {
            // An odd last column is paired with itself: at width 5, x = 2 takes column 4 twice.
            // The rows do likewise.
            const int left = 2 * x, right = std::min(left + 1, width_ - 1);
            const Color p = upper[left], q = upper[right], r = lower[left], s = lower[right];
            // Adding 2 rounds to nearest: a sum of 6 gives 2, and 5 gives 1.
            const auto mean = [](int sum) { return static_cast<std::uint8_t>((sum + 2) / 4); };
            half.at(x, y) = {mean(p.r + q.r + r.r + s.r), mean(p.g + q.g + r.g + s.g), mean(p.b + q.b + r.b + s.b),
                             mean(p.a + q.a + r.a + s.a)};
        }
    }
    return half;
}

Image Image::padded() const {
    Image larger(width_ + 2, height_ + 2);
    for (int y = 0; y < larger.height_; ++y) {
        // A height of 2 becomes 4, with rows 0 and 1 from source row 0, and 2 and 3 from row 1.
        // The image must have at least one pixel.
        const Color* row = &at(0, std::clamp(y - 1, 0, height_ - 1));
        larger.at(0, y) = row[0];
        std::copy_n(row, width_, &larger.at(1, y));
        larger.at(width_ + 1, y) = row[width_ - 1];
    }
    return larger;
}

}
