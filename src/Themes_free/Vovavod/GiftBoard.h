#pragma once

// The ice board of the Vovavod bonus at the map's last stage: 35 rows of stones, one pick a row, shaped by the three
// buffs that the map collected.

#include "Controllers/Bonus/BonusGame.h"

#include <array>

namespace platform {
class Label;
}

namespace casino {
class LayoutNode;
}

namespace casino::vovavod {

class ThemeVovavod;

enum class StoneType { Coins = 1, CoinsToo, Empty, Up, Jackpot, JackpotToo, Known };

struct StoneEntry {
    int type = 3;
    Coins value = 0;
};
StoneEntry stoneEntryOf(const Value& entry);

inline constexpr int kStoneRows = 35;

/// The rows that the jackpot zone covers with zone buff `zone`: from 35 - `zone` up.
int zoneBottom(int zone);
/// The rows left below the jackpot zone while row `row` is open.
int rowsBelowZone(int zone, int row);
/// Seconds from a pick to the reveal of the row's other stones.
double revealTime(int type);
/// Whether the panel scrolls after the pick of `row`: every fifth row from the first, and once before the zone.
bool scrollsAfter(int zone, int row);
/// From the wait after the last pick to the collect dialog.
double collectDelay(int lastRow);
/// "$" and the value: short and floored from 1,000.
std::string stoneText(Coins value);

class GameGiftVovavod final : public BonusGame {
public:
    using BonusGame::BonusGame;

    void enterBonusGame() override;
    /// The record was stored as ended; the frame pays the server's coins instead.
    void resumeBonusGame() override;

    Coins sumCoins() const { return sumCoins_; }

private:
    struct Stone {
        Ref<Node> node, ice;
        int row = 0;
        bool clicked = false, isShowed = false;
    };

    void init() override;
    ThemeVovavod& machine() const;
    void buildBoard();
    void buildDialogs();
    Stone* stone(int row, int number);
    List<int> stoneNumbers(int row) const;
    /// The rows that the record's picks climb, at most the tower's.
    int climbed() const;
    Value rowLeft(int row) const;

    void enterStart();
    void exitStart();
    void enterBoard();
    void showStartMovie();
    void showBuff1Ani();
    void growZone();
    void checkItemKnowOfRow(int row);
    void showBuff2Ani();
    void showBuff3Ani(Stone& target);
    void moveRowToStart(int row, double seconds = 0.8);
    void showCurrentByRow(int row);
    void showRowByIndex(int row, int number);
    double showResultWithTouch(Stone& picked, const StoneEntry& entry);
    void showFace(Stone& target, int type, std::optional<Coins> value, bool dark, double fade = 0.1);
    void burst(Stone& target, int variant);
    void showGrey(Stone& target, const StoneEntry& entry);
    void revealRest(int row);
    void showCollectCoins(Stone& from, Coins coins);
    void showOtherLine(int lastRow);
    /// After the last climbed row: the rows above show and the collect dialog follows.
    void endClimb(int lastRow, double wait);
    void enterJackpot();
    void enterCollect();
    void collect();
    void setBuffLabel(int buff, int value);
    void restartMusic();

    Ref<LayoutNode> board_, dialogs_;
    Ref<Node> panel_, game_, fireBar_, pick_, start_, collect_, jackpot_;
    Ref<platform::Label> total_;
    std::map<std::pair<int, int>, Stone> stones_;
    Value left_;
    double bottomLine_ = 0;
    int zone_ = 0, selectCharges_ = 0, upCharges_ = 0;
    Coins sumCoins_ = 0;
    bool startExit_ = false, jackpotExit_ = false, collectArmed_ = false, collectExit_ = false;
};

}
