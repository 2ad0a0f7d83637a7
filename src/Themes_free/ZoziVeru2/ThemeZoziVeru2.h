#pragma once

#include "Themes_free/ZoziVeru2/WildLineFamily.h"

namespace platform {
class Clip;
class Layout;
}

namespace casino {
class JackPotSpriteUpte;
}

namespace casino::zozi_veru2 {

inline constexpr int kThemeId = 30047;

/// The figure's level for the server's collection counter.
int figureLevel(int collected);
/// The least total bet that unlocks the figure for a player level, from the ladder of the economy.
inline Coins figureMinBet(int playerLevel, bool newerEconomy) {
    return jackpotMinBet(playerLevel, newerEconomy);
}

class ThemeZoziVeru2 final : public WildLineFamily {
public:
    ThemeZoziVeru2();

    /// After the bonus prize is taken the figure starts again at its first level.
    void resetFigure() { changeStatus(1); }

private:
    void settings() override;
    void init() override;
    void initFrame() override;
    void initJackpot() override { initJackpotHuman(); }
    void initJackpotHuman();
    void setBg(bool free) override;
    void changeStatus(std::optional<int> level = {}) override;
    void flyToPhoenixEgg(Vec2 from, std::optional<int> level) override;
    EntryAnswer onEnterTheme(Value& reply) override;
    void dealAboutBetChange() override;
    void onSpinStart() override;
    std::optional<double> getBonusDefineDelay() override;
    ItemAnimation getItemAnimate(Symbol key, CellPos pos, const WinShow& show) override;
    Ref<BaseFreespinDialog> showFreeSpinDialog(const FreeSpinScreen& screen, FreeSpinKind kind) override;
    Owned<BaseFreespinDialog> makeFreeSpinDialog() override;

    void freshJackpotPool();
    void setLock(bool lock);
    void freshLock();
    void showLevel(int level);
    void burst();

    std::optional<double> bonusGameDelay;
    bool isEnterTheme = false;
    bool isOnEnterTheme = false;
    std::optional<bool> islock;
    bool newerLadder_ = false;
    /// The win animation of each cell in this spin, so that the line cycle starts none twice.
    std::map<CellPos, Ref<Clip>> playSymbolList;

    Ref<Layout> floorBg;
    Ref<Node> human;
    Ref<Clip> animation;
    Ref<JackPotSpriteUpte> majorLabel, grandLabel;
};

}
