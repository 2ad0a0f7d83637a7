#include "server/KeptClock.h"
#include "server/GameServer.h"
#include "shell/TempFolder.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>

namespace standin {
namespace {

constexpr const char* kFirstDate = "2018-11-22";
constexpr const char* kFallback = "2018-10-24 12:00:00";

double at(const char* date) {
    return static_cast<double>(parseServerTime(date));
}

// A folder's second run goes on from where its first left off, a day later on the computer's clock, unless it names
// a date past that point.
TEST(KeptClocks, GoOnFromTheirLastRunUnlessALaterDateIsNamed) {
    struct Case {
        const char* first;
        const char* second;
        double expected;
        /// The date named is passed over, which one line on stderr says.
        bool isPassedOver = false;
    };
    // The computer's clock at the two runs: years away from the server's, so that a lead kept in six digits would be
    // off by minutes.
    constexpr double kComputerFirst = 1'767'225'600.25, kDayLater = kComputerFirst + 86'400;
    const Case cases[] = {
        {kFirstDate, kFirstDate, at(kFirstDate) + 86'400},
        {kFirstDate, "", at(kFirstDate) + 86'400},
        {"", "", at(kFallback) + 86'400},
        {"", kFallback, at(kFallback) + 86'400},
        {kFirstDate, "2018-12-24", at("2018-12-24")},
        {"", kFirstDate, at(kFirstDate)},
        // A date before where the clock stands, even one after the date that started it, leaves it there.
        {"2018-12-24", kFirstDate, at("2018-12-24") + 86'400, true},
        {"", "2018-10-01", at(kFallback) + 86'400, true},
        {kFirstDate, "2018-11-22 12:00:00", at(kFirstDate) + 86'400, true},
    };
    for (const Case& run : cases) {
        const platform::TempFolder folder;
        const std::string file = folder.path() + "/clock";
        KeptClock first(file);
        const double started = first.start(run.first, kFallback, kComputerFirst);
        EXPECT_EQ(started, run.first[0] ? at(run.first) : at(kFallback));
        first.keep(started, kComputerFirst);

        KeptClock second(file);
        testing::internal::CaptureStderr();
        EXPECT_EQ(second.start(run.second, kFallback, kDayLater), run.expected)
            << "first " << run.first << ", then " << run.second;
        const std::string said = testing::internal::GetCapturedStderr();
        if (run.isPassedOver) {
            EXPECT_THAT(said, testing::HasSubstr(fmt::format("past the date {} named", run.second)));
            EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
}

// A clock kept at a later point of its run, as a world keeps it at its end, goes on from there.
TEST(KeptClocks, GoOnFromTheLastPointKept) {
    const platform::TempFolder folder;
    KeptClock clock(folder.path() + "/clock");
    const double started = clock.start(kFirstDate, kFallback, 100);
    clock.keep(started + 600, 100);
    EXPECT_EQ(KeptClock(folder.path() + "/clock").start(kFirstDate, kFallback, 100), at(kFirstDate) + 600);
}

}
}
