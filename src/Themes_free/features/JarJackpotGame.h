#pragma once

// A pick of jars under pool rows: each jar turns up a coin of the next jackpot of the record's list, its pool row
// takes the coin, and the last one names the won pool. The jars left closed then show what they held. It decides
// nothing and pays nothing. The machine's folder "jackpot_game/" holds its layout and art.

#include "Model/Theme/Effects.h"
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

/// Where the jar games of the machines differ. The defaults are the red machine's.
struct JarLook {
    int jars = 9;
    /// The pools, as their rows ("pool_" and the name) and coin folders ("coin_" and the name) call them.
    std::vector<std::string> pools = {"grand", "major", "minor"};
    /// The record's names of the pools, where they differ from the pools' own.
    std::map<std::string, std::string> codes = {{"g", "grand"}, {"ma", "major"}, {"mi", "minor"}};
    std::string itemsKey = "jackpot_game_item";
    std::string leftKey = "jackpot_game_left_item";
    /// The pools' amounts: a list in which each pool has its place, or, with no places, a table by name.
    std::string valuesKey = "jackpot_game_value";
    std::map<std::string, int> valuePlaces = {{"major", 1}, {"grand", 2}, {"minor", 3}};
    /// The frames of each pool's win glow, by default "click_tip_" and its name.
    std::map<std::string, std::string> winEffectFileConfig = {};

    /// How the game comes in: it fades in over the entered look of its layout, with the jars' glows and a bobbing
    /// arrow; or coins fly out of the jar above the panel as it fades in, and the jars come up after them.
    enum class Entry { Fade, CoinsFly };
    Entry entry = Entry::Fade;
    /// On the running scene's layer under the raised header, or on the scene itself.
    bool onSceneLayer = true;
    int z = 1;
    /// The back key is spent on the game, which keeps it from leaving the machine.
    bool spendsBackKey = false;
    /// Lowered as it hides; otherwise its end function lowers it.
    bool lowersHeader = true;
    std::string music = "s0";

    /// The machine's picture under the panel, filling it, when the machine has one; and the game's backdrop.
    std::string floor = "sep.png";
    int floorZ = -2;
    std::string backdrop = "jackpot_game/di2.png";
    double backdropScale = 1;
    double tabletBackdropScale = 1;
    double tabletBackdropLift = 0;
    double tabletScale = 1.16;
    double tabletLift = 28;

    std::string tapSound = "w3";
    double coinAfterPick = 0.8;
    /// From the last pick.
    double leftAt = 3, winAt = 3.4, winSoundAt = 3.8, hideAt = 6.8;
    double winFade = 0.2;
    double darken = 0.4;
};

/// The jar twins' game: twelve jars under four pools, the coins flying on the scene's layer; the defaults are the
/// first twin's timings.
JarLook twelveJarLook();

class JarJackpotGame final : public LayoutNode {
public:
    static constexpr double kShowDelay = 0.1;

    JarJackpotGame(Theme& owner, const JarLook& look, Value record, Callback<> done);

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
    void enterByCoins();
    void initEvent();
    void onEveShowResult(Jar& jar);
    void collectCoinToObjRoot(Pool& pool);
    void playWin(const std::string& name);
    void showLeftItems();
    void setJarsTouchable(bool touchable);
    std::string coinPicture(const std::string& name, std::string_view file) const;
    std::deque<std::string> namesOf(const Value& codes) const;
    Coins amountOf(const std::string& name) const;

    Ref<Theme> theme;
    const JarLook& look_;
    Value data;
    std::string csbPath;
    Callback<> endCallfunc;
    std::deque<std::string> itemList;
    std::deque<std::string> leftItemList;
    Ref<Node> root_;
    Ref<Sprite> backdrop_;
    Ref<Node> btnRoot;
    std::vector<Jar> buttons;
    std::map<std::string, Pool> collectRootList;
    std::string finalSelectKey;
};

}
