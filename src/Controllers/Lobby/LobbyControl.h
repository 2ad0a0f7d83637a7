#pragma once

#include "Controllers/Controller.h"
#include "Controllers/Lobby/PopUpQueue.h"
#include "Model/Numbers.h"

namespace platform {
class Node;
}

namespace casino {

class LobbyScene;
class SaleDialog;

/// Runs the lobby: asks for its data, builds its scene, goes through the checks of every entry and shows the pop-ups
/// that other features have queued, one after another.
class LobbyControl : public Singleton<LobbyControl> {
public:
    using PopUp = PopUpQueue::PopUp;

    /// Asks for the lobby's data.
    void sendcmd();
    /// Enters the lobby from the scene of that name.
    void initScene(std::string_view leaving = {});
    void loadUI(LobbyScene& scene);
    /// The checks of a lobby entry. A feature that takes an entry over calls this again when it is done.
    void onEnterLobby(Ref<Node> layer);
    void onExit();

    // The queue of pop-ups. It is pumped on an entry from the login or the VIP room, and lasts across scenes.

    /// The highest priority is shown first; one below 0 only by force.
    void insertLoginPopDialog(PopUp popUp, int priority = 0) { popCallList_.insert(std::move(popUp), priority); }
    /// Replaces an earlier pop-up of that key.
    void setLoginPopDialog(std::string_view key, PopUp popUp, int priority = 0) {
        popCallList_.set(key, std::move(popUp), priority);
    }
    /// Keeps only the pop-ups above priority 0.
    void clearLoginPopDialog() { popCallList_.keepUrgent(); }
    void forceClearPopDialog() { popCallList_.clear(); }
    /// Shows the next pop-up.
    void showDialog(bool force = false);
    /// A purchase from a pop-up ends the sequence, as a pop-up closed without one hands on.
    void endPopUps() { ++step_; }
    void addQuor1PromotionDialog();
    /// For a pop-up that is a sale: shows it after a moment, and hands on unless it is bought.
    void showSale(Owned<SaleDialog> dialog, Callback<> next);

    void unlockTheme(int themeId);
    void unlockThemeStar(int themeId, int stars);
    void setSpecialBaseBonus(std::optional<Coins> amount);

    /// Set exactly while the lobby is on screen.
    Ref<LobbyScene> ui;
    std::string fromScene;
    bool questMaitenance = false;

private:
    void init() override { initPotpCmd(); }
    void initPotpCmd();
    void onLobbyData(const Value& reply);
    void addFirstEnterLobbyLog() const;
    bool isBackFromPlay() const;
    void beginEntry();
    void onBackFromPlay() const;
    bool handEntryOver(Ref<Node> layer);
    void showTimedSale(Ref<Node> layer) const;
    void finishEntry(bool isNewPlayer);

    void showDailyBonus();
    /// The continuation of one step. It also hands on when the step lets it go uncalled: art or a feature missing,
    /// or a dialog gone before it closes. A tip, which ends the sequence, has one that does not.
    Callback<> nextStep(bool handsOnWhenDropped = true);
    /// What a dropped step does; it makes the continuations given out before it stale.
    Callback<> handOnWhenDropped();
    void handOnDropped(int step);
    void addFirstPurchaseDialog();
    void addLoginPromotionDialog();

    PopUpQueue popCallList_;
    bool firstEnterLobby_ = true;
    bool isTryShowEventStart_ = false;
    /// Counts the continuations given out; only the latest hands on when dropped.
    int step_ = 0;
    /// A step was dropped while the lobby was not on screen: the next entry goes on with the queue.
    bool handOnAtEntry_ = false;
};

}
