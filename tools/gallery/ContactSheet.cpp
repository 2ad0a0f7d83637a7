/*
 * Lays out the PNG pictures under a folder in captioned grids of up to sixteen. makeContactSheets
 * finds and sorts them, cuts the list into slices and names the files; writeSheet draws one slice,
 * calling drawPicture for each cell. Cairo's objects sit in unique_ptrs with their own destroy
 * functions, so an early return or an error frees them too.
 */
#include "gallery/ContactSheet.h"

#include "core/Error.h"

#include <cairo.h>
#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>

namespace tools {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kColumns = 4, kPerSheet = 16;
constexpr int kWidth = 480, kHeight = 270, kGap = 8, kCaption = 22;
// The distance from one cell to the next: 480 + 8 = 488 across and 270 + 22 + 8 = 300 down.
constexpr int kPitchX = kWidth + kGap, kPitchY = kHeight + kCaption + kGap;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void drawPicture(cairo_t* pen, const fs::path& file, double left, double top) {
    cairo_set_source_rgb(pen, 0.92, 0.9, 0.85);
    cairo_move_to(pen, left + 2, top + kHeight + kCaption - 6);
    cairo_show_text(pen, file.stem().c_str());

    const Surface picture(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    // A file that cannot be read keeps its caption above an empty cell, so it is noticed without
    // losing the sheet.
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) return;
    // The smaller ratio makes the whole picture fit in its shape: 960 by 1080 gives 0.5 and 0.25,
    // so 0.25 is used. Small pictures are enlarged.
    const double scale = std::min(1.0 * kWidth / cairo_image_surface_get_width(picture.get()),
                                  1.0 * kHeight / cairo_image_surface_get_height(picture.get()));
    // Saved and restored so that the shift and scale do not carry over to the next cell.
    cairo_save(pen);
    cairo_translate(pen, left, top);
    cairo_scale(pen, scale, scale);
    cairo_set_source_surface(pen, picture.get(), 0, 0);
    cairo_paint(pen);
    cairo_restore(pen);
}

void writeSheet(std::span<const fs::path> pictures, const std::string& file) {
    // Needs at least one picture, since columns is a divisor below. Three pictures make a sheet
    // three columns wide; six make four columns and (6 + 3) / 4 = 2 rows.
    const auto columns = static_cast<int>(std::min(kColumns, pictures.size()));
    const auto rows = static_cast<int>((pictures.size() + kColumns - 1) / kColumns);
    const Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * kPitchX + kGap, rows * kPitchY + kGap),
                        cairo_surface_destroy);
    const Context pen(cairo_create(sheet.get()), cairo_destroy);
    cairo_set_source_rgb(pen.get(), 0.1, 0.1, 0.12);
    cairo_paint(pen.get());
    cairo_set_font_size(pen.get(), 15);
    for (int index = 0; index < std::ssize(pictures); ++index) {
        const int column = index % columns, row = index / columns;
        drawPicture(pen.get(), pictures[index], kGap + column * kPitchX, kGap + row * kPitchY);
    }
    if (cairo_surface_write_to_png(sheet.get(), file.c_str()) != CAIRO_STATUS_SUCCESS)
        platform::fail(fmt::format("cannot write {}", file));
}

}

std::vector<std::string> makeContactSheets(const std::string& folder) {
    // A missing folder gives no sheets and is not an error.
    if (!fs::is_directory(folder)) return {};
    std::vector<fs::path> pictures;
    for (const fs::path& file : fs::recursive_directory_iterator(folder))
        if (file.extension() == ".png") pictures.push_back(file);
    // The file system lists files in no fixed order; sorting gives the same sheets each time.
    std::ranges::sort(pictures);

    std::vector<std::string> sheets;
    for (std::size_t first = 0; first < pictures.size(); first += kPerSheet) {
        // Twenty pictures under "shots" give shots.png with sixteen and shots-2.png with four.
        // They lie beside the folder, so the next run does not take them for pictures.
        sheets.push_back(first == 0 ? folder + ".png" : fmt::format("{}-{}.png", folder, sheets.size() + 1));
        writeSheet(std::span(pictures).subspan(first, std::min(kPerSheet, pictures.size() - first)), sheets.back());
    }
    return sheets;
}

}
