/*
 * Keeps the state of music and effects by itself and passes each change on to an `AudioOutput`. A
 * start looks up the file's length, notes the path in `started_` and works out an end time from
 * the runtime's clock; questions about what is playing compare that time with the clock and do not
 * ask the device. Effects stay in a map by id until they are stopped, unloaded or swept out by a
 * later start.
 */
#include "engine/audio/Audio.h"

#include "core/Runtime.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mp3.h"
#include "shell/Files.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

constexpr std::size_t kStartsRemembered = 256;

double now() {
    return Runtime::current().clock().elapsed();
}

}

Audio& audio() {
    return Audio::current();
}

Audio::Audio(Backend backend) {
    if (backend == Backend::Device) output_ = openMixerOutput();
    // The null output stands in when no device opens, so `output_` is never null and the other
    // methods need no check.
    if (!output_) output_ = std::make_unique<AudioOutput>();
}

Audio::~Audio() = default;

std::optional<double> Audio::length(std::string_view path) {
    if (const auto known = lengths_.find(path); known != lengths_.end()) return known->second;
    const auto bytes = files().read(path);
    if (!bytes) {
        reportMissing(path);
        return std::nullopt;
    }
    // Successes alone are remembered. A missing or damaged file is read and reported again at the
    // next request.
    const auto seconds = readMp3Length(*bytes);
    if (seconds)
        lengths_.emplace(path, *seconds);
    else
        logLine(LogLevel::Error, fmt::format("{} is not a sound", path));
    return seconds;
}

std::optional<Audio::Play> Audio::start(std::string_view path, bool loop) {
    const auto seconds = length(path);
    if (!seconds) return std::nullopt;
    if (started_.size() == kStartsRemembered) started_.erase(started_.begin());
    started_.emplace_back(path);
    // A loop ends at infinity, so `isOver` stays false for it and shifting the end on resume
    // changes nothing.
    return Play{std::string(path), loop ? std::numeric_limits<double>::infinity() : now() + *seconds};
}

std::vector<std::string> Audio::takeStarted() {
    return std::exchange(started_, {});
}

void Audio::playMusic(std::string_view path, bool loop) {
    auto play = start(path, loop);
    if (!play) return;
    music_ = std::move(play);
    musicPausedAt_.reset();
    output_->playMusic(music_->path, loop);
    // Music started during suspension must be held at once; `setSuspended(false)` lets it go.
    output_->setMusicPaused(suspended_);
}

void Audio::stopMusic() {
    music_.reset();
    musicPausedAt_.reset();
    output_->stopMusic();
}

void Audio::pauseMusic() {
    // A second pause stops here, which keeps the first pause time that `resumeMusic` counts from.
    if (!isMusicPlaying()) return;
    musicPausedAt_ = now();
    output_->setMusicPaused(true);
}

void Audio::resumeMusic() {
    if (!music_ || !musicPausedAt_) return;
    // The end moves by the length of the pause: music due to end at 30, paused at 10 and resumed
    // at 25, now ends at 45.
    music_->endsAt += now() - *musicPausedAt_;
    musicPausedAt_.reset();
    output_->setMusicPaused(suspended_);
}

bool Audio::isMusicPlaying() const {
    return music_ && !musicPausedAt_ && !music_->isOver(now());
}

std::string Audio::currentMusic() const {
    // Paused music is judged at the moment of its pause, so it does not run out while it waits.
    return music_ && !music_->isOver(musicPausedAt_.value_or(now())) ? music_->path : std::string();
}

EffectId Audio::playEffect(std::string_view path, bool loop) {
    auto play = start(path, loop);
    if (!play) return EffectId::None;
    std::erase_if(effects_, [](const auto& effect) { return effect.second.isOver(now()); });
    // Ids count up from 1, as 0 is `EffectId::None`. The map's order by id is therefore the order
    // of starting.
    const auto id = EffectId{++lastEffect_};
    output_->playEffect(id, play->path, loop);
    if (suspended_) output_->setEffectsPaused(true);
    effects_.emplace(id, std::move(*play));
    return id;
}

void Audio::stopEffect(EffectId id) {
    if (effects_.erase(id) > 0) output_->stopEffect(id);
}

void Audio::stopAllEffects() {
    // `stopEffect` erases the entry, so the loop takes a new `begin()` each time instead of
    // holding an iterator.
    while (!effects_.empty())
        stopEffect(effects_.begin()->first);
}

bool Audio::isEffectPlaying(EffectId id) const {
    const auto effect = effects_.find(id);
    return effect != effects_.end() && !effect->second.isOver(now());
}

std::vector<std::string> Audio::playingEffects() const {
    std::vector<std::string> paths;
    for (const auto& [id, play] : effects_)
        if (!play.isOver(now())) paths.push_back(play.path);
    return paths;
}

void Audio::setMusicVolume(double volume) {
    musicVolume_ = std::clamp(volume, 0.0, 1.0);
    output_->setMusicVolume(musicVolume_);
}

void Audio::setEffectsVolume(double volume) {
    effectsVolume_ = std::clamp(volume, 0.0, 1.0);
    output_->setEffectsVolume(effectsVolume_);
}

void Audio::preloadMusic(std::string_view path) {
    // Music is decoded as it plays, so its length is all there is to learn.
    length(path);
}

void Audio::preloadEffect(std::string_view path) {
    if (length(path)) output_->loadEffect(std::string(path));
}

void Audio::unloadEffect(std::string_view path) {
    // The copy is made before any play is erased, since `path` may be a view of a string inside
    // one.
    const std::string key(path);
    std::erase_if(effects_, [&](const auto& effect) { return effect.second.path == key; });
    lengths_.erase(key);
    output_->unloadEffect(key);
}

void Audio::setSuspended(bool suspended) {
    suspended_ = suspended;
    // Music that was paused by `pauseMusic` stays paused when the suspension ends.
    output_->setMusicPaused(suspended || musicPausedAt_);
    output_->setEffectsPaused(suspended);
}

}
