/*
 * Mixes notes, glides and noise into one buffer of float samples and encodes it as MP3. The three
 * sound methods each hand add() a small function that yields one sample after another; add()
 * places the samples, wraps or cuts them at the end and softens their tail. Since everything is
 * summed without a limit, levels may exceed 1 until toMp3() adds echoes and scales the track. That
 * changes the buffer itself, so it belongs after the last note and is called once.
 */
#include "painter/sound/Synth.h"

#include "painter/draw/Dice.h"
#include "painter/draw/Shapes.h"

#include <array>
#include <cmath>
#include <lame/lame.h>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace standin::paint {
namespace {

constexpr int kRate = 32000, kKilobits = 56;

// One sine of an instrument, with its frequency as a multiple of the note's.
struct Partial {
    double ratio;
    double level;
    /// How many times faster than the note it fades.
    double fade;
};

struct Timbre {
    // Seconds that the note takes to reach full level.
    double attack;
    /// How far it dies away over its length; 0 holds.
    double decay;
    std::array<Partial, 3> partials;
};

// Indexed by Synth::Voice, so the rows must keep the order of that enum. A decay of 4.5 leaves
// about 1% of the level at the end of the note. The pad's pair of 1 and 1.004 drifts in and out of
// step, about once a second at middle C.
constexpr Timbre kTimbres[] = {
    {0.003, 4.5, {{{1, 1, 1}, {2, 0.3, 1.6}, {4.2, 0.12, 3.5}}}},    // bell
    {0.003, 5.5, {{{1, 1, 1}, {4, 0.22, 4}, {9.2, 0.03, 8}}}},       // mallet
    {0.004, 4.5, {{{1, 1, 1}, {2, 0.45, 1.8}, {3, 0.22, 2.8}}}},     // pluck
    {0.35, 0.4, {{{1, 0.6, 1}, {1.004, 0.5, 1}, {2.002, 0.18, 1}}}}, // pad
    {0.01, 2.2, {{{1, 1, 1}, {2, 0.4, 1.5}, {3, 0.12, 2.5}}}},       // bass
    {0.03, 1.0, {{{1, 0.8, 1}, {2.003, 0.5, 1.2}, {3, 0.3, 1.8}}}},  // brass
};

}

// The extra sample keeps the buffer from being empty, which the remainders taken by its size rely
// on.
Synth::Synth(double seconds, bool loops, double transpose)
    : samples_(static_cast<std::size_t>(seconds * kRate) + 1), loops_(loops), transpose_(transpose) {}

double Synth::seconds() const {
    return double(samples_.size()) / kRate;
}

// 261.63 Hz is middle C, and 12 semitones double it. Transposing happens here, so it moves notes
// and glides but not noise.
double Synth::frequency(double note) const {
    return 261.63 * std::exp2((note + transpose_) / 12);
}

// Calls `wave` once per sample, in order, with the share of the length gone by; the callers keep
// oscillator or filter state between calls and depend on that. A negative start counts as 0.
template <class Wave>
void Synth::add(double at, double length, Wave wave) {
    const auto start = static_cast<std::size_t>(std::max(at, 0.0) * kRate),
               count = static_cast<std::size_t>(length * kRate);
    for (std::size_t i = 0; i < count && (loops_ || start + i < samples_.size()); ++i) {
        const double share = double(i) / double(count);
        // The last sixth of the length fades to zero, so that a sound still ringing does not end
        // in a click.
        samples_[(start + i) % samples_.size()] += static_cast<float>(wave(share) * std::min(1.0, (1 - share) * 6));
    }
}

void Synth::note(Voice voice, double at, double note, double length, double volume) {
    const Timbre& timbre = kTimbres[static_cast<int>(voice)];
    for (const Partial& partial : timbre.partials) {
        const double step = frequency(note) * partial.ratio * kTurn / kRate;
        // Drops partials above a third of the sample rate, about 10667 Hz, before they come near
        // the limit of 16000 Hz where they would fold back. The mallet's 9.2 partial passes at
        // note 24 (9628 Hz) but not two semitones higher (10807 Hz).
        if (step > kTurn / 3) continue;
        // A damped resonator: one sine and one exponential for the whole note.
        const double damping = std::exp(-timbre.decay * partial.fade / (length * kRate)),
                     pull = 2 * damping * std::cos(step);
        double now = std::sin(step) * partial.level * volume, before = 0;
        add(at, length, [&](double share) {
            // The new value is computed from both old ones before `before` is overwritten, so this
            // returns the current sample and moves the recursion on by one.
            before = std::exchange(now, pull * now - damping * damping * before);
            return before * std::min(1.0, share * length / timbre.attack);
        });
    }
}

void Synth::glide(double at, double from, double to, double length, double volume) {
    double angle = 0;
    add(at, length, [&](double share) {
        // Adding up the angle keeps the wave continuous while its frequency changes. The square
        // root makes the slide quick at first: a quarter of the way in, half of the interval is
        // done.
        angle += frequency(std::lerp(from, to, std::sqrt(share))) * kTurn / kRate;
        return std::sin(angle) * volume * std::exp(-3.5 * share) * std::min(1.0, share * length / 0.003);
    });
}

void Synth::noise(double at, double length, double from, double to, double attack, double volume) {
    Dice dice("noise");
    double low = 0, lower = 0;
    add(at, length, [&](double share) {
        const double openness = std::lerp(from, to, share);
        // Two low-pass filters in a row; an openness of 1 lets the noise through unchanged, and
        // small values leave a dull rumble.
        low += (dice.between(-1, 1) - low) * openness;
        lower += (low - lower) * openness;
        // Rises in a straight line, then falls as a square. An attack of 0 or 1 does not divide by
        // zero, since the branch concerned is not reached.
        const double level = share < attack ? share / attack : std::pow((1 - share) / (1 - attack), 2);
        return lower * level * volume * 2;
    });
}

std::string Synth::toMp3(double peak) {
    // Echoes are taken from this copy, or they would echo themselves.
    const std::vector<float> dry = samples_;
    for (const auto& [delay, level] : {std::pair{0.067, 0.2f}, {0.149, 0.14f}, {0.251, 0.09f}}) {
        const auto shift = static_cast<std::size_t>(delay * kRate);
        for (std::size_t i = 0; i < dry.size() && (loops_ || i + shift < dry.size()); ++i)
            samples_[(i + shift) % dry.size()] += dry[i] * level;
    }
    // The tiny floor keeps a silent track from dividing by zero.
    float loudest = 1e-6f;
    for (const float sample : samples_)
        loudest = std::max(loudest, std::abs(sample));
    // In samples: a quarter of the track, at most 8000. A loop gets a mere 100, enough to avoid a
    // click at the seam without an audible gap.
    const double fadeOut = loops_ ? 100 : std::min(double(samples_.size()) / 4, kRate * 0.25);
    for (std::size_t i = 0; i < samples_.size(); ++i)
        samples_[i] *=
            static_cast<float>(peak / loudest * std::min({1.0, double(i) / 30, double(samples_.size() - i) / fadeOut}));

    // Setting an encoder up writes tables that all encoders share.
    static std::mutex encoding;
    const std::scoped_lock lock(encoding);
    const std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
    lame_set_in_samplerate(lame.get(), kRate);
    lame_set_out_samplerate(lame.get(), kRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kKilobits);
    lame_set_quality(lame.get(), 7);
    // Otherwise LAME would reserve a frame at the front for data to be filled in after encoding.
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("the MP3 encoder does not start");
    // Room for the worst case of the samples and for the final flush.
    std::string bytes(samples_.size() * 5 / 4 + 14400, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    const int body = lame_encode_buffer_ieee_float(lame.get(), samples_.data(), samples_.data(), int(samples_.size()),
                                                   out, int(bytes.size()));
    if (body < 0) throw std::runtime_error("the MP3 encoder failed");
    // The flush writes behind the body while the buffer still has its full size; the resize then
    // cuts it to the bytes used. A failed flush counts as no bytes.
    bytes.resize(body + std::max(0, lame_encode_flush(lame.get(), out + body, int(bytes.size()) - body)));
    return bytes;
}

}
