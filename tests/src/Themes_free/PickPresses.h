#pragma once

#include "engine/Node.h"
#include "harness/Harness.h"
#include "server/Account.h"

#include <gtest/gtest.h>

#include <string>

namespace casino {

/// A pick's box pressed before its board takes touches stays as it is; pressed after `untilTaken` more seconds it
/// shrinks, its release opens it, and the pick pays what the server paid.
inline void expectABoxTakesTouchesOnlyAfter(tools::Harness& game, const std::string& path, double untilTaken) {
    const Ref<Node> box = game.find(path);
    ASSERT_TRUE(box && game.sees(path));
    game.press(game.centerOf(path));
    game.wait(0.1);
    EXPECT_EQ(box->scaleX(), 1);
    game.release();
    game.wait(untilTaken);
    EXPECT_TRUE(game.sees(path));
    game.press(game.centerOf(path));
    game.wait(0.1);
    EXPECT_DOUBLE_EQ(box->scaleX(), 0.95);
    game.release();
    game.wait(0.2);
    EXPECT_FALSE(game.sees(path));
    game.playOut();
    EXPECT_EQ(game.coins(), game.account().coins());
}

}
