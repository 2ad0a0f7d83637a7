#pragma once

#include "Controllers/Events/EventControl.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace casino {

/// Enters a quest's room while the quest's art is missing, plays a spin there and lets the countdown run out: the
/// room plays as its machine, and neither the task pad nor a time-over dialog is built.
template <class Quest>
void playRoomWithoutArt(tools::Harness& game, Quest& quest, int room) {
    quest.inTheme(room);
    game.waitUntil([&] { return game.scene() == "PlayScene"; }, 20);
    game.wait(6);
    const Ref<ThemeControl> control = EventControl::getInstance().themeCtl;
    ASSERT_TRUE(control);
    EXPECT_EQ(control->theme->themeid, room);
    game.playOut();
    game.spin();
    game.playOut();
    EXPECT_FALSE(quest.ui->tab_nodes) << "no task pad";
    EXPECT_TRUE(quest.isOpen());
    quest.ui->freshTime(1);
    game.wait(3);
    EXPECT_FALSE(quest.isOpen());
    EXPECT_EQ(game.scene(), "PlayScene") << "no time-over dialog leads back";
}

}
