#pragma once

#include "core/Current.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioOutput;

/// Names one play of an effect.
enum class EffectId { None };

/// One music channel and any number of effects, from MP3 files.
///
/// What is playing follows from the sounds' lengths and the runtime's clock, never from the device, so a run goes the
/// same way with and without sound. A missing file is reported and a damaged one logged; neither plays.
class Audio : public Current<Audio> {
public:
    enum class Backend { Null, Device };

    /// Without a working device the second backend is as silent as the first.
    explicit Audio(Backend backend);
    ~Audio();

    /// Replaces the current music.
    void playMusic(std::string_view path, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    /// False while it is paused.
    bool isMusicPlaying() const;
    /// The path of the music that is playing or paused; empty when there is none.
    std::string currentMusic() const;

    EffectId playEffect(std::string_view path, bool loop = false);
    void stopEffect(EffectId id);
    void stopAllEffects();
    bool isEffectPlaying(EffectId id) const;
    /// Their paths, oldest first.
    std::vector<std::string> playingEffects() const;

    /// Volumes run from 0 to 1.
    void setMusicVolume(double volume);
    void setEffectsVolume(double volume);
    double musicVolume() const { return musicVolume_; }
    double effectsVolume() const { return effectsVolume_; }

    void preloadMusic(std::string_view path);
    void preloadEffect(std::string_view path);
    /// Also stops the plays of that file.
    void unloadEffect(std::string_view path);
    /// In seconds; nothing for a missing or damaged file.
    std::optional<double> length(std::string_view path);

    /// Holds all sound while the app is in the background.
    void setSuspended(bool suspended);

    /// The paths of the latest sounds started since the last call, oldest first.
    std::vector<std::string> takeStarted();

private:
    struct Play {
        std::string path;
        double endsAt = 0;
        bool isOver(double now) const { return now >= endsAt; }
    };

    std::optional<Play> start(std::string_view path, bool loop);

    std::unique_ptr<AudioOutput> output_;
    std::map<std::string, double, std::less<>> lengths_;
    std::optional<Play> music_;
    std::optional<double> musicPausedAt_;
    std::map<EffectId, Play> effects_;
    int lastEffect_ = 0;
    double musicVolume_ = 1;
    double effectsVolume_ = 1;
    bool suspended_ = false;
    std::vector<std::string> started_;
};

Audio& audio();

}
