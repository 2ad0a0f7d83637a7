#pragma once

#include "Controllers/Events/EventControlInterface.h"

#include <optional>

namespace platform {
class Node;
class Clip;
}

namespace casino {

class LobbyTheme;
class ThemeControl;
class Theme;
class LadderPanel;
class LadderGame;
class LadderCollect;

/// The box ladder: inside its machines the server counts progress from the spins, which a figure shows by the gift
/// boxes it is handed; a full figure opens a pick game of ten boxes that climbs seven prize steps.
class EventControl28 : public Singleton<EventControl28, EventControlInterface> {
public:
    static constexpr int kId = 28;
    static constexpr std::string_view kPack = "evt28";
    static constexpr std::string_view kServerPath = "res/evt28";
    static constexpr std::string_view kResVersion = "2018-7-31";
    static constexpr int kActThemes[] = {40020, 40028, 30032};
    /// The figure's states in thousands of progress; the last is full.
    static constexpr int kStateThresholds[] = {0, 100, 260, 550, 1000};
    static constexpr int kArmedState = 6;
    static constexpr int kSteps = 7;
    static constexpr int kBoxes = 10;

    /// The ladder game of a spin that filled the progress.
    struct Game {
        /// The player's picks in order: 1 climbs, 0 ends.
        List<int> items;
        /// What the unpicked boxes show at the end, in box order.
        List<int> left_items;
        List<Coins> price_list;
        List<std::int64_t> stars_list;
        /// The player's session when the spin brought it: the server paid the prize then, so the balance of a later
        /// session holds it.
        int session = 0;

        static Game from(const Value& record);
    };

    /// The singleton exists and its pack is current; asks nothing of a controller not made yet.
    static bool isOpen();
    static bool isResDownLoad();
    /// 1 to 5 from a progress.
    static int calcState(std::int64_t progress);
    /// The running act themes, or none while the controller does not exist.
    static List<int> runningActThemes();

    bool isActTheme(int themeId) const;
    std::optional<List<int>> getActThemes() const;

    void onEnterTheme(Ref<ThemeControl> control) override;
    void onExitTheme() override;
    void handleSpinEvent(ThemeControl& control, const Value& entry) override;
    void onBetChange(ThemeControl& control);
    void onLobbyNodeCreate(int themeId, LobbyTheme& tile);

    /// Plays the game, then calls `done` once, after the collect.
    void showGame(const Value& record, Callback<> done);
    /// Music is a name of "s" and digits; other names are effects.
    static void playMusic(std::string_view name, bool loop = false);
    static void preloadMusic();

    /// The record's progress as it stands.
    std::int64_t progress() const;
    /// The record's two multipliers of the total bet: major and grand.
    List<double> jackpotMultipliers() const;

    // Reached by the panel, the ladder and the collect screen.

    void showPanel(Theme& machine);
    void initGame(std::string_view layout);
    void showGameCollect();
    /// Runs the pending start of the game once the figure stands at 6.
    void runPendingStart();
    /// Ends the game after the collect: the music, then the spin goes on.
    void finishGame();

    List<int> act_thems;
    Ref<Theme> theme;
    Ref<LadderPanel> themePanel;
    int laotaoState = 1;
    std::optional<int> newLaotouState;
    bool flyingGift = false;
    bool overAnimate = false;
    Callback<> gameStartFunc;
    Callback<> gameCallBack;
    Game gameData;
    Ref<LadderGame> gameCsb;
    Ref<LadderCollect> collectCsb;

private:
    void init() override;
    void startGameWhenReady();
    Ref<ThemeControl> control_;
};

}
