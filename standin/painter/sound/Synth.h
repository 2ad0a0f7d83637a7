#pragma once

#include <string>
#include <vector>

namespace standin::paint {

/// A few soft instruments on one mono track. Notes are semitones above middle C, times are seconds.
class Synth {
public:
    enum class Voice { Bell, Mallet, Pluck, Pad, Bass, Brass };

    /// On a looping track, what rings beyond the end comes back at the start.
    Synth(double seconds, bool loops, double transpose);

    double seconds() const;
    void note(Voice voice, double at, double note, double length, double volume = 1);
    /// A tone that slides between two notes as it dies away.
    void glide(double at, double from, double to, double length, double volume = 1);
    /// Filtered noise whose brightness (0 to 1) slides; it swells for the share `attack` of its length.
    void noise(double at, double length, double from, double to, double attack, double volume = 1);

    /// Adds a little room, brings the loudest sample to `peak` and encodes.
    std::string toMp3(double peak);

private:
    template <class Wave>
    void add(double at, double length, Wave wave);
    double frequency(double note) const;

    std::vector<float> samples_;
    bool loops_;
    double transpose_;
};

}
