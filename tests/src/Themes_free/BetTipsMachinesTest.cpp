// The machines whose tips name the total bet that opens a jackpot tier: in each economy the tip names the least bet of
// the lowest closed tier, shows only below it, stands clear of the plates with nothing of the machine drawn over it,
// and the tier lights from it.

#include "Model/Theme/Theme.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/PlayScene.h"
#include "harness/GameTest.h"
#include "painter/Content.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <regex>
#include <set>
#include <span>

namespace casino {
namespace {

/// The tiers' least total bets of one machine in one economy, lowest first, and how its tier plates are known.
struct BetTips {
    int machine;
    int economy;
    std::vector<Coins> leastBets;
    std::function<bool(const Node&)> isPlate;
};

void PrintTo(const BetTips& row, std::ostream* out) {
    *out << "machine " << row.machine << " in economy " << row.economy;
}

bool pictureEndsWith(const Node& node, const std::string& tail) {
    return node.describe().picture.ends_with(tail);
}

bool isPlateOf(const Node& node, int machine) {
    // Machine 30032 draws its plates as the pictures any5 to any9, the others as the sprites sp_1 to sp_5.
    if (machine == 30032)
        return std::ranges::any_of(std::vector<std::string>{"any5", "any6", "any7", "any8", "any9"},
                                   [&](const std::string& name) { return pictureEndsWith(node, name + ".png"); });
    return node.name().starts_with("sp_");
}

std::vector<BetTips> cases() {
    const std::vector<Coins> first = {25'000, 50'000, 125'000, 375'000, 750'000};
    std::vector<BetTips> all;
    auto add = [&](int machine, int economy, std::vector<Coins> bets) {
        all.push_back(
            {machine, economy, std::move(bets), [machine](const Node& node) { return isPlateOf(node, machine); }});
    };
    add(30032, 0, first);
    add(30032, 2, {50'000, 100'000, 200'000, 1'000'000, 30'000'000});
    add(30038, 0, first);
    add(30038, 2, first);
    add(40039, 0, first);
    add(40039, 2, {100'000, 200'000, 400'000, 2'000'000, 60'000'000});
    add(40050, 0, first);
    add(40050, 2, {100'000, 200'000, 400'000, 2'000'000, 60'000'000});
    return all;
}

/// The figure of "Bet 750K or more", in coins.
std::optional<Coins> betFigure(const std::string& text) {
    static const std::regex pattern(R"((?:bet|BET|Bet)\s+\$?([0-9.]+)\s*([KMB]?)\s+(?:or more|OR MORE))");
    std::smatch match;
    if (!std::regex_search(text, match, pattern)) return std::nullopt;
    const double number = std::stod(match[1].str());
    const std::string unit = match[2].str();
    const double scale = unit == "K" ? 1e3 : unit == "M" ? 1e6 : unit == "B" ? 1e9 : 1;
    return std::llround(number * scale);
}

class BetTipsMachines : public tools::GameTest, public testing::WithParamInterface<BetTips> {
protected:
    ThemeControl& control() { return *Scene::current().as<PlayScene>()->ctl; }

    /// The texts that a node shows: its own, those that its picture holds, or, for a part of a layout, those of the
    /// layout's line that made it.
    std::vector<std::string> textsOn(const Node& node) {
        const NodeInfo info = node.describe();
        if (info.text) return {*info.text};
        // A layout's own picture stands for all that it holds; its parts speak for themselves.
        if (info.picture.empty() || info.picture.ends_with(".csb")) return {};
        if (info.picture.find("/parts/") == std::string::npos) return game.content().textsOf(info.picture);
        for (Ref<Node> above = node.parent(); above; above = above->parent())
            if (const std::string layout = above->describe().picture; layout.ends_with(".csb"))
                return game.content().textsOf(layout, node.name());
        return {};
    }

    struct ShownTip {
        Coins figure;
        Rect box;
        /// What the machine draws over the tip.
        std::vector<std::string> over;
    };

    /// The bet tips that a player sees now.
    std::vector<ShownTip> shownTips() {
        std::vector<Node*> drawn;
        Scene::current()->walk([&](Node& node) { drawn.push_back(&node); });
        std::vector<ShownTip> tips;
        for (auto at = drawn.begin(); at != drawn.end(); ++at) {
            const Node& node = **at;
            if (node.displayedOpacity() == 0) continue;
            for (const std::string& text : textsOn(node))
                if (const auto figure = betFigure(text))
                    tips.push_back({*figure, node.worldBox(), drawnOver(node, {std::next(at), drawn.end()})});
        }
        return tips;
    }

    /// The machine's pictures and texts, drawn after a tip, that stand on a tenth or more of it.
    std::vector<std::string> drawnOver(const Node& tip, std::span<Node* const> later) {
        const Rect box = tip.worldBox();
        std::vector<std::string> over;
        for (const Node* node : later) {
            if (node->displayedOpacity() == 0 || isWithin(*node, tip) || !isWithin(*node, *control().theme)) continue;
            const NodeInfo info = node->describe();
            // A layout's own picture is only the sum of its parts, which come in turn.
            if (info.picture.ends_with(".csb") || (info.picture.empty() && (!info.text || info.text->empty())))
                continue;
            const Rect other = node->worldBox();
            const double across = std::min(box.right(), other.right()) - std::max(box.x, other.x);
            const double up = std::min(box.top(), other.top()) - std::max(box.y, other.y);
            if (across > 0 && up > 0 && across * up >= box.width * box.height / 10)
                over.push_back(fmt::format("{} ({})", node->name(), info.picture));
        }
        return over;
    }

    static bool isWithin(const Node& node, const Node& ancestor) {
        for (const Node* above = &node; above; above = above->parent().get())
            if (above == &ancestor) return true;
        return false;
    }

    /// The boxes of the tier plates on screen, and how many of them are lit.
    std::pair<std::vector<Rect>, int> plates(const BetTips& row) {
        std::vector<Rect> boxes;
        int lit = 0;
        control().theme->walk([&](Node& node) {
            if (!row.isPlate(node)) return;
            boxes.push_back(node.worldBox());
            if (node.color().r == 255) ++lit;
        });
        return {boxes, lit};
    }

    /// The line bets that bring the total just below and then onto each least bet.
    static List<Bet> betsAcross(const BetTips& row, int lines) {
        List<Bet> bets;
        for (const Coins least : row.leastBets) {
            bets.push(Bet::of(static_cast<double>(least / lines - 1)));
            bets.push(Bet::of(static_cast<double>((least + lines - 1) / lines)));
        }
        return bets;
    }
};

TEST_P(BetTipsMachines, ATipNamesTheLowestClosedTiersLeastBetAndTheTierLightsFromIt) {
    const BetTips& row = GetParam();
    game.options.economy = row.economy;
    game.enter(row.machine);
    game.wait(1);
    ThemeControl& ctl = control();
    ctl.unlockBets = betsAcross(row, ctl.payline + ctl.featurelines);
    ctl.bet = 1;
    for (int step = 2; step <= ctl.unlockBets.size(); ++step) {
        game.tap("footer/jiaBet");
        game.wait(0.6);
        const Coins total = ctl.getCurTotalBet();
        const auto closed = std::ranges::find_if(row.leastBets, [&](Coins least) { return least > total; });
        const std::set<Coins> expected = closed == row.leastBets.end() ? std::set<Coins>{} : std::set<Coins>{*closed};
        std::set<Coins> figures;
        const auto [boxes, lit] = plates(row);
        ASSERT_FALSE(boxes.empty());
        for (const ShownTip& tip : shownTips()) {
            figures.insert(tip.figure);
            for (const Rect& plate : boxes)
                EXPECT_FALSE(tip.box.intersects(plate)) << "the tip of " << tip.figure << " covers a plate";
            EXPECT_THAT(tip.over, testing::IsEmpty()) << "over the tip of " << tip.figure;
        }
        EXPECT_EQ(figures, expected) << "total bet " << total;
        const auto open =
            static_cast<int>(std::ranges::count_if(row.leastBets, [&](Coins least) { return least <= total; }));
        EXPECT_EQ(lit * std::ssize(row.leastBets), open * std::ssize(boxes)) << "total bet " << total;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEconomy, BetTipsMachines, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<BetTips>& info) {
                             return fmt::format("Machine{}Economy{}", info.param.machine, info.param.economy);
                         });

// The grand's tip names the one least bet that the machine has in every economy.
using FlowerTip = tools::GameTest;

TEST_F(FlowerTip, TheGrandsTipNamesItsLeastBet) {
    std::optional<Coins> figure;
    for (const std::string& text : game.content().textsOf("theme_resource/theme40015/bg_tips.png"))
        if (!figure) figure = betFigure(text);
    EXPECT_EQ(figure, 150'000);
}

}
}
