/*
 * Sends a row of tickets hopping up from a fixed point and then flying to a target. flyVipTickets
 * picks the lobby's or the machine's route, converts its points from the world to the parent's
 * space and gives each ticket one sequence, in which jump makes the hop and flight the way to the
 * target. The tickets differ only in their starting delay and depth, and each calls landed before
 * it removes itself.
 */
#include "UI/Header/VipTickets.h"

#include "engine/Nodes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace casino {
namespace {

struct Route {
    /// In the world.
    Vec2 start;
    // Seconds between the starts of two tickets.
    double interval;
    double hopTime;
    // How far above the start the hop ends; hopHeight instead lifts the control points of its
    // curve.
    double hopRise;
    double hopHeight;
    double fadeTime;
    // The pause between the hop and the flight.
    double wait;
    double flightTime;
    /// The flight's control points, in shares of its width and height.
    Vec2 control1;
    Vec2 control2;
};

/// A larger count, as a damaged message may bring, flies as this many rather than fill the scene.
constexpr int kMostTicketsFlown = 10;

constexpr Route kLobbyRoute{.start = {400, 50},
                            .interval = 0.35,
                            .hopTime = 0.8,
                            .hopRise = 200,
                            .hopHeight = 230,
                            .fadeTime = 0.6,
                            .wait = 0.7,
                            .flightTime = 0.5,
                            .control1 = {0.5, 0.9},
                            .control2 = {0.9, 0.6}};
constexpr Route kThemeRoute{.start = {100, 350},
                            .interval = 0.2,
                            .hopTime = 0.35,
                            .hopRise = 55,
                            .hopHeight = 75,
                            .fadeTime = 0.2,
                            .wait = 1,
                            .flightTime = 0.3,
                            .control1 = {0.9, 1.5},
                            .control2 = {1.5, 0.2}};

Action flight(const Route& route, Vec2 start, Vec2 end) {
    const auto control = [&](Vec2 share) {
        // Measures x leftwards from the start and y downwards from the end. With a start of {400,
        // 50}, an end of {100, 450} and shares of {0.5, 0.9}, the point is {250, 90}. A share
        // above 1 goes past the other end.
        return Vec2{start.x - share.x * std::abs(end.x - start.x), end.y - share.y * std::abs(end.y - start.y)};
    };
    return act::spawn(act::bezierTo(route.flightTime, control(route.control1), control(route.control2), end),
                      act::scaleTo(route.flightTime, 0.3));
}

}

// Bends the curve with control points at a quarter and at half of the way across, lifted by height
// and by x times the cosine of the angle. In a vertical hop the two points coincide.
Action jump(double time, Vec2 from, Vec2 to, double height, double angle) {
    const double lean = std::cos(angle * std::numbers::pi / 180);
    const auto control = [&](double share) {
        const double x = from.x + (to.x - from.x) * share;
        return Vec2{x, height + from.y + lean * x};
    };
    return act::bezierTo(time, control(0.25), control(0.5), to).ease(ease::inOut(0.7));
}

void flyVipTickets(Node& parent, TicketRoute kind, int count, Vec2 target, const Callback<>& landed) {
    const Route& route = kind == TicketRoute::Lobby ? kLobbyRoute : kThemeRoute;
    const Vec2 start = parent.toLocal(route.start);
    for (int index : range(1, std::min(count, kMostTicketsFlown))) {
        // The falling z keeps earlier tickets in front of later ones.
        const auto ticket = parent.add<Sprite>({.position = start, .scale = 0.5, .z = 30 - index, .name = "ticket"},
                                               "vipsystem/ticket.png");
        // Hidden until its delay has passed, or the whole stack would show at the start at once.
        ticket->setVisible(false);
        ticket->setOpacity(100);
        Action hop = jump(route.hopTime, start, start + Vec2{0, route.hopRise}, route.hopHeight);
        // On the lobby's route a ticket takes 0.8 + 0.7 + 0.5 = 2 seconds, as the shorter fade
        // runs within the hop. The tenth starts after 9 * 0.35 = 3.15 seconds and lands at 5.15.
        ticket->run(act::sequence(act::delay(route.interval * (index - 1)), act::show(),
                                  act::spawn(std::move(hop), act::fadeIn(route.fadeTime)), act::delay(route.wait),
                                  flight(route, start, parent.toLocal(target)), landed, act::removeSelf()));
    }
}

}
