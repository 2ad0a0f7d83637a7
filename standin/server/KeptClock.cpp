#include "server/KeptClock.h"

#include "server/GameServer.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>

namespace standin {

double KeptClock::start(const std::string& date, const std::string& fallback, double reference) {
    double lead = 0;
    std::string kept;
    std::ifstream file(file_);
    const bool known = static_cast<bool>(file >> lead);
    if (known) {
        std::getline(file >> std::ws, kept);
        const double keptNow = reference + lead;
        if (date.empty() || date == kept) {
            date_ = kept;
            return keptNow;
        }
        // A server's clock never runs back: the waits and days that the accounts have stored would stretch by as much.
        if (static_cast<double>(parseServerTime(date)) < keptNow) {
            fmt::print(stderr, "{}: the kept clock stands at {}, past the date {} named, and goes on from there\n",
                       std::filesystem::path(file_).lexically_normal().string(),
                       serverTimeText(static_cast<std::int64_t>(keptNow)), date);
            date_ = kept;
            return keptNow;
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
