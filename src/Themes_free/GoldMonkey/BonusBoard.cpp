/*
 * Fills a board of nine marks, either at once or by flying scatters in. Both ways take a mark from
 * one reserving counter first and place the horse through one shared step. A second counter
 * follows placed horses, and each third one changes a picture in the theme.
 */
#include "Themes_free/GoldMonkey/BonusBoard.h"

#include "Model/Theme/Machine.h"

#include <fmt/core.h>

namespace casino::gold_monkey {

namespace {

constexpr double kMarkX[] = {69.4, 98.2, 128}, kGroupX[] = {0, 133.6, 268.4}, kMarkY = 38.8;
constexpr Vec2 threeBoardWildsPos[] = {{32.4, 31.8}, {166.8, 31.8}, {300.6, 31.8}};
constexpr double kFlightSpeed = 700, kShortestFlight = 0.5;
constexpr double kSwellTime = 0.2, kSettleTime = 0.1;

}

BonusBoard::BonusBoard(Theme& theme) : Sprite(theme.getPic("bonus/bg.png")), theme_(theme) {}

std::string BonusBoard::wildPicture(int symbol) {
    return fmt::format("i_{}_w.png", symbol);
}

void BonusBoard::fill(int count) {
    // The bound is the number of free marks, so the dereferenced target is never empty; a count of
    // 5 with 7 reserved places 2.
    for (int left = std::min(count, kMarks - reserved_); left > 0; --left)
        addHorse(*getHorseTarget());
}

// The mark is reserved at launch, so a second flight begun before this one lands gets the next
// mark. A distance of 350 takes 0.5 + 0.5 s, and 1.3 s with the swell and settling.
double BonusBoard::flyHorse(Vec2 world) {
    const std::optional<Vec2> target = getHorseTarget();
    if (!target) return 0;
    const Vec2 start = toLocal(world);
    const double seconds = (*target - start).length() / kFlightSpeed + kShortestFlight;
    const auto land = [this, mark = *target] {
        addHorse(mark)->run(act::sequence(act::scaleTo(kSwellTime, 1.2), act::scaleTo(kSettleTime, 1)));
    };

    theme_->playMusic("f1");
    add<Sprite>({.position = start, .z = 1, .name = "flying"}, theme_->getPic("bonus/muma.png"))
        ->run(act::sequence(
            act::spawn(act::moveTo(seconds, *target), act::fadeTo(seconds, 50), act::scaleTo(seconds, 0.2)), call(land),
            act::removeSelf()));
    return seconds + kSwellTime + kSettleTime;
}

void BonusBoard::fadeAway() {
    setCascadeOpacity(true);
    run(act::sequence(act::fadeOut(0.2), act::removeSelf()));
}

// Mark 4 is the second of group 1: x = 98.2 + 133.6 = 231.8.
Vec2 BonusBoard::getHorsePosition(int mark) {
    return {kMarkX[mark % kGroupSize] + kGroupX[mark / kGroupSize], kMarkY};
}

std::optional<Vec2> BonusBoard::getHorseTarget() {
    if (reserved_ == kMarks) return std::nullopt;
    return getHorsePosition(reserved_++);
}

Ref<Sprite> BonusBoard::addHorse(Vec2 position) {
    if (++placed_ % kGroupSize == 0) completeGroup(placed_ / kGroupSize - 1);
    theme_->playMusic("f2");
    return add<Sprite>({.position = position, .name = "mark"}, theme_->getPic("bonus/horse.png"));
}

// The group's number is also the index in the theme's pictures, and that change outlasts the
// board.
void BonusBoard::completeGroup(int group) {
    theme_->pics[group] = theme_->getPic(wildPicture(group));
    add<Sprite>({.position = threeBoardWildsPos[group], .name = "badge"},
                theme_->getPic("bonus/" + wildPicture(group)));
}

}
