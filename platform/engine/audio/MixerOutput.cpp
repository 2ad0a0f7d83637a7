/*
 * Plays sounds through SDL_mixer on behalf of `Audio`. `openMixerOutput` starts SDL's audio and
 * opens the device, and the `MixerOutput` it then returns closes both. Music is streamed from
 * bytes held in memory, while an effect is decoded whole at its first use and kept by path. A
 * table of the id last started on each channel links an `EffectId` to what the mixer plays.
 */
#include "core/Runtime.h"
#include "engine/audio/AudioOutput.h"
#include "shell/Files.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>

#include <array>
#include <unordered_map>

namespace platform {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
constexpr int kChannels = 48;
// In `Mix_PlayChannel` the same value asks for the first free channel; in the pause and volume
// calls it means all of them.
constexpr int kAllChannels = -1;

int repeats(bool loop) {
    return loop ? -1 : 0;
}

int mixerVolume(double volume) {
    // The fraction is cut off: 0.3 of 128 is 38.4 and gives 38. The volume must not be negative,
    // because the mixer takes a negative one as a query; `Audio` clamps it to 0 to 1.
    return static_cast<int>(volume * MIX_MAX_VOLUME);
}

void logUndecodable(const std::string& path) {
    logLine(LogLevel::Error, fmt::format("cannot decode {}: {}", path, Mix_GetError()));
}

/// Read through the file look-ups rather than by path, since the shell may keep a pack's files outside the disk.
/// Null when there is no such file.
SDL_RWops* openBytes(const std::string& bytes) {
    // The stream reads the caller's bytes without copying them, so `bytes` must outlive it.
    return bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

class MixerOutput final : public AudioOutput {
public:
    MixerOutput() { Mix_AllocateChannels(kChannels); }

    ~MixerOutput() override {
        // Music and chunks must be freed while the mixer is still open, so they go before
        // `Mix_CloseAudio` and not with the members afterwards.
        music_.reset();
        effects_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playMusic(const std::string& path, bool loop) override {
        stopMusic();
        // The music is read as it plays, so its bytes stay while it does.
        musicBytes_ = files().read(path).value_or("");
        // `SDL_TRUE` hands the stream to the mixer, which closes it even when loading fails.
        if (SDL_RWops* bytes = openBytes(musicBytes_)) music_.reset(Mix_LoadMUS_RW(bytes, SDL_TRUE));
        if (!music_ || Mix_PlayMusic(music_.get(), repeats(loop)) != 0) logUndecodable(path);
    }
    void stopMusic() override {
        // The music goes before its bytes, as it may still be reading them.
        music_.reset();
        musicBytes_.clear();
    }
    void setMusicPaused(bool paused) override { paused ? Mix_PauseMusic() : Mix_ResumeMusic(); }
    void setMusicVolume(double volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

    void loadEffect(const std::string& path) override { decoded(path); }
    void unloadEffect(const std::string& path) override { effects_.erase(path); }

    void playEffect(EffectId id, const std::string& path, bool loop) override {
        Mix_Chunk* chunk = decoded(path);
        // With every channel busy one more effect would not be heard anyway.
        const int channel = chunk ? Mix_PlayChannel(kAllChannels, chunk, repeats(loop)) : -1;
        if (channel >= 0) lastOnChannel_[channel] = id;
    }
    void stopEffect(EffectId id) override {
        for (int channel = 0; channel < kChannels; ++channel)
            if (lastOnChannel_[channel] == id) Mix_HaltChannel(channel);
    }
    void setEffectsPaused(bool paused) override { paused ? Mix_Pause(kAllChannels) : Mix_Resume(kAllChannels); }
    void setEffectsVolume(double volume) override { Mix_Volume(kAllChannels, mixerVolume(volume)); }

private:
    /// The mixer stops a sound when it is freed.
    struct Free {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };

    Mix_Chunk* decoded(const std::string& path) {
        auto [entry, isNew] = effects_.try_emplace(path);
        // A failed file keeps its null entry, so it is read and logged once and then stays silent
        // until `unloadEffect` removes the entry.
        if (isNew) {
            const std::string bytes = files().read(path).value_or("");
            // Decoding copies the sound into the chunk, so `bytes` may go at the end of this
            // block, unlike the music's.
            if (SDL_RWops* stream = openBytes(bytes)) entry->second.reset(Mix_LoadWAV_RW(stream, SDL_TRUE));
            if (!entry->second) logUndecodable(path);
        }
        return entry->second.get();
    }

    std::string musicBytes_;
    std::unique_ptr<Mix_Music, Free> music_;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, Free>> effects_;
    std::array<EffectId, kChannels> lastOnChannel_{};
};

}

std::unique_ptr<AudioOutput> openMixerOutput() {
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (started && Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) == 0)
        return std::make_unique<MixerOutput>();
    logLine(LogLevel::Info, fmt::format("playing without sound: {}", SDL_GetError()));
    // Undone only if it was started, since SDL counts the starts and stops of a subsystem.
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

}
