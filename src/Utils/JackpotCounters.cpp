/*
 * Draws a jackpot number as a row of separate characters behind a clipping window and rolls the
 * ones that change. `setUpDate` starts a loop that asks the roll state for its next value on each
 * tick. A rolled value swaps only the changed characters, while a new length or a plain
 * `setString` rebuilds the row. The two subclasses supply the characters, their positions and the
 * three heights between which they slide; these must be set before a row is built. `text_`,
 * `cacheValue_` and `characters_` describe the same row and have to change together.
 */
#include "Utils/JackpotCounters.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace casino {
namespace {

// Half a tick, so a changed character is at rest before the next tick can replace it.
constexpr double kSlideTime = JackpotRoll::kTickTime / 2;
constexpr double kLabelWindowWidth = 3000;
constexpr double kSpriteWindowWidth = 2048;
/// The picture counter's window, in heights of a digit.
constexpr double kSpriteWindowHeight = 1.3;

Coins wholePart(Numeric value) {
    // A value with a fraction is rounded down: 12.9 shows as 12.
    return value.whole().value_or(roundCoins(std::floor(value.real())));
}

}

JackpotCounter::JackpotCounter() {
    setCascadeOpacity(true);
    window_ = add<ClipRect>();
    window_->setCascadeOpacity(true);
}

void JackpotCounter::setNumber(Numeric value, bool restart) {
    toNumber(value);
    setString(value);
    // Only the stored value goes back to 0. The characters stay as drawn until the next redraw.
    if (restart) roll_.showValue = 0;
}

void JackpotCounter::toNumber(Numeric value) {
    roll_.aimValue = wholePart(value);
}

void JackpotCounter::setLabelColor(Color color) {
    color_ = color;
    // Characters take their colour when they are made, so the row is built anew.
    resetValue(roll_.showValue, false);
}

void JackpotCounter::setString(Numeric value) {
    roll_.showValue = wholePart(value);
    resetValue(roll_.showValue, false);
}

void JackpotCounter::setStringByRoll(Numeric value) {
    const Coins shown = roll_.showValue = wholePart(value);
    const std::string text = roll_.text(shown);
    // Another length would move every character, so the whole row is rebuilt. Equal lengths also
    // keep the index below within `text_` and `characters_`.
    if (JackpotRoll::numLen(shown) != JackpotRoll::numLen(cacheValue_) || text.size() != text_.size())
        return resetValue(shown, true);

    for (std::size_t index = 0; index < text.size(); ++index) {
        // From "1,299" to "1,301" the "1," stays and the last three characters roll.
        if (text[index] == text_[index]) continue;
        // The new character takes over the slot. The old one lives on in the window until its
        // slide ends and it removes itself.
        const Ref<Node> old = std::exchange(characters_[index], addCharacter(text[index]));
        // It may still be sliding in after a rebuild, and that move would work against this one.
        old->stopAllActions();
        old->run(act::sequence(act::spawn(act::moveTo(kSlideTime, {old->x(), lines_.up}), act::fadeOut(kSlideTime)),
                               act::removeSelf()));
        // The x comes first, because `slideIn` reads it for the end point of its move.
        characters_[index]->setX(old->x());
        slideIn(*characters_[index], kSlideTime);
    }
    text_ = text;
    cacheValue_ = shown;
}

void JackpotCounter::setUpDate() {
    // Keeps a second call from running two loops. Other actions run on the counter itself end here
    // as well.
    stopAllActions();
    run(act::forever(call([this] { upDateValue(); }), act::delay(JackpotRoll::kTickTime)));
}

NodeInfo JackpotCounter::describe() const {
    return {.kind = "counter", .text = text_};
}

void JackpotCounter::upDateValue() {
    // Without a next step the row stays as it is.
    if (const auto step = roll_.nextStep()) step->rolls ? setStringByRoll(step->value) : setString(step->value);
}

void JackpotCounter::resetValue(Coins value, bool animate) {
    cacheValue_ = value;
    text_ = roll_.text(value);
    // Also clears old characters that are still sliding out and are no longer in `characters_`.
    window_->removeAllChildren();
    characters_.clear();
    for (const char character : text_)
        characters_.push_back(addCharacter(character));

    // Asked for only now, since the picture counter measures the finished characters.
    const std::vector<double> posXList = freshPosXList();
    for (std::size_t index = 0; index < characters_.size(); ++index) {
        characters_[index]->setPosition(posXList[index], lines_.middle);
        // The first character stands still while the others slide in.
        if (animate && index > 0) slideIn(*characters_[index], JackpotRoll::kTickTime);
    }
    onRebuilt();
}

Ref<Node> JackpotCounter::addCharacter(char character) {
    Ref<Node> node = window_->addChild(makeCharacter(character));
    if (color_) node->setColor(*color_);
    return node;
}

void JackpotCounter::slideIn(Node& character, double time) const {
    character.setY(lines_.down);
    character.setOpacity(0);
    character.run(act::spawn(act::moveTo(time, {character.x(), lines_.middle}), act::fadeIn(time)));
}

JackPotLabelUpte::JackPotLabelUpte(double panelHeight) : panelHeight_(panelHeight) {
    window_->setArea({-kLabelWindowWidth / 2, 0, kLabelWindowWidth, panelHeight});
    setFontSize(kDefaultFontSize);
}

void JackPotLabelUpte::setFontSize(double size) {
    fontSize_ = size;
    // With a panel of 60 and size 20 the lines are at -6, 24 and 54. Characters already shown do
    // not move until the next rebuild.
    const double middle = panelHeight_ / 2 - 0.3 * size;
    lines_ = {.down = middle - 1.5 * size, .middle = middle, .up = middle + 1.5 * size};
}

Owned<Node> JackPotLabelUpte::makeCharacter(char character) const {
    return FONTS::newLabel(font_, {&character, 1});
}

std::vector<double> JackPotLabelUpte::freshPosXList() const {
    std::vector<double> positions;
    double width = 0;
    for (const char character : text()) {
        // Separators get a third of a digit's room. At size 30, "1,234" is 130 wide, and its
        // characters stand at -50, -30, -10, 20 and 50, centred on 0.
        const double room = character == ',' || character == '.' ? fontSize_ / 3 : fontSize_;
        positions.push_back(width + room / 2);
        width += room;
    }
    for (double& x : positions)
        x -= width / 2;
    return positions;
}

void JackPotLabelUpte::setMostWidth(double width) {
    mostWidth_ = width;
    // The scale at this moment becomes the full one, so set the scale before calling this. The
    // limit takes effect at the next rebuild.
    wantedScale_ = scaleX();
}

// Measured before the counter's own scale, which `onRebuilt` multiplies in.
double JackPotLabelUpte::rowWidth() const {
    if (characters_.empty()) return 0;
    double left = characters_.front()->boundingBox().x, right = left;
    for (const Ref<Node>& character : characters_) {
        const Rect box = character->boundingBox();
        left = std::min(left, box.x);
        right = std::max(right, box.right());
    }
    return right - left;
}

void JackPotLabelUpte::onRebuilt() {
    // The height at the first rebuild is kept as the base, so that later shifts do not add up.
    if (!basePosY_) basePosY_ = y();
    if (scaleTb_.empty() && !mostWidth_) return;
    const double fullScale = scaleTb_.empty() ? wantedScale_ : scaleTb_.front().scale;
    double scale = fullScale;
    // The smallest scale among the steps passed wins, and separators count as characters. With
    // steps above 0 at 1 and above 9 at 0.8, ten characters give 0.8.
    for (const ScaleStep& step : scaleTb_)
        if (step.above < std::ssize(characters_)) scale = std::min(scale, step.scale);
    // A row of 500 at scale 0.8 is 400 wide; with a limit of 300 the scale drops to 300 / 500 =
    // 0.6.
    if (const double width = rowWidth(); mostWidth_ && width * scale > *mostWidth_) scale = *mostWidth_ / width;
    setScale(scale);
    // A shrunken row is raised to stay near the panel's middle: a panel of 60 going from 1 to 0.8
    // moves up by 4.8.
    if (!scaleTb_.empty()) setY(*basePosY_ + panelHeight_ / 2.5 * (fullScale - scale));
}

JackPotSpriteUpte::JackPotSpriteUpte(std::string folder, double scale, int shortenFrom)
    : folder_(std::move(folder)), fontSizeH_(Picture::load(pictureOf('0')).size().height) {
    setScale(scale);
    openKBM(shortenFrom);
    const double height = fontSizeH_ * kSpriteWindowHeight;
    window_->setArea({0, 0, kSpriteWindowWidth, height});
    window_->setPosition(-kSpriteWindowWidth / 2, -height / 2);
    // Digits 40 high give a window of 52 and lines at -14, 26 and 66.
    lines_ = {.down = height / 2 - fontSizeH_, .middle = height / 2, .up = height / 2 + fontSizeH_};
}

double JackPotSpriteUpte::lowerLines() {
    // Each call lowers the lines further, by 6 for digits 40 high. The window stays in place, and
    // the amount is returned so that the caller can allow for it.
    const double lowering = 0.15 * fontSizeH_;
    lines_ = {lines_.down - lowering, lines_.middle - lowering, lines_.up - lowering};
    return lowering;
}

Owned<Node> JackPotSpriteUpte::makeCharacter(char character) const {
    return create<Sprite>(pictureOf(character));
}

std::vector<double> JackPotSpriteUpte::freshPosXList() const {
    std::vector<double> positions;
    double width = 0;
    for (const Ref<Node>& character : characters_) {
        positions.push_back(width + character->width() / 2);
        width += character->width();
    }
    for (double& x : positions)
        x += (kSpriteWindowWidth - width) / 2;
    return positions;
}

std::string JackPotSpriteUpte::pictureOf(char character) const {
    constexpr std::string_view kSigns = "$,.KBMQT";
    constexpr std::size_t kFirstSignCode = 20;
    const std::string_view slash = folder_.ends_with('/') ? "" : "/";
    // Signs are numbered by their place in `kSigns`: '$' is 20.png, ',' is 21.png and 'T' is
    // 27.png. A digit is its own name, as in 7.png.
    if (const std::size_t sign = kSigns.find(character); sign != std::string_view::npos)
        return fmt::format("{}{}{}.png", folder_, slash, kFirstSignCode + sign);
    return fmt::format("{}{}{}.png", folder_, slash, character);
}

Owned<JackPotLabelUpte> quor::newJackpotRollBumber(double panelHeight, FontId font, double fontSize,
                                                   JackPotLabelUpte::ScaleTable scales) {
    auto counter = create<JackPotLabelUpte>(panelHeight);
    counter->setFontPath(std::move(font));
    counter->setScaleTb(std::move(scales));
    counter->setFontSize(fontSize);
    return counter;
}

Owned<JackPotSpriteUpte> quor::spritesRollNumber(std::string folder, double scale, int shortenFrom) {
    return create<JackPotSpriteUpte>(std::move(folder), scale, shortenFrom);
}

quor::LoweredCounter quor::newSpritesRollNumber(std::string folder, double scale, int shortenFrom) {
    auto counter = spritesRollNumber(std::move(folder), scale, shortenFrom);
    // Taken before the counter is moved into the result.
    const double lowering = counter->lowerLines();
    return {std::move(counter), lowering};
}

}
