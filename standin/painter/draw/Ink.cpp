/*
 * Reads colours from words and derives shades by arithmetic on their parts. Names are looked up in
 * a fixed table before hex digits are tried. The shade methods return new colours and build on
 * each other: darkening first saturates, then mixes with black. The ramps arrange such shades as
 * gradient stops in rising order from 0 to 1.
 */
#include "painter/draw/Ink.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace standin::paint {
namespace {

constexpr std::pair<std::string_view, Ink> kNames[] = {
    {"white", ink::white},
    {"black", ink::black},
    {"grey", ink::grey},
    {"gold", ink::gold},
    {"silver", ink::silver},
    {"bronze", Ink::hex(0xcf7f3e)},
    {"red", ink::red},
    {"crimson", Ink::hex(0xa80f35)},
    {"orange", ink::orange},
    {"yellow", Ink::hex(0xffe838)},
    {"lime", Ink::hex(0x9be021)},
    {"green", ink::green},
    {"forest", Ink::hex(0x14803c)},
    {"teal", ink::teal},
    {"cyan", ink::cyan},
    {"ice", Ink::hex(0xa5e4ff)},
    {"blue", ink::blue},
    {"navy", Ink::hex(0x1f3596)},
    {"purple", ink::purple},
    {"violet", Ink::hex(0x5a35d8)},
    {"magenta", Ink::hex(0xc920c4)},
    {"pink", ink::pink},
    {"brown", Ink::hex(0x96501e)},
    {"sand", Ink::hex(0xe2b066)},
    {"cream", Ink::hex(0xfff1cc)},
    {"night", Ink::hex(0x2c1a5e)},
    {"slate", Ink::hex(0x46526e)},
};

}

std::optional<Ink> Ink::parse(std::string_view word) {
    for (const auto& [name, named] : kNames)
        if (name == word) return named;
    if (!word.starts_with('#') || (word.size() != 7 && word.size() != 9)) return std::nullopt;
    unsigned digits = 0;
    const char* end = word.data() + word.size();
    // Parsing stops at the first character that is no hex digit, so "#12g456" ends early and is
    // refused.
    if (std::from_chars(word.data() + 1, end, digits, 16).ptr != end) return std::nullopt;
    // "#ff000080" splits into the colour ff0000 and the opacity 0x80, which is 128 / 255 or about
    // 0.5.
    return word.size() == 7 ? hex(digits) : hex(digits >> 8).alpha((digits & 0xff) / 255.0);
}

Ink Ink::richer(double amount) const {
    // The floor of 0.001 keeps black from dividing by zero.
    const double top = std::max({r, g, b, 0.001});
    // The largest part stays as it is and the others sink: at amount 0.5, a part half as large as
    // the top falls to about 0.27 of it.
    auto deepen = [&](double part) { return top * std::pow(part / top, 1 + amount * 1.8); };
    return {deepen(r), deepen(g), deepen(b), a};
}

Ink Ink::darker(double amount) const {
    // The black takes this colour's own alpha, so mixing leaves the opacity alone.
    return richer(amount).mixed(ink::black.alpha(a), amount);
}

Ink Ink::lighter(double amount) const {
    // Amount 0 changes nothing and 1 gives white. Even a part at 0 rises, to 0.25 at amount 0.5.
    auto tint = [&](double part) { return 1 - std::pow(1 - part, 1 + amount * 1.6) * (1 - amount * amount); };
    return {tint(r), tint(g), tint(b), a};
}

Ink Ink::mixed(Ink other, double share) const {
    return {std::lerp(r, other.r, share), std::lerp(g, other.g, share), std::lerp(b, other.b, share),
            std::lerp(a, other.a, share)};
}

Ramp metal(Ink base) {
    return {{0, base.lighter(0.85)},
            {0.42, base.lighter(0.15)},
            {0.58, base.darker(0.14)},
            {0.8, base},
            {1, base.lighter(0.45)}};
}

Ramp candy(Ink base) {
    return {{0, base.lighter(0.42)}, {0.45, base}, {0.8, base.darker(0.25)}, {1, base.darker(0.08)}};
}

Ramp halo(Ink base) {
    // The last stop is fully clear, so the glow ends without an edge.
    return {{0, base},
            {0.25, base.alpha(0.72)},
            {0.55, base.richer(0.5).alpha(0.3)},
            {0.8, base.richer(0.8).alpha(0.08)},
            {1, base.richer(1).alpha(0)}};
}

}
