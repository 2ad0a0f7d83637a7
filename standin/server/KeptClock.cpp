#include "server/KeptClock.h"

#include "server/GameServer.h"

#include <fmt/core.h>

#include <fstream>

namespace standin {

double KeptClock::start(const std::string& date, const std::string& fallback, double reference) {
    double lead = 0;
    std::string kept;
    std::ifstream file(file_);
    const bool known = static_cast<bool>(file >> lead);
    if (known) {
        std::getline(file >> std::ws, kept);
        if (date.empty() || date == kept) {
            date_ = kept;
            return reference + lead;
        }
    }
    date_ = date.empty() ? fallback : date;
    return static_cast<double>(parseServerTime(date_));
}

void KeptClock::keep(double now, double reference) const {
    // In full: a lead of years in a stream's six digits would be off by minutes.
    std::ofstream(file_) << fmt::format("{} {}\n", now - reference, date_);
}

}
