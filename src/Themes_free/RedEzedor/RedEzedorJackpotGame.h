#pragma once

// The red machine's jar game: nine jars, each turning up a coin of the next jackpot of the client's script, until the
// third coin of the server's jackpot lights its pool row.

#include "UI/common/LayoutNode.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace platform {
class Button;
class Label;
class Sprite;
}

namespace casino {
class Theme;
}

namespace casino::red_ezedor {

class RedEzedorJackpotGame final : public LayoutNode {
public:
    static constexpr double kShowDelay = 0.1;

    /// The record carries the script in `jackpot_game_item` and the closed jars' coins in `jackpot_game_left_item`.
    RedEzedorJackpotGame(Theme& owner, Value record, Callback<> done);

    void show(double delay = kShowDelay);
    void hide() override;

private:
    struct Jar {
        int index = 0;
        Ref<Button> button;
        double curScale = 1;
        Ref<Sprite> flowLight;
        bool isSeclected = false;
    };
    struct Pool {
        Ref<Node> node;
        int coinCnt = 0;
        std::vector<Ref<Node>> coinList;
        std::vector<Ref<Sprite>> effectList;
        Ref<Sprite> winEffect;
        Ref<Label> labelPool;
    };

    void loadControls() override;
    void initLayout();
    void playEnter();
    void initEvent();
    void onEveShowResult(Jar& jar);
    void collectCoinToObjRoot(Pool& pool);
    void playWin(const std::string& name);
    void showLeftItems();
    void setJarsTouchable(bool touchable);
    std::string coinPicture(const std::string& name, std::string_view file) const;

    Ref<Theme> theme;
    Value data;
    std::string csbPath;
    Callback<> endCallfunc;
    std::deque<std::string> itemList;
    std::deque<std::string> leftItemList;
    Ref<Node> root_;
    Ref<Node> btnRoot;
    std::vector<Jar> buttons;
    std::map<std::string, Pool> collectRootList;
    std::string finalSelectKey;
};

}
