/*
 * Composes short effects and looping tunes from synthesizer notes and returns them as MP3 bytes.
 * renderSound() finds the named entry in one of two tables, builds a track of the right length,
 * lets the entry write its notes into it and has the track encoded. Effects adapt to the length
 * they are given by reading it back from the track, while a tune is written bar by bar at its own
 * beat. Volumes inside a sound matter only relative to each other, because encoding scales the
 * whole to a peak.
 */
#include "painter/sound/Sound.h"

#include "painter/draw/Dice.h"
#include "painter/sound/Synth.h"

#include <array>
#include <cmath>

namespace standin::paint {
namespace {

using enum Synth::Voice;

// The level of the loudest sample, on a scale where 1 is full. An effect's own loudness multiplies
// its peak: click ends at 0.4 * 0.7 = 0.28.
constexpr double kEffectPeak = 0.4, kMusicPeak = 0.3;

/// A step of the major pentatonic scale, in which any two notes sound well together.
double pentatonic(int step) {
    // `step` must not be negative, as it indexes the table. Step 7 is note 4 of the next octave: 4
    // + 12 = 16.
    constexpr int kNotes[] = {0, 2, 4, 7, 9};
    const int octave = step / 5;
    return kNotes[step % 5] + 12 * octave;
}

void chord(Synth& synth, Synth::Voice voice, double at, double root, double length, double volume, bool minor = false) {
    for (const int step : {0, minor ? 3 : 4, 7})
        synth.note(voice, at, root + step, length, volume);
}

// Scatters bells from `from` until 0.1 seconds before the end. A track that is too short for that
// gets none.
void clinks(Synth& synth, double from, double volume) {
    Dice dice("clinks");
    for (double at = from; at < synth.seconds() - 0.1; at += dice.between(0.04, 0.1))
        synth.note(Bell, at, pentatonic(10 + dice.below(6)), 0.22, volume * dice.between(0.5, 1));
}

void win(Synth& synth) {
    // Leaves 0.7 seconds for the closing chord, but plays at least four notes on short tracks. At
    // 1.4 seconds there are 7 notes, on steps 3 4 5 6 4 5 6, and the chord starts at 0.7; whatever
    // rings past the end is cut.
    const int notes = std::max(4, int((synth.seconds() - 0.7) / 0.1));
    for (int i = 0; i < notes; ++i)
        synth.note(Mallet, i * 0.1, pentatonic(3 + i % 4 + i / 4 % 4), 0.45);
    chord(synth, Bell, notes * 0.1, 12, 0.8, 0.6);
}

void fanfare(Synth& synth) {
    // Start in seconds, root in semitones and length in seconds of each chord in the call.
    constexpr std::array<std::array<double, 3>, 6> kCalls{
        {{0, -5, 0.13}, {0.15, -5, 0.13}, {0.3, -5, 0.13}, {0.45, 0, 0.4}, {0.9, 5, 0.28}, {1.2, 7, 0.28}}};
    // The first call sounds whatever the length; another follows every 3 seconds if more than 2
    // seconds remain for it. A track of 3 seconds has one call, one of 6 seconds has two.
    for (double start = 0; start == 0 || start + 2 < synth.seconds(); start += 3) {
        for (const auto& [at, root, length] : kCalls)
            chord(synth, Brass, start + at, root, length, 0.5);
        chord(synth, Brass, start + 1.5, 12, 1.4, 0.5);
        for (const double at : {0.45, 1.5})
            synth.note(Bass, start + at, -12, 1);
    }
    clinks(synth, 1.5, 0.3);
}

void rise(Synth& synth) {
    const double length = synth.seconds();
    // The base climbs from step 0 to 8 over the track, and the parity term adds 0 or 2 steps,
    // which makes the line zigzag upward while it gets louder.
    for (double at = 0; at < length; at += 0.085)
        synth.note(Mallet, at, pentatonic(int(at / length * 9) + int(at / 0.085) % 2 * 2), 0.2, 0.5 + at / length / 2);
    synth.noise(0, length, 0.03, 0.25, 0.9, 0.4);
}

// `seconds` is the length when the line gives no number. `loudness` scales the final peak, since
// louder notes alone would be evened out by the encoding.
struct Effect {
    std::string_view name;
    double seconds;
    void (*play)(Synth&);
    double loudness = 1;
};

// The first entry whose name the line has is played, so order decides when a line names two.
constexpr Effect kEffects[] = {
    {"click", 0.12,
     [](Synth& synth) {
         synth.note(Mallet, 0, 14, 0.08);
         synth.glide(0, 7, 0, 0.05, 0.6);
     },
     0.7},
    {"tick", 0.06, [](Synth& synth) { synth.note(Mallet, 0, 24, 0.04); }, 0.5},
    {"pop", 0.2, [](Synth& synth) { synth.glide(0, 0, 19, 0.12); }, 0.8},
    {"thud", 0.22,
     [](Synth& synth) {
         synth.glide(0, -7, -22, 0.16);
         synth.noise(0, 0.05, 0.25, 0.05, 0.05, 0.5);
     }},
    {"boom", 1.2,
     [](Synth& synth) {
         synth.glide(0, -14, -32, 0.9);
         synth.noise(0, synth.seconds(), 0.2, 0.01, 0.02, 1.2);
     }},
    {"whoosh", 0.55, [](Synth& synth) { synth.noise(0, synth.seconds(), 0.03, 0.3, 0.45); }, 0.6},
    {"spin", 0.7,
     [](Synth& synth) {
         synth.noise(0, synth.seconds(), 0.04, 0.14, 0.25, 0.8);
         // Stops 0.2 seconds before the end, so that the last note, 0.12 long, fits. At 0.7
         // seconds that makes 8 notes, running through steps 2 to 6 and starting over.
         for (int i = 0; i * 0.07 < synth.seconds() - 0.2; ++i)
             synth.note(Mallet, i * 0.07, pentatonic(i % 5 + 2), 0.12, 0.3);
     },
     0.6},
    {"coin", 0.45,
     [](Synth& synth) {
         synth.note(Bell, 0, 23, 0.1);
         synth.note(Bell, 0.07, 28, 0.36);
     },
     0.7},
    {"coins", 1.4, [](Synth& synth) { clinks(synth, 0, 1); }, 0.7},
    {"bell", 1.2,
     [](Synth& synth) {
         synth.note(Bell, 0, 12, synth.seconds());
         synth.note(Bell, 0, 19, synth.seconds(), 0.4);
     }},
    {"chime", 1.1,
     [](Synth& synth) {
         // The steps are 5, 7 and 8, which are notes 12, 16 and 19: a major chord, broken upward.
         // The floor of 0.2 keeps the notes audible on short tracks.
         for (int i = 0; i < 3; ++i)
             synth.note(Bell, i * 0.09, pentatonic(5 + i * 2 - i / 2), std::max(0.2, synth.seconds() - 0.2));
     }},
    {"magic", 1.3,
     [](Synth& synth) {
         // The last of the 12 notes starts at 11/22, half of the track, and lasts 0.45 of it, so
         // the run ends just inside at any length.
         for (int i = 0; i < 12; ++i)
             synth.note(Bell, i * synth.seconds() / 22, pentatonic(4 + i), synth.seconds() * 0.45, 1 - i * 0.05);
     },
     0.8},
    {"deny", 0.45,
     [](Synth& synth) {
         synth.note(Mallet, 0, -1, 0.2);
         synth.note(Mallet, 0.14, -5, 0.3);
     },
     0.8},
    {"rise", 2.2, rise, 0.8},
    {"win", 1.4, win},
    {"fanfare", 3, fanfare},
    {"silence", 0.2, [](Synth&) {}},
};

/// Eight bars over four chords, each given by its root; the second, third and sixth degrees are minor.
struct Tune {
    std::string_view name;
    // Seconds per beat, with four beats to a bar.
    double beat;
    // Semitones from middle C, one root per bar; the second four bars use them again.
    std::array<int, 4> roots;
    Synth::Voice lead;
    bool drums;
};

constexpr Tune kTunes[] = {
    {"calm", 0.62, {0, -3, -7, -5}, Mallet, false},    {"lively", 0.44, {0, -5, -3, -7}, Mallet, true},
    {"mystic", 0.7, {-3, -7, -10, -8}, Bell, false},   {"epic", 0.52, {-3, -7, 0, -5}, Brass, true},
    {"eastern", 0.56, {-3, 0, -10, -3}, Pluck, false}, {"lounge", 0.54, {0, -3, -10, -5}, Pluck, true},
};
// Sets the track length together with the beat: calm lasts 8 * 4 * 0.62 = 19.84 seconds.
constexpr int kBars = 8;

void playBar(Synth& synth, const Tune& tune, int bar) {
    const double start = bar * 4 * tune.beat;
    // Adding 12 keeps the remainder positive for roots down to -12. Root -3 gives degree 9, a
    // minor chord; -7 gives 5, a major one.
    const int root = tune.roots[bar % 4], degree = (root + 12) % 12;
    const bool minor = degree == 2 || degree == 4 || degree == 9;
    // Held for 4.4 beats, so it overlaps the next bar; in the last bar the overlap wraps to the
    // start of the loop.
    chord(synth, Pad, start, root, tune.beat * 4.4, 0.16, minor);
    const int tones[] = {0, 7, minor ? 3 : 4, 7};
    for (int beat = 0; beat < 4; ++beat) {
        const double at = start + beat * tune.beat;
        // With drums the bass plays on all four beats and jumps up a fifth on the odd ones.
        // Without them it plays two long notes on the root.
        if (tune.drums || beat % 2 == 0)
            synth.note(Bass, at, root - 12 + (beat % 2) * 7, tune.beat * (tune.drums ? 0.9 : 1.8), 0.55);
        synth.note(Pluck, at + tune.beat / 2, root + tones[beat], tune.beat, 0.2);
        if (!tune.drums) continue;
        if (beat % 2 == 0) synth.glide(at, -14, -28, 0.14, 0.6);
        synth.noise(at + tune.beat / 2, 0.05, 0.8, 0.6, 0.1, 0.05);
    }
    // The second half answers the first, and only its last bar differs.
    Dice dice(std::string(tune.name) + char('a' + (bar == kBars - 1 ? bar : bar % 4)));
    // Bars 0 to 3 throw dice named a to d, bars 4 to 6 reuse a to c, and bar 7 has h. The melody
    // hangs on the order of the throws, so an added or moved one changes the notes after it.
    int step = 4 + dice.below(3);
    synth.note(tune.lead, start, root + 12 + tones[dice.below(3)], tune.beat * 1.6, 0.4);
    for (int eighth = 2; eighth < 8; ++eighth) {
        // A random walk that is pulled down above step 6. The clamp keeps it between notes 7 and
        // 21 and away from negative steps.
        step = std::clamp(step + dice.below(4) - 1 - (step > 6), 3, 9);
        // Off-beat eighths sound less often than those on the beat.
        if (dice.unit() < (eighth % 2 ? 0.35 : 0.75))
            synth.note(tune.lead, start + eighth * tune.beat / 2, pentatonic(step),
                       tune.beat * (tune.lead == Brass ? 0.5 : 1.3), 0.34);
    }
}

}

std::string renderSound(const Line& line) {
    std::string names;
    for (const Effect& effect : kEffects)
        names.append(effect.name).append(" ");
    for (const Tune& tune : kTunes)
        names.append(tune.name).append(" ");
    // Collects the names first because they serve both as the permitted words and as the list in
    // the error below. The word "music" is permitted too, but chooses nothing here.
    line.allowOnly({names + "music pitch"});
    const double pitch = std::clamp(line.value("pitch", 0), -24.0, 24.0);
    for (const Effect& effect : kEffects) {
        if (!line.has(effect.name)) continue;
        // The line's number overrides the usual length, up to 60 seconds. For tunes it is not
        // read, as bars and beat fix their length.
        Synth synth(std::min(line.number.value_or(effect.seconds), 60.0), false, pitch);
        effect.play(synth);
        return synth.toMp3(kEffectPeak * effect.loudness);
    }
    for (const Tune& tune : kTunes) {
        if (!line.has(tune.name)) continue;
        Synth synth(kBars * 4 * tune.beat, true, pitch);
        for (int bar = 0; bar < kBars; ++bar)
            playBar(synth, tune, bar);
        return synth.toMp3(kMusicPeak);
    }
    line.origin.fail("name a sound: " + names);
}

}
