/*
 * Encodes an image as PNG in memory. encodePng hands libpng one row at a time: straighten turns
 * its pixels into plain RGBA, and append collects the output in a string.
 */
#include "painter/files/Files.h"

#include <array>
#include <cmath>
#include <png.h>
#include <zlib.h>

namespace standin::paint {
namespace {

void straighten(std::span<const std::uint32_t> from, std::uint8_t* to) {
    for (const std::uint32_t pixel : from) {
        const std::uint32_t alpha = pixel >> 24;
        // Undoes the multiplication by alpha in 16-bit fixed point: alpha 128 gives a gain of
        // 130560, which takes a channel of 64 to 128. Alpha 0 gives 0 and avoids a division by
        // zero. Even at alpha 1 the product fits 32 bits.
        const std::uint32_t gain = alpha == 255 ? 1 << 16 : alpha ? (255 << 16) / alpha : 0;
        for (const int shift : {16, 8, 0})
            *to++ = static_cast<std::uint8_t>(std::min(255u, ((pixel >> shift & 0xff) * gain + 0x8000) >> 16));
        *to++ = static_cast<std::uint8_t>(alpha);
    }
}

void append(png_structp png, png_bytep data, std::size_t size) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

}

std::string encodePng(const Image& image, double scale) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, append, [](png_structp) {});
    // Packs travel over loopback, so speed matters more than size.
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_IHDR(png, info, image.width(), image.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The chunk holds whole numbers, so the density is stored in thousandths: density 2 at scale
    // 1.5 gives 3000.
    const auto density = static_cast<png_uint_32>(std::lround(image.density() * scale * 1000));
    png_set_pHYs(png, info, density, density, PNG_RESOLUTION_UNKNOWN);
    png_write_info(png, info);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width()) * 4);
    for (int y = 0; y < image.height(); ++y) {
        straighten(image.pixels(y), row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}
