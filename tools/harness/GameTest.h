#pragma once

#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace tools {

/// A test with a game to play. It fails on any error or missing resource that it has not taken.
///
///     TEST_F(GameTest, FreeSpinsArePaidOnce) {
///         game.enter(10084);
///         game.force("free_spins");
///         game.spin();
///         game.playOut();
///         EXPECT_EQ(game.coins(), game.account().coins());
///     }
class GameTest : public testing::Test {
protected:
    void TearDown() override {
        game.stop();
        if (const std::string problems = game.problems(); !problems.empty()) ADD_FAILURE() << problems;
    }

    Harness game;
};

}
