/*
 * Reserves marks on a board, flies symbols to them and completes a group at every third placed
 * mark. The instant fill and the flight both take a mark from getHorseTarget and place it through
 * addHorse. A mark is reserved as its flight starts but counted as placed only on landing, so
 * flights that overlap get different marks.
 */
#include "Themes_free/features/CollectBoard.h"

#include "Model/Theme/Effects.h"
#include "Model/Theme/Machine.h"

#include <fmt/core.h>

namespace casino {

namespace {

constexpr double kSwellTime = 0.2, kSettleTime = 0.1;

}

CollectBoard::CollectBoard(Theme& theme, const CollectBoardLook& look)
    : Sprite(theme.getPic(look.picture)), theme_(theme), look_(look) {}

std::string CollectBoard::wildPicture(int symbol) {
    return fmt::format("i_{}_w.png", symbol);
}

void CollectBoard::fill(int count) {
    // The bound is fixed before the loop reserves anything, so no pass meets a full board: with 9
    // marks and 7 reserved, a count of 5 places 2.
    for (int left = std::min(count, marks() - reserved_); left > 0; --left)
        addHorse(*getHorseTarget());
}

double CollectBoard::flyHorse(Vec2 world) {
    const std::optional<Vec2> target = getHorseTarget();
    if (!target) return 0;
    const Vec2 start = toLocal(world);
    const Vec2 arrival = *target + look_.arrivalOffset;
    // With the default look a distance of 700 takes 700 / 700 + 0.5 = 1.5 seconds; the returned
    // time adds 0.3 for the swell on landing.
    const double seconds = (arrival - start).length() / look_.flightSpeed + look_.shortestFlight;
    const auto land = [this, mark = *target] {
        addHorse(mark)->run(act::sequence(act::scaleTo(kSwellTime, 1.2), act::scaleTo(kSettleTime, 1)));
        if (const auto& burst = look_.landingBurst)
            addFrameAnimation(this, {.pattern = theme_->getPic(burst->pattern),
                                     .count = burst->count,
                                     .position = mark,
                                     .blend = Blend::Additive})
                .node->setZOrder(2);
    };

    theme_->playMusic("f1");
    std::vector<Action> flight{act::moveTo(seconds, arrival), act::scaleTo(seconds, look_.flightScale)};
    if (look_.flightOpacity) flight.insert(flight.begin() + 1, act::fadeTo(seconds, *look_.flightOpacity));
    if (look_.flightTurn != 0) flight.push_back(act::rotateBy(seconds, look_.flightTurn));
    add<Sprite>({.position = start, .z = 1, .name = "flying"}, theme_->getPic(look_.flying))
        ->run(act::sequence(act::spawn(std::move(flight)), call(land), act::removeSelf()));
    return seconds + kSwellTime + kSettleTime;
}

void CollectBoard::fadeAway() {
    // The marks and badges are children, so they fade with the board only if its opacity cascades.
    setCascadeOpacity(true);
    run(act::sequence(act::fadeOut(0.2), act::removeSelf()));
}

std::optional<Vec2> CollectBoard::getHorseTarget() {
    if (isFull()) return std::nullopt;
    return look_.marks[reserved_++];
}

Ref<Sprite> CollectBoard::addHorse(Vec2 position) {
    // The count goes up before the test: the third mark gives 3 / 3 - 1 = group 0, the sixth group
    // 1.
    if (++placed_ % kGroupSize == 0) completeGroup(placed_ / kGroupSize - 1);
    theme_->playMusic("f2");
    return add<Sprite>({.position = position, .name = "mark"}, theme_->getPic(look_.mark));
}

void CollectBoard::completeGroup(int group) {
    theme_->pics[group] = theme_->getPic(wildPicture(group));
    add<Sprite>({.position = look_.badges[group], .scale = look_.badgeScale, .name = "badge"},
                theme_->getPic(fmt::format(fmt::runtime(look_.badgePattern), group)));
}

}
