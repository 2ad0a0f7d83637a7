#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

struct CoinStream {
    int count = 30;
    /// Of one coin.
    double time = 0.8;
    /// Throbs as each coin lands.
    Ref<Node> pulse = {};
    /// A picture for `bezier`, by default the little diamond; a frame pattern for `bezierForNewCoins`.
    std::string image = {};
    double scale = 1;
    /// The longest wait between two coins; by default time / count.
    std::optional<double> interval = {};
    /// Runs on each coin 0.4 s before it lands; by default the coin swells.
    Action arrival = {};
};

struct Flight {
    double time = 1;
    double delay = 0;
    Callback<> onDone = {};
    /// Reveals the node after the delay; by default it just shows.
    Action show = {};
};

/// Flights between two points of the parent's space. Each returns the seconds until the last node has landed.
namespace ANIMATE {

/// A stream of pictures along slightly different curves.
double bezier(NodeArg parent, Vec2 from, Vec2 to, const CoinStream& flight);
/// A stream of spinning coins that shrink on their way.
double bezierForNewCoins(NodeArg parent, Vec2 from, Vec2 to, const CoinStream& flight);

double bezierAction(NodeArg node, Vec2 from, Vec2 to, const Flight& flight = {});
double moveAction(NodeArg node, Vec2 from, Vec2 to, const Flight& flight = {});

}

namespace quor {

/// Pays a reward: the balance grows at once, and coins fly from the button to the header, which counts them in.
/// Returns the seconds of the flight.
double flyCoinsOnButton(NodeArg button, Coins amount, std::optional<double> coinScale = {});
/// The same from a point in the world, with the coins drawn on `parent`.
double flyCoinsFrom(Vec2 from, Ref<Node> parent, Coins amount, std::optional<double> coinScale = {});

}

}
