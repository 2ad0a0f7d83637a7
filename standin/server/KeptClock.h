#pragma once

#include <string>

namespace standin {

/// The clock of a folder that is kept from one run to the next. Its file holds the date that started the clock and
/// how far the clock stands from a reference clock. A run that names that date again, or none, goes on from there, so
/// that the times that the folder's accounts have stored (a sale's start, a mission's day, a bonus's wait) stay in its
/// past; a date later than where the clock stands starts it over there. An earlier date leaves it where it stands, as
/// a server's clock never runs back, and says so on stderr.
class KeptClock {
public:
    explicit KeptClock(std::string file) : file_(std::move(file)) {}

    /// Where the clock stands now, with `reference` the reference clock's reading; `date` is the date named for this
    /// run, or empty, and `fallback` the date that a folder without a clock starts at.
    double start(const std::string& date, const std::string& fallback, double reference);
    /// Keeps the clock's lead over the reference clock for the next run.
    void keep(double now, double reference) const;

private:
    std::string file_;
    std::string date_;
};

}
