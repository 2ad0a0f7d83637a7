/*
 * Reads the JSON of a particle file into ParticleSettings, group by group. Only bytes that are not
 * a JSON object are refused; a field that is missing or of the wrong type gets a fallback.
 */
#include "engine/particles/ParticleSettings.h"

#include "core/Runtime.h"
#include "engine/layout/Fields.h"

#include <fmt/core.h>

#include <algorithm>

namespace platform {

namespace {

using Spread = ParticleSettings::Spread;

// Gives nothing for an unusable value, so that each caller picks its own fallback.
std::optional<Spread> readSpread(const Value& value) {
    const auto ends = fields::numberOrPair(value);
    return ends ? std::optional(Spread{ends->x, ends->y}) : std::nullopt;
}

void readEmission(const Value& file, ParticleSettings& settings) {
    // A negative duration is ignored, which leaves an emission without end.
    if (const auto duration = fields::number(file["duration"]); duration && *duration >= 0)
        settings.duration = duration;
    settings.count = std::clamp(fields::whole(file["count"]).value_or(settings.count), 0, ParticleSettings::kMaxCount);
    settings.life = readSpread(file["life"]).value_or(settings.life);
    // The floor of one frame's time keeps the division below from meeting zero.
    const double meanLife = std::max((settings.life.low + settings.life.high) / 2, Clock::kFrameTime);
    // By default as many particles are born as die when `count` of them are alive: 100 with lives
    // from 1 to 3 seconds gives 50 a second. Count and life must therefore be read first.
    settings.rate = fields::number(file["rate"]).value_or(settings.count / meanLife);
    settings.attached = fields::flag(file["attached"]).value_or(false);
}

void readMotion(const Value& file, ParticleSettings& settings) {
    settings.area = fields::size(file["area"]).value_or(settings.area);
    settings.angle = readSpread(file["angle"]).value_or(settings.angle);
    settings.speed = readSpread(file["speed"]).value_or(settings.speed);
    settings.gravity = fields::pair(file["gravity"]).value_or(settings.gravity);
    settings.rotation = readSpread(file["rotation"]).value_or(settings.rotation);
    settings.spin = readSpread(file["spin"]).value_or(settings.spin);
}

void readLook(const Value& file, std::string_view path, ParticleSettings& settings) {
    settings.picture = fields::file(file["picture"], path);
    settings.additive = fields::flag(file["additive"]).value_or(false);
    settings.size = readSpread(file["size"]).value_or(settings.size);
    // Stays absent when not named, whereas the end color below falls back to the color just read.
    settings.endSize = readSpread(file["endSize"]);
    settings.color = fields::color(file["color"]).value_or(settings.color);
    settings.endColor = fields::color(file["endColor"]).value_or(settings.color);
}

}

std::optional<ParticleSettings> readParticles(std::string_view bytes, std::string_view path) {
    const auto file = Value::fromJson(bytes);
    if (!file || !file->isMap()) {
        logLine(LogLevel::Error, fmt::format("{} is damaged: not a JSON object", path));
        return std::nullopt;
    }
    ParticleSettings settings;
    readEmission(*file, settings);
    readMotion(*file, settings);
    readLook(*file, path, settings);
    return settings;
}

}
