#pragma once

#include "Model/Theme/ThemeModel4.h"
#include "Themes_free/ZuridevEdo777/LampBoard.h"

namespace platform {
class Button;
class Label;
class Layout;
class Sprite;
}

namespace casino::zuridev_edo777 {

inline constexpr int kThemeId = 92;

/// The held lamp of a landing, with the seconds that the landing takes.
struct Landing {
    double seconds = 0;
    Ref<Sprite> lamp;
};

/// The frame of the lamp machine: its lamp layers, the running lights, the prize panels and the luck games. It draws;
/// the machine decides. Its timers belong to the machine, so that they end with it.
class ZuridevEdo777Frame {
public:
    explicit ZuridevEdo777Frame(Theme& theme) : theme_(theme) {}

    void build(Ref<Layout> frame);
    bool isBuilt() const { return static_cast<bool>(frameBgLayer); }

    // The feature's course.
    double playEnterFeature(double delay, const List<int>& lit, const Cells& winning);
    void playPosListBreak(const List<int>& cells);
    void runToObjKey(int target, bool accelerate, Callback<> landed);
    Landing selectTheIndex(int cell, bool darken = false);
    void resetAllItems();
    void resetFeatureScene();
    void fadeOutFeatureScene(double seconds = kDefaultFade);
    void removeUpItems(bool fade, double seconds = kDefaultFade);

    // The bar jackpots, the winner cards and the symbol collect.
    void adjustJackpotWithCurBet(Coins totalBet, const List<double>& jackpotConfig);
    double playJackpotCollectEffect(const BoardKey& key, Coins coins);
    void setWinnerShow(const Ref<Node>& card, const Value& record);
    void setWinnerWithEnterTheme(const Value& record);
    void slideNextWinner(const Value& record);
    double playFlyWild(double delay, const Value& result, const Value& data, Symbol key);
    void blinkHeldLamp(const Ref<Sprite>& lamp, bool endsOpaque);

    // The left-luck game.
    double enterLeftLuck(const List<int>& runList, const List<int>& unRunList);
    double exitLeftLuck();
    void initLeftLuckEvent();
    void initLeftLuckCollectEvent();
    void removeLuckEvent();
    void collectRunItem(int cell, Symbol key, Coins coins, int box);
    void begRunLeftLuck();
    void runLeftLuckToObjKey(LightSteps steps, Callback<> landed);
    Landing selectTheLeftLuckIndex(int cell);

    // The right-luck game.
    double enterRightLuck(Callback<> start);
    double exitRightLuck();
    double playRightLuckEffect(const Value& result, const Value& data);

    /// Set by the machine for the left-luck game, and cleared at its exit.
    List<Value> leftLuckItemList;
    Coins leftLuckPool = 0;
    Callback<> LeftLuckEndCallfunc;
    List<int> leftLuckRunList, leftLuckUnRunList;

    Ref<Node> frameBgLayer, frameAnimateLayer, frameShadow;
    std::vector<Ref<Sprite>> upItemList;
    Ref<Node> holdBg, itemBg, runLightBg;
    Ref<Node> flyBg, flyItemRoot, jackpotRoot, leftLuckRoot, RightLuckRoot;

    static constexpr double kDefaultFade = 0.2;

private:
    /// What each sprite on the shade is, so that a step removes only its own.
    enum class ShadeTag { isUpTag = 1, isFlyTag, isWildTag };

    void initJackpotFrame();
    void initFrameSelf(const Ref<Layout>& frame);
    void initFrameFlyAbout();
    void initFrameRunAbout(const Ref<Layout>& frame);
    void initFrameEnterAbout();
    void initLuckGames(const Ref<Layout>& frame);

    Ref<Sprite> lamp(const Ref<Node>& layer, int cell) const;
    Vec2 cellOnShade(CellPos pos) const;
    Ref<Sprite> addShadeSymbol(Symbol key, CellPos pos, ShadeTag tag);
    void playBreak(const Ref<Sprite>& at, double fps);
    void dropShadeChildren(std::initializer_list<ShadeTag> tags);
    void hideLamps(const Ref<Node>& layer, std::optional<int> opacity = {});
    /// The held layer in sight with every lamp on it hidden, white and opaque, for a landing to light one.
    void showHoldLayer();

    void setIndexSelected(int cell);
    void spin();
    void setLeftLuckIndexSelected(int cell);
    void spinLeftLuck();

    void onLeftLuckCollect();
    void runLeftLuckEntry(int entry, double& at, int& from);
    void showLeftLuckBox(int box, Symbol key, Coins coins, Ref<Sprite> glow);

    Theme& theme_;
    Ref<Node> cellsBlink, effectEnter;
    Ref<Node> winnerOnShow, winnerSliding;
    Ref<Node> startView, playView, leftBoard, leftClip, rightBoard, rightClip;
    Ref<Button> leftStart, leftCollect, rightStart;
    Ref<Label> wildCnt;
    std::vector<Ref<Label>> coinsLabel;
    Callback<> rightLuckStart;

    LightSteps actionList;
    Callback<> endfunc;
    LightSteps leftLuckactionList;
    Callback<> leftLuckEndfunc;
};

/// The lamp machine: a board of 52 lamps round its reels, on which a light runs to the prize that the server chose.
class ThemeZuridevEdo777 final : public ThemeModel4 {
public:
    void init() override;

private:
    using Finish = Callback<>;
    /// What every prize handler is handed.
    struct Prize {
        Finish finish;
        Value result;
        Value data;
        BoardKey key;
        Ref<Sprite> lamp;
    };

    void initCellSize() override;
    void setControl(ThemeControl& control) override;
    void adjustTheme(Value& reply) override;
    void dealAboutBetChange() override;
    Owned<ReelCell> createCellSprite(Symbol key, const CellSlot& slot) override;
    void updateCellSprite(ReelCell& cell, Symbol key, const CellSlot& slot) override;
    bool checkCanFastStopCol(int reel) override { return !checkSpeedUp(reel); }
    bool checkIsPlayNotify(CellPos) override { return false; }
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    void onSpinStop(Value& rets) override;
    void setWinCoins(Value& rets) override;
    void dealThemeJpCmd(const Value& reply) override;

    void initFrameNodeSelf();
    void theme_deal_show(Value& rets);
    void playThemeFeature(Value& rets, const Value& record, Finish finish);
    void land(Value& rets, const Value& record, int target, Finish finish);
    void finishFeature(Value& rets);
    void closeFeature();
    void fadeFreeSpinCounter(bool in);
    void scaleCell(ReelCell& cell, Symbol key) const;

    void playTheItemCollect(Prize prize);
    void playFreeSpinsCollect(Prize prize);
    void playJackpotCollect(Prize prize);
    void playLeftLuckGame(Prize prize);
    void setLeftLuckRunConfit(const Value& data, Callback<> end, const List<int>& runList, const List<int>& unRunList);
    void begLeftLuckRun();
    void playRightLuckGame(Prize prize);

    ZuridevEdo777Frame frameNode{*this};
    List<double> jackpotConfig;
    std::optional<Coins> proWinCoins;
    bool rePlayWinNotify = false;
};

}
