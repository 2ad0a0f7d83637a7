#include "gallery/Gallery.h"
#include "gallery/Run.h"

#include "UI/Quests/BoxLadder.h"
#include "Utils/JackpotCounters.h"
#include "Utils/Stage.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Nodes.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tools {
namespace {

using namespace platform;

/// The panel's own heights, within its 285, between which the GRAND figure stands clear of the tags above and below.
constexpr double kFigureFoot = 228, kFigureTop = 242, kPlateHeight = 285;
/// How far past the plate's sides the figure is looked for.
constexpr double kBeside = 12;
/// The least room between the figure's glyphs and the rim's inner edge, in the panel's own units of its 110 wide plate,
/// which a screen or a tower that stands smaller scales.
constexpr double kClearOfRim = 4.5, kPlateWidth = 110;

std::string deviceName(Device device) {
    return device == Device::Tablet ? "tablet" : device == Device::WidePhone ? "wide phone" : "phone";
}

Image shotOf(Studio& game, const std::string& file) {
    game.shot(file);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::optional<Image> image = Image::decode(bytes.str());
    EXPECT_TRUE(image) << file;
    return image ? std::move(*image) : Image{};
}

/// Pixel columns and rows of the screen's picture that a box of the world covers.
struct Pixels {
    int left, right, top, bottom;
};

Pixels pixelsOf(const Image& image, const Rect& box) {
    const Size screen = casino::quor::winSize();
    const double perUnit = image.width() / screen.width;
    return {std::max(0, int(box.x * perUnit)), std::min(image.width() - 1, int(box.right() * perUnit)),
            std::max(0, int((screen.height - box.top()) * perUnit)),
            std::min(image.height() - 1, int((screen.height - box.y) * perUnit))};
}

bool isGold(const Color& pixel) {
    return pixel.r > 170 && pixel.g > 120 && pixel.b < 110;
}

struct Span {
    int left = -1, right = -1;
};

/// The columns where the two pictures differ.
Span differing(const Image& with, const Image& without, const Pixels& area) {
    Span span;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) {
            const Color a = with.at(x, y), b = without.at(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24) continue;
            if (span.left < 0 || x < span.left) span.left = x;
            span.right = std::max(span.right, x);
        }
    return span;
}

/// The rim's inner edges: the nearest gold column to each side of the middle, in a picture without the figure.
Span rimInside(const Image& without, const Pixels& area) {
    Span rim{area.left, area.right};
    const int middle = (area.left + area.right) / 2;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = middle; x >= area.left; --x)
            if (isGold(without.at(x, y))) {
                rim.left = std::max(rim.left, x);
                break;
            }
        for (int x = middle; x <= area.right; ++x)
            if (isGold(without.at(x, y))) {
                rim.right = std::min(rim.right, x);
                break;
            }
    }
    return rim;
}

// The pools show at most eight characters: the tower's GRAND figure, drawn 1.3 times larger, keeps its glyphs clear of
// the plate's gold rim with the widest of them on every screen, where the tower stands as before.
TEST(BoxLadderPanel, TheGrandFigureKeepsClearOfTheRim) {
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("ladder-rim-{}", ::getpid());
    std::filesystem::create_directories(folder);
    for (const Device device : {Device::AsWritten, Device::WidePhone, Device::Tablet})
        lookAtEntry("box-ladder/panel", device, [&](Studio& game) {
            Ref<casino::LadderPanel> panel;
            engine().runningScene()->walk([&](Node& node) {
                if (auto* found = dynamic_cast<casino::LadderPanel*>(&node)) panel = Ref<casino::LadderPanel>(found);
            });
            ASSERT_TRUE(panel && panel->panel_labels.size() == 2) << deviceName(device);
            const Ref<casino::JackPotLabelUpte> grand = panel->panel_labels[2];
            const Rect plate = panel->root->worldBox();
            const double foot = plate.y + plate.height * kFigureFoot / kPlateHeight;
            const double top = plate.y + plate.height * kFigureTop / kPlateHeight;
            const Rect rows{plate.x - kBeside, foot, plate.width + 2 * kBeside, top - foot};
            game.wait(1);
            for (const casino::Numeric pool : {casino::Numeric(198'680'000), casino::Numeric(999'999),
                                               casino::Numeric(999'990'000), casino::Numeric(999'990'000'000)}) {
                grand->toNumber(pool);
                grand->stopRolToAim();
                game.wait(0.1);
                const std::string where = fmt::format("{} on a {}", grand->text(), deviceName(device));
                const Image with = shotOf(game, (folder / "with.png").string());
                grand->setVisible(false);
                game.wait(0.05);
                const Image without = shotOf(game, (folder / "without.png").string());
                grand->setVisible(true);
                const Pixels area = pixelsOf(with, rows);
                const Span drawn = differing(with, without, area);
                const Span rim = rimInside(without, area);
                const double clear =
                    kClearOfRim / kPlateWidth * plate.width * with.width() / casino::quor::winSize().width;
                ASSERT_GE(drawn.left, 0) << where;
                EXPECT_GE(drawn.left - rim.left, clear)
                    << where << ": the glyphs from " << drawn.left << " px, the rim's inner edge at " << rim.left;
                EXPECT_GE(rim.right - drawn.right, clear)
                    << where << ": the glyphs to " << drawn.right << " px, the rim's inner edge at " << rim.right;
            }
        });
    std::filesystem::remove_all(folder);
}

}
}
