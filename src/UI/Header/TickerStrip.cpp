/*
 * Turns a message into a line of labels and coins and scrolls it across the strip. addAMessage
 * places the line just beyond the right edge, layOut fills it from left to right, and the line
 * removes itself once it has passed the left edge. The lines are children of background_, which is
 * how isEmpty knows whether any are still running.
 */
#include "UI/Header/TickerStrip.h"

#include "Config.h"
#include "UI/Screen.h"

#include <algorithm>
#include <charconv>

namespace casino {
namespace {

constexpr int kBackgroundTag = 99;
constexpr double kCrossingTime = 9;
constexpr double kGap = 25;
constexpr int kDefaultSize = 11;
constexpr int kSmallestSize = 10;
constexpr int kLargestSize = 18;

int numberAt(const List<std::string>& fields, int index, int fallback) {
    if (index > fields.size()) return fallback;
    // from_chars leaves its target unchanged when the text isn't a number or doesn't fit, so the
    // fallback survives bad input.
    std::from_chars(fields[index].data(), fields[index].data() + fields[index].size(), fallback);
    return fallback;
}

/// These add an item at `x` and give the width that it takes.
double addText(Node& line, double x, std::string_view text, std::string_view style) {
    const List<std::string> fields = quor::splitStr(style, ",");
    const auto channel = [&](int index) {
        return static_cast<std::uint8_t>(std::clamp(numberAt(fields, index, 255), 0, 255));
    };
    int size = numberAt(fields, 4, kDefaultSize);
    // A size out of range goes back to the default rather than to the nearest limit: 30 gives 11,
    // not 18.
    if (size < kSmallestSize || size > kLargestSize) size = kDefaultSize;

    const bool android = quor::isAndroid();
    const auto label = line.add<Label>({.anchor = anchors::left, .position = {x, android ? 14 : 13}}, text,
                                       Font::system(android ? size - 1 : size));
    label->setColor({channel(1), channel(2), channel(3)});
    return label->width();
}

double addCoin(Node& line, double x) {
    const auto coin =
        line.add<Sprite>({.anchor = anchors::left, .position = {x + 1, 14}, .scale = 0.4}, "header/res/coin.png");
    // Counts the 1 by which the coin is moved right, so the next item doesn't overlap it.
    return 1 + coin->boundingBox().width;
}

double layOut(Node& line, std::string_view message) {
    double width = 0;
    for (const std::string& segment : quor::splitStr(message, "|")) {
        // Splits at the last "#", so the text may hold others: "Win #1#255,0,0" gives the text
        // "Win #1".
        if (const std::size_t mark = segment.rfind('#'); mark != std::string::npos)
            width += addText(line, width, segment.substr(0, mark), segment.substr(mark + 1));
        else if (segment == "L:1")
            width += addCoin(line, width);
    }
    return width;
}

}

TickerStrip::TickerStrip(std::string_view background) {
    background_ = add<Sprite>({.anchor = anchors::bottomLeft}, background);
    background_->setTag(kBackgroundTag);
    // The strip clips at its own bounds, and addAMessage takes its speed and start from this
    // width.
    setSize(background_->size());
    setClipping(true);
    setTag(kTag);
    place({.anchor = anchors::center, .position = {400, 4}, .z = -1, .name = "ticker"});
}

void TickerStrip::addAMessage(std::string_view message, Callback<> madeRoom) {
    // The speed depends on the strip, not on the message, so lines never catch up with one
    // another. The floor of 1 keeps the divisions below from dividing by zero.
    const double speed = std::max(width(), 1.0) / kCrossingTime;
    const Ref<Node> line = background_->add<Node>({.position = {width(), 0}});
    const double length = layOut(*line, message);
    line->run(act::sequence(act::moveTo((width() + length) / speed, {-length, 0}), act::removeSelf()));
    // Runs when the line's end is 25 inside the right edge. For a strip of 600 and a line of 200,
    // the speed is 66.7, room is made after 3.4 seconds and the line is gone after 12.
    line->after((length + kGap) / speed, std::move(madeRoom));
}

}
