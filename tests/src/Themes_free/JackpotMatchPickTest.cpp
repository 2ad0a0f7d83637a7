#include "Themes_free/features/JackpotPick.h"

#include <gtest/gtest.h>

namespace casino {
namespace {

using Match = JackpotPick::Match;

List<std::string> keys(std::initializer_list<std::string> list) {
    return List<std::string>(std::vector<std::string>(list));
}

/// A left list of eleven with the closed jackpot at the given places, counted from 1.
List<std::string> leftWithMegaAt(std::initializer_list<int> places) {
    List<std::string> left = List<std::string>::filled(11, "mini");
    for (int place : places)
        left[place] = "mega";
    return left;
}

TEST(MatchPick, ClosedTilesLieAtTheirPlacesInTheLeftListPlusTheDraw) {
    const struct {
        Match::Closed rule;
        std::initializer_list<int> megaAt;
        int draw;
        std::vector<int> tiles;
    } cases[] = {
        // Each tile at its place as received, however many were taken out before it.
        {Match::Closed::Offset, {2, 5, 9}, 3, {5, 8, 12}},
        {Match::Closed::Offset, {4, 9}, 3, {7, 12}},
        // Each find scans on from the last one in the shortened list, and the draw grows by one.
        {Match::Closed::WalkingOffset, {2, 5, 9}, 2, {4, 7, 11}},
        {Match::Closed::WalkingOffset, {1, 2, 3}, 1, {2, 3, 4}},
    };
    for (const auto& [rule, megaAt, draw, tiles] : cases) {
        const Match match{.closed = rule};
        const match_pick::Closing closing = match_pick::closeTiles(match, leftWithMegaAt(megaAt), draw);
        EXPECT_EQ(closing.tiles, tiles) << static_cast<int>(rule) << " draw " << draw;
        EXPECT_EQ(closing.left.size(), 11 - static_cast<int>(megaAt.size()));
        EXPECT_FALSE(closing.left.contains("mega"));
    }
}

TEST(MatchPick, AtMostThreeClosedTilesShow) {
    for (const Match::Closed rule : {Match::Closed::Offset, Match::Closed::WalkingOffset}) {
        const match_pick::Closing closing =
            match_pick::closeTiles(Match{.closed = rule}, leftWithMegaAt({1, 3, 5, 7}), 1);
        EXPECT_EQ(closing.tiles.size(), 3u);
        EXPECT_EQ(closing.left.size(), 8);
        EXPECT_EQ(std::ranges::count(closing.left, "mega"), 1);
    }
}

TEST(MatchPick, TheWinnerIsTheFirstToThreeOrTheLastPick) {
    const Match third{};
    EXPECT_EQ(match_pick::winnerOf(third, keys({"minor", "mini", "minor", "minor"})), "minor");
    EXPECT_EQ(match_pick::winnerOf(third, keys({"major", "mini", "major", "grand", "major"})), "major");
    EXPECT_EQ(match_pick::winnerOf(third, keys({"mini", "minor"})), "");
    const Match last{.winner = Match::Winner::LastPick};
    EXPECT_EQ(match_pick::winnerOf(last, keys({"minor", "grand", "minor", "major", "minor"})), "minor");
}

TEST(MatchPick, TilesLeftShowTheRecordsListOrWhatTheBoardStillHolds) {
    const List<std::string> picks = keys({"minor", "grand", "minor", "major", "minor"});
    EXPECT_EQ(match_pick::leftOver(Match{}, picks, keys({"mega", "mini"}), 0), keys({"mega", "mini"}));
    EXPECT_TRUE(match_pick::leftOver(Match{.left = Match::Left::Closed}, picks, keys({"mini"}), 0).empty());
    // Twelve tiles of four of each: three grand, three major and one minor stay to be shown.
    const Match counted{.left = Match::Left::CountedFromBoard, .jackpots = {"grand", "major", "minor"}};
    EXPECT_EQ(match_pick::leftOver(counted, picks, {}, 0),
              keys({"grand", "grand", "grand", "major", "major", "major", "minor"}));
}

}
}
