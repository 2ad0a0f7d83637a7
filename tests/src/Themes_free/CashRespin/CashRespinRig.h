#pragma once

#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/ThemeModel7.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/Footer.h"
#include "UI/Slot/PlayScene.h"
#include "UI/Slot/WinLabel.h"
#include "Utils/JackpotCounters.h"
#include "Utils/NumberText.h"
#include "harness/GameTest.h"
#include "server/Account.h"
#include "src/Themes_free/SymbolBoard.h"

namespace casino {

inline constexpr int kZidazedov2 = 40033, kCamel = 40053, kDedidur = 40069, kZezur = 40026, kRezerudAzod = 40028,
                     kVavoVive = 40048;
inline constexpr int kPearlPower = 40043, kDavodOvovora2 = 40062;

/// Where a machine's respin dialog differs from the usual names.
struct DialogNames {
    std::string_view jackpotPage = "collect_grand";
    std::string_view titlePrefix = "";
    std::string_view jackpotLabel = "label_coins";
    std::string_view totalLabel = "label_coins";
};

/// Plays a cash-respin machine by taps. A board is written reel by reel from the bottom up: "9 1 2 / w w 3".
class CashRespinRig : public tools::GameTest {
protected:
    static ThemeControl& ctl() { return *Scene::current().as<PlayScene>()->ctl; }
    static ThemeModel7& theme() { return *ctl().theme.as<ThemeModel7>(); }
    static Coins footerWin() { return ctl().footer->win->objString; }

    /// What is left out is filled with `rest`.
    static Value board(const std::string& words, int rest = 7) {
        SymbolMatrix reels = symbolBoard(words);
        reels.resize(theme().col);
        for (SymbolList& reel : reels)
            reel.append(SymbolList::filled(theme().row - reel.size(), rest));
        return reels;
    }

    /// Spins into a respin that the server knows nothing of, and gives the balance after the stake.
    Coins spinInto(const Value& start, const Value& respins, Coins total) {
        game.force("lose");
        game.patch("batch_spin", Value::map({{"item_list", start}, {"theme_respin", respins}, {"total_win", total}}));
        game.spin();
        const Coins staked = game.coins();
        game.waitUntil([] { return theme().isRespinning(); });
        return staked;
    }

    /// For each respin to the end of the game, its count and the reels that turn: "2:1345".
    std::vector<std::string> watchRespins() {
        std::vector<std::string> respins;
        const auto turning = [] {
            std::string reels;
            for (const auto& column : theme().spinLayer->spins)
                if (column->running) reels += std::to_string(column->colid);
            return reels;
        };
        while (true) {
            game.waitUntil([&] { return !turning().empty() || !theme().isRespinning(); });
            if (!theme().isRespinning()) return respins;
            game.wait(0.6);
            respins.push_back(fmt::format("{}:{}", *theme().respinCount, turning()));
            game.waitUntil([&] { return turning().empty(); });
        }
    }

    /// Takes each page up to and including the total's, and gives them as "major $1,000" and "total $1,200".
    std::vector<std::string> takePages(const DialogNames& names = {}) {
        std::vector<std::string> pages;
        while (pages.size() < 10 && (pages.empty() || !pages.back().starts_with("total"))) {
            game.waitFor("respinDialog/btn_collect", 60);
            game.wait(1);
            std::string title = "total";
            for (const char* tier : {"grand", "major", "minor", "mini"})
                if (game.sees(fmt::format("{}/{}{}", names.jackpotPage, names.titlePrefix, tier))) title = tier;
            const std::string_view label = title == "total" ? names.totalLabel : names.jackpotLabel;
            pages.push_back(title + " " + game.text(fmt::format("respinDialog/{}", label)));
            const Vec2 button = game.centerOf("respinDialog/btn_collect");
            game.tap(button);
            game.tap(button);
            game.waitUntil([this] { return !game.sees("respinDialog"); });
        }
        return pages;
    }

    /// What a collect showed: each symbol's count in total bets, as "15", or a jackpot's page, as "minor $500,000",
    /// whose own count is not listed; and when each listed count began and each page was tapped.
    struct Collected {
        std::vector<std::string> steps;
        std::vector<double> counts, taps;

        /// From the last tap to the count after it.
        double afterLastTap() const {
            for (double count : counts)
                if (count > taps.back()) return count - taps.back();
            return 0;
        }
    };

    /// Takes the collect up to the total's page.
    Collected collect(const DialogNames& names = {}) {
        const Coins bet = ctl().getCurTotalBet();
        Collected seen;
        Coins counted = footerWin();
        while (seen.steps.size() < 30) {
            game.waitUntil([&] { return footerWin() != counted || game.sees("respinDialog/btn_collect"); }, 60);
            if (footerWin() != counted) {
                const Coins step = footerWin() - std::exchange(counted, footerWin());
                seen.steps.push_back(step % bet == 0 ? std::to_string(step / bet) : COIN_PARSER(step));
                seen.counts.push_back(game.elapsed());
                continue;
            }
            game.wait(1);
            std::string title = "total";
            for (const char* tier : {"grand", "major", "minor", "mini"})
                if (game.sees(fmt::format("{}/{}{}", names.jackpotPage, names.titlePrefix, tier))) title = tier;
            if (title == "total") return seen;
            seen.steps.push_back(title + " " + game.text(fmt::format("respinDialog/{}", names.jackpotLabel)));
            game.tap("respinDialog/btn_collect");
            seen.taps.push_back(game.elapsed());
            game.waitUntil([&] { return footerWin() != counted; }, 10);
            counted = footerWin();
            // The next jackpot may follow on the same dialog.
            const std::string shown = fmt::format("{}/{}{}", names.jackpotPage, names.titlePrefix, title);
            game.tryUntil([&] { return !game.sees(shown) || footerWin() != counted; }, 3);
        }
        return seen;
    }

    /// The bar's meters, from the grand down.
    static std::vector<Ref<JackpotCounter>> meterNodes() {
        std::vector<Ref<JackpotCounter>> meters;
        const Ref<Node> grand = theme().findDescendant<Node>("topBar")->findDescendant<Node>("grand");
        for (const Ref<Node>& node : grand->parent()->children())
            if (const auto meter = node.as<JackpotCounter>()) meters.push_back(meter);
        return meters;
    }

    /// The amounts on the bar, from the grand down, at their targets.
    static std::vector<std::string> meters() {
        std::vector<std::string> shown;
        for (const Ref<JackpotCounter>& meter : meterNodes()) {
            meter->stopRolToAim();
            shown.push_back(meter->text());
        }
        return shown;
    }

    static std::string page(std::string_view title, Coins coins) {
        return fmt::format("{} {}", title, COIN_PARSER(coins));
    }

    /// The nodes of that name on the machine, or its clips of that folder.
    static int countOf(std::string_view name) {
        int found = 0;
        const std::string clip = theme().getPic(fmt::format("spine/{}/spine.json", name));
        theme().walk(
            [&](const Node& node) { found += node.name() == name || node.describe().picture.starts_with(clip); });
        return found;
    }
};

using Texts = std::vector<std::string>;

}
