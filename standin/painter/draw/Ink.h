#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace standin::paint {

/// A colour with straight alpha, each part from 0 to 1.
struct Ink {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    static constexpr Ink hex(unsigned rgb) {
        return {(rgb >> 16 & 0xff) / 255.0, (rgb >> 8 & 0xff) / 255.0, (rgb & 0xff) / 255.0};
    }
    /// A colour's name, "#rrggbb" or "#rrggbbaa".
    static std::optional<Ink> parse(std::string_view word);

    /// Shades keep their richness: gold darkens towards amber and not towards olive.
    Ink darker(double amount) const;
    Ink lighter(double amount) const;
    /// As bright, but more saturated.
    Ink richer(double amount) const;
    Ink mixed(Ink other, double share) const;
    Ink alpha(double opacity) const { return {r, g, b, a * opacity}; }
    double luma() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
    bool operator==(const Ink&) const = default;
};

namespace ink {
inline constexpr Ink white = Ink::hex(0xffffff), black = Ink::hex(0x000000), gold = Ink::hex(0xffc42e),
                     silver = Ink::hex(0xc3cddd), red = Ink::hex(0xe6202e), orange = Ink::hex(0xff8214),
                     green = Ink::hex(0x3fbf1f), teal = Ink::hex(0x10b3a0), cyan = Ink::hex(0x2fcbff),
                     blue = Ink::hex(0x1f74ee), purple = Ink::hex(0x8429d6), pink = Ink::hex(0xf23ca2),
                     grey = Ink::hex(0x8b8b96);
}

struct Stop {
    double at;
    Ink ink;
};
using Ramp = std::vector<Stop>;

/// Polished metal, lit from above.
Ramp metal(Ink base);
/// The face of something glossy, such as a button.
Ramp candy(Ink base);
/// Light that falls off from the middle.
Ramp halo(Ink base);

}
