#pragma once

#include "Model/Theme/FreeSpinTypes.h"
#include "Themes_free/features/CashTable.h"
#include "UI/common/LayoutNode.h"

#include <vector>

namespace casino {

class Theme;

/// The pages of one respin game: its banner, a jackpot, and the total. It is hidden between them, and lets touches
/// through. Files are in the machine's folder, and controls are found at any depth of their page.
class RespinDialog : public LayoutNode {
public:
    struct Sparks {
        /// Without ".plist".
        std::string_view file;
        Vec2 position = {};
        /// A node of the page; by default the page.
        std::string_view parent = {};
        /// A clip of that name, played once, in the place of particles.
        std::string_view clip = {};
        std::string_view animation = "animation";
        /// Later than the page's others.
        double delay = 0;
    };
    struct Page {
        std::string_view node;
        std::string_view sound = {};
        /// The page opens on the frames from 0 to this one.
        int lastFrame = 0;
        /// Until its particles start, and until its button works.
        double sparksAfter = 0;
        double armedAfter = 0;
        std::vector<Sparks> sparks = {};
        /// Larger amounts are shortened.
        Coins fullUpTo = 10'000'000'000;
        std::string_view button = "btn_collect";
        std::string_view label = "label_coins";
        /// In place of the dialog's closing frames, and how long the closed page stays before it goes.
        std::optional<FreeSpinFrames::Span> closing = {};
        double closeTime = 0.2;
    };
    struct Config {
        std::string_view layout;
        Page jackpot = {.node = "collect_grand"};
        Page total = {.node = "respin_collect"};
        std::optional<Page> start = {};
        /// The jackpot page's titles are named this and "grand", "major", "minor" or "mini".
        std::string_view titlePrefix = {};
        FreeSpinFrames::Span closing = {140, 147};
        /// Loops once a page has opened.
        std::optional<FreeSpinFrames::Span> light = {};
        /// Its place on the machine; by default it is in the scene, in front of everything.
        std::optional<int> themeZ = {};
    };

    RespinDialog(Theme& theme, Config config);

    /// Gives the banner, for the machine's effects.
    Ref<Node> showStartNode();
    void hideStartNode() { closePage(config_.start.value()); }
    /// `taken` runs on the first touch of the button, as the page starts to close.
    void showJackpotCollect(JackpotTier tier, Coins coins, Callback<> taken);
    /// On the first touch `pay` gets the button and gives the time for which the page is to stay. Then the dialog
    /// closes, calls `endCallback` and goes.
    void showCollect(Coins total, Callback<double(Node&)> pay, Callback<> endCallback);

    void addLayoutNodeEventListener() override {}

protected:
    void init() override;

private:
    Ref<Node> openPage(const Page& page);
    Ref<Node> openAmount(const Page& page, Coins coins, Callback<void(Node&)> clicked);
    void closePage(const Page& page);
    /// Of the opening's frames up to `lastFrame`, the one at which `shown` draws the most.
    double largestFrame(const Node& shown, int lastFrame);
    void keepSideWidgetsClear(const Ref<Node>& shown, int lastFrame);

    Ref<Theme> theme_;
    Config config_;
    List<Ref<Node>> sparks_;
};

}
