#pragma once

#include "engine/audio/Audio.h"

#include <memory>
#include <string>

namespace platform {

/// Makes audible what Audio decides. The base class is the null backend.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual void playMusic(const std::string& /*path*/, bool /*loop*/) {}
    virtual void stopMusic() {}
    virtual void setMusicPaused(bool) {}
    virtual void setMusicVolume(double) {}

    virtual void loadEffect(const std::string& /*path*/) {}
    virtual void unloadEffect(const std::string& /*path*/) {}
    virtual void playEffect(EffectId, const std::string& /*path*/, bool /*loop*/) {}
    virtual void stopEffect(EffectId) {}
    virtual void setEffectsPaused(bool) {}
    virtual void setEffectsVolume(double) {}
};

/// The computer's sound device; null, with a log line, when it has none.
std::unique_ptr<AudioOutput> openMixerOutput();

}
