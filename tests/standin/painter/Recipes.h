/*
 * A test fixture that writes YAML recipes into a temporary folder, paints them and gives back the
 * files of the zip by name. paint() writes a recipe of one pack and hands over to pack(), which
 * builds a new Content over the folder and unzips its answer.
 */
#pragma once

#include "core/Value.h"
#include "painter/Content.h"
#include "shell/TempFolder.h"
#include "shell/Zip.h"

#include <gmock/gmock.h>
#include <map>

namespace standin {

/// Recipes and a cache of their own, in a folder that goes away.
class Recipes : public testing::Test {
protected:
    using Files = std::map<std::string, std::string>;

    void write(const std::string& name, std::string_view text) { folder.write("recipes/" + name, text); }

    ContentOptions options(std::vector<std::string> sets = {}, const std::string& cache = "cache") const {
        return {std::move(sets), {folder.path() + "recipes"}, folder.path() + cache};
    }

    Files pack(const std::string& serverPath, std::vector<std::string> sets = {}) const {
        Files files;
        platform::ZipReader zip(Content(options(std::move(sets))).packZip(serverPath).value());
        // Ends when the reader has no further entry; a name that came twice would keep its last
        // bytes.
        while (auto entry = zip.next())
            files[entry->name] = entry->bytes;
        return files;
    }

    /// The pack of these lines under `files:`, which start on line 3.
    Files paint(const std::string& lines) {
        write("one.yaml", "pack: one\nfiles:\n" + lines);
        return pack("res/one");
    }

    static std::vector<std::string> names(const Files& files) {
        std::vector<std::string> all;
        for (const auto& [name, bytes] : files)
            all.push_back(name);
        return all;
    }

    /// The size on screen, from the header and the density.
    static std::pair<double, double> sizeOf(const std::string& png) {
        auto number = [&](std::size_t at) {
            double value = 0;
            // Big-endian: the bytes 0 0 1 44 give 1 * 256 + 44 = 300. As unsigned char, bytes
            // above 127 do not count as negative.
            for (const unsigned char byte : png.substr(at, 4))
                value = value * 256 + byte;
            return value;
        };
        // PNG keeps its width at byte 16, its height at 20 and the pixels per metre right after
        // the pHYs tag, so the picture must have that chunk. 100 pixels at 2000 per metre give 50.
        const double density = number(png.find("pHYs") + 4) / 1000;
        return {number(16) / density, number(20) / density};
    }

    static platform::Value json(const std::string& text) { return platform::Value::fromJson(text).value(); }

    platform::TempFolder folder;
};

}
