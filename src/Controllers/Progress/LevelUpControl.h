#pragma once

#include "Controllers/Controller.h"
#include "Model/HeldCoins.h"

#include <deque>
#include <map>

namespace platform {
class Node;
}

namespace casino {

class ThemeControl;

/// Shows the levels that the server reports, one after another, and applies what each brings.
class LevelUpControl : public Singleton<LevelUpControl> {
public:
    /// Opens the download of the classic dialog's art.
    bool isOpen() const { return true; }
    /// Queues a list of level-up records; `done` runs once its last record is done.
    void showLevelUp(const Value& records, Callback<> done);
    /// The server credits a level's bonus in the balance that brings the level, and its dialog pays it later: from
    /// that balance on the bonus is held, so that a balance taken meanwhile leaves it to the dialog.
    void holdBonuses(const Value& records);
    /// What paying a record's bonus adds to the balance now, once: the bonus as it was held, unless a later login or
    /// machine entry has brought it already, and what a video added since.
    static Coins takeBonus(const Value& record);
    /// Whether the art of the newest dialog is there.
    bool canShowNewestDialog() const;
    /// Whether a level shows as a tip under the header, which holds up no spin.
    bool isUseHeaderTips() const;
    /// Which generation of the classic art is there: 1 to 3.
    int getVersion() const;
    /// Whether the quest map keeps the machines that levels open from being announced.
    bool skipUnlockTheme() const;
    /// Shows the next queued record, or runs the completions of the lists that are done.
    void showLeveUpDialog();
    /// Whether records are waiting behind the one on screen.
    bool hasQueued() const;

    void setContainer(Ref<Node> layer, bool newerHeader);
    void clearContainer();
    /// Shows what the next level takes and brings. Gives the tip, which closes by itself; empty without the newest art.
    Ref<Node> showHeaderTips(double expNeeded, Coins bonus);
    void onEnterTheme(ThemeControl& control);
    void onExitTheme();
    void setAutoSpinState(bool on) { themeAutoSpin_ = on; }
    bool isAutoSpin() const { return themeAutoSpin_; }
    Ref<ThemeControl> themectl() const { return themeCtl_; }

    /// Set once the dialog has shown its promotion; every spin clears it.
    bool g_levelupLimit = false;
    bool isShowChristmasTipForExp = false;
    bool isShowThanksgivingTipForExp = false;

private:
    /// One list as it came, with what runs after its last record.
    struct Batch {
        std::deque<Value> records;
        Callback<> done;
    };
    enum class Shown { Newest, Classic, None };

    void applyRecord(Value& record);
    void finishRecord(int serial, Shown shown, const Value& record);

    /// The lists still to show, oldest first, each with its records not shown yet.
    std::deque<Batch> levelData;
    /// The bonuses held for their dialogs, by the mark that their records carry.
    std::map<std::int64_t, HeldCoins> heldBonuses_;
    std::int64_t lastHeld_ = 0;
    /// Counts the records shown, so that a record's completion acts once.
    int serial_ = 0;
    bool showing_ = false;
    bool popPromotion_ = false;
    bool themeAutoSpin_ = false;
    Ref<ThemeControl> themeCtl_;
    Ref<Node> container_;
    bool bNewHeaderUI = false;
    Ref<Node> classicDialog_;
};

}
