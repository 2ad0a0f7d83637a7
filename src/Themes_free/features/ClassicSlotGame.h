#pragma once

// The classic slot that a bonus record opens over a machine: three reels of one line that play by themselves the
// spins which the server has decided (`items`), then show and pay its total (`bonus_value`). The player only starts
// it and collects. Its reels are plain nodes that roll on actions, not a second controller.

#include "Controllers/Bonus/BonusGame.h"
#include "UI/Slot/FooterClassic.h"

#include <array>
#include <memory>

namespace casino {

class ClassicReels;
class LayoutNode;

/// A reel record of the server: five symbols read from the bottom up in half rows.
struct ClassicStop {
    /// Bottom, middle and top; in a blank stop the bottom is 0 and the other two lie half a row off the line.
    std::array<int, 3> ids{};
    bool blank = false;
};

/// A first entry of 30 is a blank stop, which shows entries 2 and 4 about the line; else entries 1, 3 and 5 land.
ClassicStop getSpinDataByCol(const Value& reelRecord);

struct ClassicSlotLook {
    /// In the machine's folder, without endings.
    std::string layout = "bonus_game/classic";
    std::string frameLayout = "theme_frame/777", floorLayout = "theme_frame/777floor";
    std::string startNode = "node_start", gameNode = "node_game", collectNode = "node_collect";
    /// Of the floor layout; empty for the layout itself.
    std::string reelHolder = {};
    Vec2 holderAt = {300, 256};
    double reelWidth = 230.5, rowPitch = 168;

    int startTo = 85;
    std::string startPanel = "Panel_10", startButton = "Button_5";
    /// Empty for a start page without a title clip.
    std::string titleClip = "classic_spin", title = "tb_classic";
    double titleClipAfter = 0.8;
    std::string startSound = "s2";
    double startArmedAfter = 1.4167;
    /// Off: the layout's shadow dims the start page, and clears as the page goes.
    bool clearsShadowAtStart = true;

    FooterClassic::Timing timing = {.btn_grey_time = 0.5, .roll_time = 1.5, .show_ending_time = 2};
    /// Between the starts of two spins; the prize shows this long after the last starts, and the collect after it.
    double period = 4.5, prizeAfter = 4.3, collectAfter = 4.5;
    /// "classic_1" and on; 0 for reels that only sound as they stop.
    int spinSounds = 3;
    /// The background music while the reels play; empty keeps what plays.
    std::string gameMusic = {};
    /// Played with the prize, unless it plays already; empty for the small or top win's sound.
    std::string prizeSound = {};

    /// A collect page in a layout of its own, over the game, lowered on tablets; empty for the game's own page.
    std::string collectLayout = {};
    double collectTabletY = 80;
    int collectTo = 85;
    std::string collectPanel = "Panel_1", collectLabel = "coinsLabel", collectButton = "collect_btn";
    std::string collectSound = "s3";
    /// Empty for a collect page without it.
    std::string collectParticle = "particle/particle_tangguo_jiesuan";
    double collectArmedAfter = 1.4167;
    Coins collectFullUpTo = 1'000'000'000;
    /// Off: only the game page fades after the collect; the collect page goes with its layout.
    bool fadesCollect = true;
    /// A prize of at least so many bets is a top win.
    int topWinBets = 100;
    /// The record is stored once, as ended, before the game starts: a cut-off game is paid rather than played again,
    /// so its spins are never stored.
    bool endsAtOnce = false;
    /// The back key does nothing while the game is up, rather than leave the machine.
    bool blocksBackKey = false;
    /// The music of the base game and of free spins, stopped as it starts and played again after it.
    std::string baseMusic = "s4", freeMusic = "s0";
};

class ClassicSlotGame : public BonusGame {
public:
    ClassicSlotGame(const BonusGameContext& context, ClassicSlotLook look);
    ~ClassicSlotGame() override;

    void enterBonusGame() override;
    void resumeBonusGame() override;

    /// The spins still to play, and the one on show.
    int spinsLeft() const { return data["items"].size(); }
    int spinIndex() const { return spinIndex_; }

protected:
    void init() override;

    /// The machine's classic footer, which the game drives while it shows.
    virtual Ref<FooterClassic> footer() const = 0;
    /// The reels have come in: the machine swaps its footer and may raise its bars.
    virtual void onReelsIn() {}
    /// The start page has begun to show.
    virtual void onStartShown(Node& /*panel*/) {}
    virtual void onCollectShown() {}
    /// The prize has been paid; the machine puts its footer and bars back.
    virtual void onCollected() {}

    const ClassicSlotLook look;

private:
    std::string art(std::string_view name) const;
    std::string getItem(int id) const;
    void saveSpin();
    void initGameDialog();
    void initPriceValue();
    void openCollectLayout();
    void enterStart();
    void enterGame();
    void toSpin();
    void spinOnce();
    /// The total to pay, or 0 for a damaged one.
    Coins prize() const;
    void showPrice();
    void enterCollect();
    void collect();
    void stopMusic();

    Ref<LayoutNode> layer_;
    /// The layout that holds the collect page: the game's own, or one of its own.
    Ref<LayoutNode> collectLayer_;
    Ref<Node> frame_;
    std::unique_ptr<ClassicReels> reels_;
    int spinIndex_ = 0;
    int times_ = 0;
    bool started_ = false;
    bool collected_ = false;
};

}
