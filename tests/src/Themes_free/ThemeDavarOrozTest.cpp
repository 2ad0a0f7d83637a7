#include "Themes_free/DavarOroz/ThemeDavarOroz.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"
#include "server/Account.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using namespace davar_oroz;
using tools::json;

class DavarOrozPlay : public tools::GameTest {
protected:
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }
    static ThemeDavarOroz& machine() { return dynamic_cast<ThemeDavarOroz&>(*ctl().theme); }
};

TEST_F(DavarOrozPlay, EveryFeaturePlaysOutAndPaysOnce) {
    game.enter(kThemeId);
    for (const char* episode : {"target", "classic", "bow", "jackpot", "small_jackpot", "free_spins"}) {
        SCOPED_TRACE(episode);
        game.force(episode);
        game.spin();
        game.playOut();
        EXPECT_TRUE(game.atRest());
        EXPECT_EQ(game.coins(), game.account().coins());
    }
}

}
}
