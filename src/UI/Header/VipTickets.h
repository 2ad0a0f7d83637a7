#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

/// A hop to `to` that arcs `height` above its start; an `angle` under 90 degrees lifts the arc further.
Action jump(double time, Vec2 from, Vec2 to, double height, double angle = 90);

enum class TicketRoute { Lobby, Theme };

/// Tickets that hop up one after another and fly to a point of the world, ten at most. `landed` is called for each.
void flyVipTickets(Node& parent, TicketRoute route, int count, Vec2 target, const Callback<>& landed = {});

}
