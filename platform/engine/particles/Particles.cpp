/*
 * Simulates and draws an emitter's particles from settings read once from a file. Each step ages
 * the live particles, drops those past their life, and then, while emitting, asks `dueCount` how
 * many are due and has `emit` create them. Drawing changes nothing: place, size, colour and
 * rotation are worked out afresh from a particle's age and the values picked at its birth.
 */
#include "engine/particles/Particles.h"

#include "core/Runtime.h"
#include "shell/Files.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

ParticleSettings loadSettings(std::string_view file) {
    const auto bytes = files().read(file);
    if (!bytes) reportMissing(file);
    const auto settings = bytes ? readParticles(*bytes, file) : std::nullopt;
    // With a duration and count of 0 the first step emits nothing and ends emission.
    return settings.value_or(ParticleSettings{.duration = 0, .count = 0});
}

Color between(Color from, Color to, double t) {
    const auto channel = [t](double a, double b) { return static_cast<std::uint8_t>(std::lerp(a, b, t)); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

}

// Its own generator keeps the number of particles from changing the game's other draws.
Particles::Particles(std::string_view file)
    : file_(file), settings_(loadSettings(file)), picture_(Picture::load(settings_.picture)), random_(rng().next()) {
    if (settings_.additive) Node::setBlend(Blend::Additive);
    setStepping(true);
}

void Particles::restart() {
    particles_.clear();
    // Without this the first births would be strung out from where the emitter last emitted.
    lastOrigin_.reset();
    elapsed_ = owed_ = 0;
    emitting_ = true;
}

NodeInfo Particles::describe() const {
    return {.kind = "particles", .picture = file_};
}

void Particles::onStep(double dt) {
    for (Particle& particle : particles_)
        particle.age += dt;
    // Runs before emission, so the dead make room under the count in the same step, and newborns
    // are first drawn at age 0.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });

    if (emitting_) {
        emit(dueCount(dt));
        elapsed_ += dt;
        emitting_ = !settings_.duration || elapsed_ < *settings_.duration;
    }
    if (autoRemove_ && !emitting_ && particles_.empty()) removeFromParent();
}

int Particles::dueCount(double dt) {
    const int room = settings_.count - particleCount();
    // A duration of 0 means one burst: the count is filled at once, and `onStep` then stops
    // emitting.
    if (settings_.duration == 0.0) return room;
    double whole = 0;
    // The fraction is carried over, or low rates would never emit. At a rate of 30 and steps of
    // 0.05 s, 1.5 gives one particle and leaves 0.5, and the next step gives two. Whole particles
    // beyond the room are lost, not owed.
    owed_ = std::modf(owed_ + std::max(0.0, settings_.rate) * dt, &whole);
    return static_cast<int>(std::min<double>(whole, room));
}

void Particles::emit(int count) {
    // Births are spread over the way that the emitter came, so a fast one leaves no gaps in its trail.
    const Vec2 origin = toWorld({});
    // The first emission has no earlier origin, so all are born on the spot. Later, a move from x
    // = 0 to 30 with three births puts them at 10, 20 and 30.
    const Vec2 before = std::exchange(lastOrigin_, origin).value_or(origin);
    for (int index = 1; index <= count; ++index)
        particles_.push_back(makeParticle(before + (origin - before) * index / count));
}

Particles::Particle Particles::makeParticle(Vec2 birthplace) {
    const auto pick = [this](ParticleSettings::Spread spread) { return random_.real(spread.low, spread.high); };
    const Vec2 reach = settings_.area.center();
    const double radians = pick(settings_.angle) * std::numbers::pi / 180;
    const double size = pick(settings_.size);
    return {.birthplace = birthplace,
            .start = {pick({-reach.x, reach.x}), pick({-reach.y, reach.y})},
            .velocity = Vec2(std::cos(radians), std::sin(radians)) * pick(settings_.speed),
            .life = std::max(pick(settings_.life), Clock::kFrameTime),
            .size = size,
            .endSize = settings_.endSize ? pick(*settings_.endSize) : size,
            .rotation = pick(settings_.rotation),
            .spin = pick(settings_.spin)};
}

void Particles::draw(Canvas& canvas, const Pen& pen) const {
    const auto toLocal = pen.transform.inverse();
    // A transform without an inverse cannot place birthplaces, and a picture that is named but not
    // there draws nothing. Only settings that name no picture give plain rectangles.
    if (!toLocal || (!picture_ && !settings_.picture.empty())) return;
    for (const Particle& particle : particles_)
        drawParticle(canvas, pen, particle, settings_.attached ? Vec2() : toLocal->apply(particle.birthplace));
}

void Particles::drawParticle(Canvas& canvas, const Pen& pen, const Particle& particle, Vec2 origin) const {
    const double age = particle.age;
    // Stays below 1, as `onStep` removes a particle once its age reaches its life.
    const double t = age / particle.life;
    const Vec2 position = origin + particle.start + particle.velocity * age + settings_.gravity * (age * age / 2);
    const double width = std::lerp(particle.size, particle.endSize, t);
    const double height = picture_ ? width * picture_.size().height / picture_.size().width : width;

    Pen own = pen.tinted(between(settings_.color, settings_.endColor, t));
    own.transform = pen.transform * Transform::of(position, particle.rotation + particle.spin * age);
    const Rect area{-width / 2, -height / 2, width, height};
    picture_ ? canvas.drawPicture(own, picture_, area) : canvas.fillRect(own, area);
}

}
