#include "Model/Theme/ReelCell.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "Utils/Stage.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "harness/GameTest.h"

namespace casino {
namespace {

/// The frame picture that a machine draws at the middle of the design area.
const Sprite* framePicture(const Node& node, std::string_view file) {
    for (const Ref<Node>& child : node.children()) {
        if (const auto* sprite = dynamic_cast<const Sprite*>(child.get());
            sprite && sprite->picture().name().ends_with(file))
            return sprite;
        if (const Sprite* found = framePicture(*child, file)) return found;
    }
    return nullptr;
}

// A tablet's taller screen raises the reels to its middle; the frame pictures that these machines place on the design
// area rise with them, their middle 15 below the window's, as on a phone (the design's middle is at 225, the window's
// at 240).
using TabletFramesTest = tools::GameTest;

TEST_F(TabletFramesTest, TheFramesRiseWithTheReels) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare();
    const std::pair<int, const char*> frames[] = {{10085, "kuang_left.png"},
                                                  {10090, "background.png"},
                                                  {10094, "background.png"},
                                                  {10098, "back_ground.png"},
                                                  {10104, "theme_frame/bg_normal.png"},
                                                  {20060, "background2.png"}};
    constexpr double kBelowTheWindow = 15;
    for (const auto& [machine, file] : frames) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
        const Sprite* frame = framePicture(theme, file);
        ASSERT_TRUE(frame);
        const double window = theme.toLocal(theme.spinLayer->toWorld({0, theme.getHeight() / 2})).y,
                     middle = theme.toLocal(frame->worldBox().center()).y;
        EXPECT_NEAR(window - middle, kBelowTheWindow, 1);
        game.leave();
    }
}

// These machines place their reels at fixed points of the design area, which a tablet's taller screen shows 75 higher
// ((600 - 450) / 2): the reels and the frame pictures at the design's middle rise by as much.
TEST_F(TabletFramesTest, FixedBoardsRiseWithTheDesignArea) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare();
    struct Case {
        int machine;
        Vec2 board;
        const char* frame;
    };
    const Case cases[] = {{20047, {250, 148}, "bg_add_2.png"},
                          {30022, {128, 87}, "theme_frame/floor.png"},
                          {30023, {127.8, 92.2}, "theme_frame/bg_normal.png"},
                          {30025, {127.7, 92}, "theme_frame/bg_normal.png"},
                          {30020, {127.8, 92.2}, "theme_frame/floor.png"},
                          {10087, {117, 77}, "themeFrame/ditu.png"},
                          {10091, {126, 87}, nullptr}};
    constexpr double kRise = 75;
    constexpr Vec2 kDesignMiddle{400, 225};
    for (const auto& [machine, board, file] : cases) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
        const Vec2 reels = theme.toLocal(theme.spinLayer->toWorld({}));
        EXPECT_NEAR(reels.x, board.x, 1e-6);
        EXPECT_NEAR(reels.y, board.y + kRise, 1e-6);
        if (file) {
            const Sprite* frame = framePicture(theme, file);
            ASSERT_TRUE(frame);
            const Vec2 middle = theme.toLocal(frame->worldBox().center());
            EXPECT_NEAR(middle.x, kDesignMiddle.x, 1);
            EXPECT_NEAR(middle.y, kDesignMiddle.y + kRise, 1);
        }
        game.leave();
    }
}

/// The respin's frame: a layout of the machine with a bar on each side of the reels.
const Node* respinFrame(const Node& node) {
    for (const Ref<Node>& child : node.children()) {
        if (child->findChild("left") && child->findChild("right")) return child.get();
        if (const Node* found = respinFrame(*child)) return found;
    }
    return nullptr;
}

// The respin's frame is drawn for the design area, its bars' middle at the window's (240): on a tablet it rises with
// the reels.
TEST_F(TabletFramesTest, TheRespinFrameRisesWithTheReels) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare();
    game.enter(10037);
    const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
    game.force("one_respin");
    game.spin();
    game.waitUntil([&] { return respinFrame(theme) != nullptr; });
    const Node& frame = *respinFrame(theme);
    const double window = theme.toLocal(theme.spinLayer->toWorld({0, theme.getHeight() / 2})).y;
    for (const char* side : {"left", "right"})
        EXPECT_NEAR(theme.toLocal(frame.findChild(side)->worldBox().center()).y, window, 1) << side;
}

// The bar that turns cells into its symbol dims the screen behind them first: on a tablet too, no row of the reels
// stays lit.
TEST_F(TabletFramesTest, TheSymbolUpdateDimsTheWholeWindowOfReels) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare();
    game.enter(10090);
    const Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
    game.force(tools::json(R"({"board": ["0b 3 4 5 6", "0b 4 5 6 7", "0b 5 6 7 8", "0b 6 7 8 9"],
        "send": {"symbol_update_to_wild": {"key": 0, "list": [[2, 1]]}}})"));
    game.spin();
    const auto dim = [&]() -> const Node* {
        for (const Ref<Node>& child : theme.spinLayer->children())
            if (dynamic_cast<const ColorLayer*>(child.get())) return child.get();
        return nullptr;
    };
    game.waitUntil([&] { return dim() != nullptr; });
    const Rect shaded = dim()->worldBox();
    for (const Vec2 corner : {Vec2{}, Vec2{theme.getWidth(), theme.getHeight()}})
        EXPECT_TRUE(shaded.contains(theme.spinLayer->toWorld(corner))) << corner.x << ", " << corner.y;
}

/// Where the first sprite of the scene that shows one of these pictures stands, in the scene's space.
std::optional<Vec2> spriteOf(std::string_view pictures) {
    const Ref<Node> scene = quor::scene();
    std::optional<Vec2> found;
    scene->walk([&](Node& node) {
        if (const auto* sprite = dynamic_cast<const Sprite*>(&node);
            !found && sprite && sprite->picture().name().find(pictures) != std::string::npos)
            found = scene->toLocal(sprite->parent()->toWorld(sprite->position()));
    });
    return found;
}

// The shows that these machines place on the design area (the heart panel at its origin, the volcano at 400, 200 and
// the flying cupid at a height of 178) rise with it on a tablet, as the reels do.
TEST_F(TabletFramesTest, ShowsPlacedOnTheDesignAreaRiseWithIt) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare();
    constexpr double kRise = 75;

    game.enter(10082);
    const Theme* theme = Scene::current().as<PlayScene>()->ctl->theme.get();
    EXPECT_NEAR(theme->toLocal(theme->descendant("fsModifyNode")->toWorld({})).y, kRise, 1e-6);
    game.force("fireballs");
    game.spin();
    game.waitUntil([&] { return spriteOf("volcanoani/dedidur/").has_value(); });
    const Vec2 volcano = *spriteOf("volcanoani/dedidur/");
    EXPECT_NEAR(volcano.x, 400, 1);
    EXPECT_NEAR(volcano.y, 200 + kRise, 1);
    game.leave();

    game.enter(10052);
    theme = Scene::current().as<PlayScene>()->ctl->theme.get();
    game.force("to_wild");
    game.spin();
    game.waitUntil([&] { return spriteOf("cupid/fly/").has_value(); });
    EXPECT_NEAR(spriteOf("cupid/fly/")->y, 178 + kRise, 1);
    game.leave();
}

// A big symbol that comes to rest just below a reel leaves a copy of itself there, for the part of its picture that
// reaches into the window. A tablet shows the reels only in the band that a phone shows between its header and its
// footer, and the copy is cut where the cells are: it shows no whole symbol under the reels.
TEST_F(TabletFramesTest, ACopyBelowAReelIsCutWhereItsCellsAre) {
    game.options.edition = "orvane-ios";
    game.options.frameSize = {1024, 768};
    game.options.tablet = true;
    game.startBare();
    // Scatters, and for some wilds too, that reach up out of their cells; the last three keep their copies in the reel
    // layer.
    for (const int machine : {10035, 10084, 10008, 10011, 10007, 10016, 10033, 10037, 19016}) {
        SCOPED_TRACE(machine);
        game.enter(machine);
        Theme& theme = *Scene::current().as<PlayScene>()->ctl->theme;
        ReelCell& cell = *theme.retCell({1, 1});
        theme.updateCellSprite(cell, "s", {.col = 1, .index = 1});
        theme.updateCellSprite(cell, 5, {.col = 1, .index = CellSlot::kSecondAbove});

        const ReelCell* copy = nullptr;
        for (const Ref<Node>& child : theme.spinLayer->children())
            if (child != theme.spinLayer->node)
                child->walk([&](const Node& node) {
                    if (const auto* found = dynamic_cast<const ReelCell*>(&node); found && found->key == "s")
                        copy = found;
                });
        ASSERT_TRUE(copy);
        const Vec2 belowTheWindow = theme.spinLayer->toWorld(theme.getCellPos({1, 0})),
                   inTheWindow = theme.spinLayer->toWorld(theme.getCellPos({1, 1}));
        EXPECT_TRUE(theme.retCell({1, 1})->isClippedAt(belowTheWindow));
        EXPECT_TRUE(copy->isClippedAt(belowTheWindow));
        EXPECT_FALSE(copy->isClippedAt(inTheWindow));
        game.leave();
    }
}

}
}
