#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// A level in the newest art: a pop-up with a collect button, or a tip under the header that pays by itself.
class LevelUpDialog_v4 final : public LayoutNode {
public:
    struct ExpTip {
        /// Still needed for the next level.
        double exp = 0;
        Coins bonus = 0;
    };

    /// The form is chosen now: the tip while the header tips are in use, else the pop-up.
    LevelUpDialog_v4(Value record, Callback<> done);

    static bool canShow();
    /// Builds the form for the record and shows it; `done` runs once its follow-ups are over.
    static void open(const Value& record, Callback<> done);
    /// The record's event, then its unlock banner, then `done`.
    static void dealOtherData(Value record, Callback<> done);
    /// Announces a machine that the level opened.
    static void showThemeUnlock(int themeId, bool moreQueued);
    /// What the next level takes and brings, for the header. Empty without the art.
    static Ref<Node> showHeaderTips(ExpTip tip, Callback<> done);

    void show();
    void hide() override;

private:
    void init() override;
    void loadControls() override;
    void addLayoutNodeEventListener() override;
    void onExit() override;
    void credit();
    void fillLabels();
    void showPopup();
    void showTip();
    void collect();

    Value record_;
    Callback<> done_;
    bool tip_ = false;
    bool collected_ = false;
    bool credited_ = false;
    bool touchOpen_ = false;
};

}
