#include "UI/Events/IconFaces.h"

#include "UI/common/LayoutNode.h"
#include "engine/Actions.h"

namespace casino {

namespace {

constexpr double kTurn = 1;
// A face turns the last eighth of the way round to the front, under a camera that tilts as it goes.
constexpr double kTurnFrom = -45;
constexpr double kTurnBy = 45;
constexpr double kTurnTilt = 30;

}

void turnIconFace(LayoutNode& icon, std::string& shown) {
    const std::string coming = shown == "1" ? "2" : "1";
    // The face that leaves plays the arriving turn backwards.
    Action leave = act::flip(kTurn, kTurnFrom + kTurnBy, -kTurnBy, kTurnTilt, -kTurnTilt);
    Action arrive = act::flip(kTurn, kTurnFrom, kTurnBy, 0, kTurnTilt);
    icon.control(shown)->run(act::spawn(std::move(leave), act::fadeOut(kTurn)));
    icon.control(coming)->run(act::sequence(act::delay(kTurn), act::spawn(std::move(arrive), act::fadeIn(kTurn))));
    shown = coming;
}

}
