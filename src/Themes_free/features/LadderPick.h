#pragma once

// A pick game that climbs a ladder of prizes: each step sign takes it one level up, and the first end sign, or the
// top level, stops it at the prize of that level.

#include "Controllers/Bonus/BonusGame.h"
#include "engine/Action.h"

namespace casino {

class LayoutNode;

}

namespace platform {
class Clip;
}

namespace casino {

struct LadderLevel {
    /// Of the progress bar, in percent.
    double fill;
    Vec2 markerScale;
    /// Of the marker from its level's label.
    Vec2 markerShift = {};
};

/// The dialog that pays the prize: a layout of its own on the scene, or a part of the game's layout.
struct LadderPickCollect {
    /// In the machine's theme folder, without their endings; empty for the game's own layout.
    std::string layout = "fsDlg/bonus", topLayout = "fsDlg/jackpot";
    /// Under the layout's root.
    std::string node = "node_collect", topNode = "node_collect";
    std::string label = "label_coins", button = "btn_collect";
    /// Of the timeline of the layout that holds it.
    int fromFrame = 0, toFrame = 136;
    double armedAfter = 136.0 / 60;
    /// A looping light over the dialog once its button is armed.
    bool highlight = true;
    bool stopsMusic = true;
    /// The header stays above a dialog of its own layout.
    bool raisesHeader = true;
    /// Pictures of the top dialog hidden in a game of so many picks, so that it names the jackpot won.
    List<std::pair<int, std::string>> hiddenByPicks = {};
    /// As the button is armed, at a point of the screen: a clip once over the top dialog, particles over the other.
    /// Empty for none.
    std::string topClip = {}, topClipAnimation = "animation";
    Vec2 topClipAt = {400, 225};
    std::string particle = {};
    Vec2 particleAt = {380, 225};
    /// Set, the particles start this long after the dialog opens, on its win label, over either dialog.
    std::optional<double> particleOnLabelAfter = {};
};

/// A first step of a fresh game that is shown over the board, then fades.
struct LadderIntro {
    std::string node = "node_start";
    int fromFrame = 0, toFrame = 100;
    double exitAfter = 4, exitFade = 0.4;
    /// A start page that waits for this button, armed after a while; the board opens as the page fades. Empty for
    /// an intro that fades by itself over the board.
    std::string button = {};
    double armedAfter = 1.4167;
    /// A clip over a title of the page, some time after it opens, and the page's sound.
    std::string titleClip = {}, title = {};
    double titleClipAfter = 0.8;
    std::string sound = {};
};

struct LadderPickLook {
    /// In the machine's theme folder, without their endings.
    std::string layout = "bonus_game/MainScene";
    LadderPickCollect collect = {};
    /// Games with more picks than this end on a level that takes the top dialog.
    int topCollectAfter = 5;
    /// The game goes on the machine at this depth, rather than on the scene.
    std::optional<int> machineZ = {};
    /// Smaller on tablets, and its shadow stretched over any screen.
    bool fitsDevice = true;
    /// The back key does nothing while the game is up, rather than leave the machine.
    bool blocksBackKey = false;
    std::optional<LadderIntro> intro = {};
    /// A saved game without a pick begins as a fresh one.
    bool freshWithoutPicks = false;
    /// The frames at which the board's timeline stands as it enters, fresh and resumed.
    std::optional<int> boardFrame = 75, recoveryFrame = 75;
    /// A resumed game shows each opened item with its own key and effect, rather than a plain step sign.
    bool recoveryShowsKeys = false;
    int items = 10;
    std::string itemPrefix = "egg_";
    /// The pictures of each item: closed, spent, and the two signs in colour and in grey.
    std::string closed = "jindan", spent = "jindan_grey";
    std::string stepSign = "jian", stepSignGrey = "jian_grey";
    std::string endSign = "collect", endSignGrey = "collect_grey";
    std::string panel = "Panel_8", bar = "LoadingBar_1", labelSuffix = "_label", highlight = "beijing";
    /// On the board, a decoration for each level named with this and its number, shown for the current level only;
    /// empty for none.
    std::string levelDecoration = {};
    List<LadderLevel> levels = {{9, {0.84, 0.55}},  {22, {0.87, 0.55}}, {32, {0.9, 0.55}}, {45, {0.92, 0.55}},
                                {56, {0.95, 0.55}}, {80, {1, 1}},       {95, {1.07, 1.08}}};
    /// Skeletons under "spine/".
    std::string idleClip = "pijiubei_daiji", pickClip = "pijiubei_dianji", markerClip = "winner_pijiuhua";
    std::string winnerClip = "Winner", topClip = "shangsheng_zuiding";
    Vec2 pickClipShift = {11, 0};
    /// On the closed picture; its centre when unset. The idle clip loops unless it plays again every so often,
    /// each item later than the one before.
    std::optional<Vec2> idleAt = {};
    double idleEvery = 0, idleStagger = 0;
    /// A picked item opens after the first, and the game goes on after the second.
    double openAfter = 0.75, revealTime = 1.5;
    /// A picked item's closed picture goes as it is picked; off keeps it under the pick clip until it opens.
    bool hidesClosedAtPick = true;
    /// The items left closed open after this at the end; after `openAfter` when unset.
    std::optional<double> othersOpenAfter = {};
    double otherFade = 0.3, tapsAfterStep = 0.2;
    /// A closed item no longer gives way under a finger once the game is over.
    bool stillOnceOver = false;
    /// Reaching the top level ends the game; otherwise the player picks on to the end sign there.
    bool topEndsGame = true;
    /// The end sign's finale is the top level's two celebrations, each with its sound, rather than one.
    bool twoWinners = false;
    /// The end sign's finale keeps the one celebration's steps and adds a second celebration with its sound after
    /// them, before which the board stays longer. It comes before `twoWinners` for the end sign.
    bool endEncore = false;
    std::optional<double> winnerScale = {};
    /// From the label that it celebrates.
    Vec2 winnerShift = {};
    /// A finale reached by climbing to the top stops the music at its first celebration, also where each sounds.
    bool topStopsMusic = false;
    /// Particles at a picked item as it opens, under "particle/".
    List<std::string> pickParticles = {};
    std::string music = "s5", dialogSound = "s2";
    std::string clickSound = "w_eggclick", stepSound = "w_arrow", endSound = "w_gameover", winnerSound = "w_winner";
    /// The step sound is followed by the number of the level reached.
    bool stepSoundByLevel = false;
    /// Prize labels switch all to the short form once one prize is above this; the win above the second.
    Coins labelsFullUpTo = 100'000'000, winFullUpTo = 1'000'000'000;
    /// Called as the win is collected, when the machine has something to reset.
    Callback<> onCollect = {};
    /// Off: `onCollect` runs at the collect tap; on: once the dialog has faded, just before the game goes.
    bool collectsAfterFade = false;
    /// Called as the game enters or resumes, for what the machine covers while it runs.
    Callback<> onEnter = {};
};

/// What a revealed key means: 1 climbs, anything else ends the game.
enum class LadderKey { Step, End };

LadderKey ladderKeyOf(int key);
/// The prize of a game with this many picks: its entry of the prize list, counted from 1, or 0.
Coins ladderWin(const Value& prices, int picks);
/// Prize labels, all in one form: full unless any prize is above the limit.
List<std::string> ladderLabels(const Value& prices, Coins fullUpTo);

/// The server fixes the keys in pick order (`items`) and for the items left closed (`left_items`), and the prize of
/// each level (`price_list`). The record keeps the picked items (`clicked_items`), so that a game resumes at its level.
class LadderPick : public BonusGame {
public:
    LadderPick(const BonusGameContext& context, LadderPickLook look);

    void enterBonusGame() override;
    void resumeBonusGame() override;

    int level() const { return currentLevel_; }
    Coins win() const { return points_; }
    int topLevel() const { return look_.levels.size(); }

protected:
    void init() override;

private:
    struct Item {
        Ref<Node> node;
        std::optional<int> key;
        bool picked = false;
    };

    std::string art(std::string_view name) const;
    Ref<Node> board() const;
    Ref<Node> levelLabel(int level) const;
    void save();
    void initGameDialog();
    void initCollectDialog();
    void enterStage(bool recovery);
    void bindItem(int index);
    void setLevel(int level);
    void styleLevel(int level);
    void clickItem(int index);
    std::optional<double> showResult(Item& item, std::optional<int> key, bool picked, bool quiet);
    std::optional<int> getKey(bool picked);
    void showOtherItemResult();
    void bindCollectButton();
    void idleItem(const Ref<Node>& closed, int index);
    void initStartDialog();
    void openStartPage();
    void celebrate(int level, bool sound);
    void calmLabel(int level);
    void collectEnd();
    /// Counted from `since` seconds after reaching the level.
    void topFinale(double since = 0);
    void exitStage();
    void enterCollect();
    void collect();

    const LadderPickLook look_;
    Ref<LayoutNode> layer_;
    Ref<LayoutNode> collectNode;
    std::string collectPath;
    /// The collect dialog's node, in whichever layout holds it.
    std::string collectRoot;
    Ref<Clip> marker_;
    Ref<Clip> winnerClip_;
    List<Item> items_;
    List<int> clicked_;
    Coins points_ = 0;
    int currentLevel_ = 1;
    int showCnt_ = 0;
    bool isClicking_ = true;
    bool gameOver_ = false;
    bool finaleRun_ = false;
    bool exited_ = false;
    bool collected_ = false;
    bool started_ = false;
    ActionHandle barRun_;
};

}
