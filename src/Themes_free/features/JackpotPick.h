#pragma once

// A pick game over the reels in which each tile turns up the next jackpot of the server's list, whatever tile it is;
// the first jackpot to turn up often enough is won. The coins come with the result, through the usual steps.

#include "Model/Theme/ThemeFeature.h"
#include "Themes_free/features/FreeSpinOptions.h"
#include "UI/common/LayoutNode.h"
#include "engine/Label.h"

#include <vector>

namespace casino {

class JackpotPick : public ThemeFeature {
public:
    struct Prize {
        /// As the server names it in the record's list.
        std::string key;
        /// The layout's banner node and its value label, a child of the root.
        std::string banner;
        std::string label;
        /// The folder suffix of its frames: "click_show_" and "click_tip_" followed by this.
        std::string colour;
        /// The place of its amount in the record's `jackpot_game_value`, from 1.
        int valueIndex = 1;
    };

    struct Rules {
        std::string step = "jackpot_game";
        /// In the machine's folder; the layout is `layout` in it, with the tiles "btn_1" on under "bg".
        std::string folder = "jackpotGame/";
        std::string layout = "jackpotGame.csb";
        std::string itemsKey = "jackpot_game_item";
        int tiles = 16;
        std::vector<Prize> prizes = {};
        /// How often a jackpot turns up to be won; a banner has a marker "jb_1" on for each.
        int wins = 3;
        /// The banner's markers, by number from 1.
        std::string marker = "jb_{}";
        /// Else the value label is found anywhere under the root.
        bool labelInBanner = false;
        /// The folder prefix of the reveal frames, followed by the prize's colour.
        std::string revealPrefix = "click_show_";
        /// The record's list of what the tiles left unpicked show once the game is won, each as this picture of its
        /// reveal folder, this long after the last pick. Empty: they stay closed.
        std::string leftKey = {};
        std::string leftPicture = "m3.png";
        double leftAt = 3;
        FrameRange enter = {0, 15};
        FrameRange exit = {60, 75};
        int revealFrames = 46;
        int markerFrames = 31;
        int blinkFrames = 14;
        double markerAt = 2.6;
        double rearmAt = 2.5;
        double winWait = 5;
        double blinkAt = 3;
        std::string revealSound = "j2";
        std::string markerSound = "j3";
        std::string music = "s0";
        Color dimmed = {200, 200, 200};
    };

    JackpotPick(Theme& owner, Rules rules) : ThemeFeature(owner), rules_(std::move(rules)) {}

    void onInit() override;

    const Rules& rules() const { return rules_; }

    /// Runs as the game opens, as a new meter period is asked for.
    Callback<> beforeOpen;
    /// May rewrite the record's list of reveals before the game opens.
    Callback<void(Value&)> prepare;
    /// Opens the machine's own game in place of the board; that game hands the spin on as it closes.
    Callback<void(Value&)> open;

    /// Whether the record names a won jackpot: its list is not empty and ends in a prize's key.
    bool namesWinner(const Value& record) const;

private:
    void jackpot_game(Value& rets);

    const Rules rules_;
};

/// The board of tiles with the jackpot banners above it. It swallows every touch while it is up.
class DuzeveJackpotGame final : public LayoutNode {
public:
    DuzeveJackpotGame(Theme& owner, const JackpotPick::Rules& rules, Value record, Callback<> done);

    void show();

    /// The picks so far, by tile.
    const List<int>& picked() const { return selectList; }

private:
    struct Banner {
        const JackpotPick::Prize* prize = nullptr;
        Ref<Node> node;
        std::vector<Ref<Node>> markers;
        Ref<Label> value;
    };

    void loadControls() override;
    void initLayout();
    void initEvent();
    void onEveShowResult(int index);
    void setAllTouchEnabled(bool enabled, std::optional<Color> colour = {});
    void onEveExit(const Banner* won = nullptr);
    void showLeftItems();
    Banner* bannerOf(std::string_view key);

    Ref<Theme> theme;
    const JackpotPick::Rules& rules_;
    Value data;
    std::string csbPath;
    Callback<> callback;
    Ref<Node> root_;
    std::vector<Ref<Control>> buttons;
    std::vector<Banner> nodeList;
    std::map<std::string, int> selectCount;
    List<int> selectList;
};

}
