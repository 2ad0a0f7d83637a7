#pragma once

// A pick game in a scrolling sky: clouds rise, and each one tapped uses a pick and reveals the next prize of the
// server's list, which adds picks or free spins. It pays no coins: the free spins come with the spin result.

#include "Controllers/Bonus/BonusGame.h"
#include "engine/Action.h"

namespace casino {

class LayoutNode;

enum class CloudPrizeKind { Picks = 1, FreeSpins = 2 };

struct CloudPrize {
    CloudPrizeKind kind = CloudPrizeKind::FreeSpins;
    int value = 0;
};

/// The counters of a game, as its record keeps them.
struct CloudPickCounters {
    int clicked = 0;
    int picks = 0;
    int freeSpins = 0;
};

/// The prize of the pick with this number, counted from 1. A pick past the end of the list wins nothing.
CloudPrize cloudPrizeAt(const Value& items, int pick);
/// One pick: it uses a pick and takes the next prize. When the list is used up no pick is left, whatever the count.
CloudPrize takeCloudPick(const Value& items, CloudPickCounters& counters);
/// "+2", and whether the plural mark shows.
std::string cloudPrizeText(const CloudPrize& prize);

struct CloudPickLook {
    /// In the machine's theme folder, without their endings.
    std::string layout = "game/bonus_game", cloud = "game/cloud_node";
    /// Skeletons under "spine/" and particles, in the machine's theme folder.
    std::string panelLight = "tanban_shandian", skyLight = "bonus_shandian", cloudIdle = "bs_yun_daidianji",
                cloudTapped = "bs_yun_dianji", counterFlash = "bs_kuang_fankui";
    std::string stars = "particle/bonus_stars", stars2 = "particle/bonus_stars2", fly = "particle/bonus_fly";
    Vec2 panelLightAt = {407.5, 245};
    Vec2 skyCentre = {400, 225};
    /// The sky's two pictures take turns, each scrolling down by its height.
    Vec2 skyTop = {640, 815};
    double skyDrop = 986, skyLoop = 2, skyStretch = 1.05;
    /// Tenths of a second: the spawn interval, drawn once for a game, and each cloud's flight.
    int spawnFrom = 12, spawnTo = 20, flightFrom = 57, flightTo = 63;
    int cloudXFrom = 80, cloudXTo = 780, cloudSpacing = 200;
    double cloudStartY = -100, cloudEndY = 800, cloudEndScale = 0.9, cloudFade = 0.35;
    double cloudIdleScale = 1.28;
    int cloudIdleOpacity = 128;
    double cloudGone = 1.5, prizeFlyAfter = 1.5, prizeFlight = 0.5, prizeFade = 0.02;
    double startArmed = 4.0 / 3, startExit = 0.2, startExitStep = 1.0 / 12;
    double cloudsAfter = 4.0 / 3 + 0.3, gameFadeIn = 0.2, gameExit = 3, gameExitDelay = 0.2, gameFadeOut = 0.2;
    double collectArmed = 1.5, collectFade = 0.3, collectEnd = 0.4;
    std::string startSound = "s2_3", music = "s5", collectSound = "s2_1", clickSound = "w_bonusclick",
                flySound = "w_bonusnumberup";
};

/// The record keeps `clicked_index`, `cur_picks` and `cur_freespins`, so that a game resumes with its counters.
class CloudPick : public BonusGame {
public:
    CloudPick(const BonusGameContext& context, CloudPickLook look = {});

    void enterBonusGame() override;
    void resumeBonusGame() override;

    const CloudPickCounters& counters() const { return counters_; }

protected:
    void init() override;

private:
    std::string art(std::string_view name) const;
    Ref<Node> stage(std::string_view name) const;
    void save();
    void setFooterZ(int z) const;
    void lightPanel(std::string_view panel);

    void enterStart();
    void exitStart();
    void enterGame();
    void startClouds();
    void runSky();
    void addCloud();
    int drawCloudX();
    void pickCloud(const Ref<Node>& cloud);
    void showPrize(const Ref<Node>& cloud, const CloudPrize& prize);
    void flyPrize(Vec2 from, const CloudPrize& prize);
    void exitGame();
    void enterCollect();
    void collect();

    const CloudPickLook look_;
    Ref<LayoutNode> layer_;
    CloudPickCounters counters_;
    std::optional<int> lastX_;
    double spawnEvery_ = 0;
    bool ending_ = false;
    bool startExited_ = false, gameExited_ = false, collected_ = false;
    ActionHandle spawning_;
};

}
