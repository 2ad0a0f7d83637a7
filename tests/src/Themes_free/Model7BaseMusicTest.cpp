#include "Model/Theme/ThemeModel7.h"
#include "engine/audio/Audio.h"
#include "src/Themes_free/PlainMachineRig.h"

#include <algorithm>
#include <optional>

namespace casino {
namespace {

/// A machine of the seventh model, and how long after an entry without free spins its base music starts; none for a
/// machine that has no base music at entry or after the super win.
struct BaseMusic {
    int id;
    std::optional<double> afterEntry;
};

void PrintTo(const BaseMusic& machine, std::ostream* out) {
    *out << machine.id;
}

class Model7BaseMusicTest : public PlainMachineRig, public ::testing::WithParamInterface<BaseMusic> {
protected:
    bool started(const std::string& music) { return std::ranges::count(audio().takeStarted(), music) > 0; }
};

// The model plays no base music of its own: a machine that has it says so, and starts it after the entry and again
// after the free-spin super win; the others stay silent at both.
TEST_P(Model7BaseMusicTest, StartsOnlyWhereTheMachineHasIt) {
    const BaseMusic machine = GetParam();
    open(machine.id);
    const std::string music = theme->getPic("audio/s4.mp3");
    started(music);
    Value reply = Value::map();
    theme->onEnterTheme(reply);
    if (machine.afterEntry) {
        game.wait(*machine.afterEntry - 0.1);
        EXPECT_FALSE(started(music));
        game.wait(0.2);
        EXPECT_TRUE(started(music));
    } else {
        game.wait(8);
        EXPECT_FALSE(started(music));
    }
    theme->after_superWin();
    EXPECT_EQ(started(music), machine.afterEntry.has_value());
}

INSTANTIATE_TEST_SUITE_P(Silent, Model7BaseMusicTest,
                         ::testing::Values(BaseMusic{10}, BaseMusic{11}, BaseMusic{93}, BaseMusic{10031},
                                           BaseMusic{10104}, BaseMusic{40001}, BaseMusic{40002}, BaseMusic{40003},
                                           BaseMusic{40004}, BaseMusic{40006}, BaseMusic{40011}, BaseMusic{40012},
                                           BaseMusic{40013}, BaseMusic{40014}, BaseMusic{40016}));

INSTANTIATE_TEST_SUITE_P(WithMusic, Model7BaseMusicTest,
                         ::testing::Values(BaseMusic{98, 1.5}, BaseMusic{40010, 1.5}, BaseMusic{40019, 1.5},
                                           BaseMusic{40042, 1.5}, BaseMusic{40045, 4}, BaseMusic{30047, 4},
                                           BaseMusic{40039, 3.5}, BaseMusic{40043, 4}, BaseMusic{30032, 1.5},
                                           BaseMusic{40022, 6.5}, BaseMusic{40069, 1.5}));

}
}
