#pragma once

#include "UI/Events/ActBasePage.h"
#include "UI/Events/EventPopUpDialog.h"

namespace platform {
class Label;
}

namespace casino {

/// The special bonus's first dialog; however it closes, the second follows within the run's limit of pop-ups.
class ChristmasSpecialBonusDialog final : public EventPopUpDialog {
public:
    explicit ChristmasSpecialBonusDialog(Callback<> next);

    void showChristmasSpecialBonusDialogTwo();

private:
    void loadControls() override;
    void onBuy() override { hide("buy"); }
    void onClosed(std::string_view kind) override;
};

/// The special bonus's second dialog, which leads to the store.
class ChristmasSpecialBonusDialogTwo final : public EventPopUpDialog {
public:
    explicit ChristmasSpecialBonusDialogTwo(Callback<> next);

private:
    void loadControls() override;
    void onClosed(std::string_view kind) override;
};

/// The three-times coins sale: one button, to the store.
class ChristmasSaleX3Dialog final : public EventPopUpDialog {
public:
    static constexpr int kCoinsKind = 1;

    ChristmasSaleX3Dialog(Callback<> next, int kind);

private:
    void loadControls() override;
    void onClosed(std::string_view kind) override;
};

/// The daily-task challenge.
class MaxDailyTaskDialog final : public EventPopUpDialog {
public:
    explicit MaxDailyTaskDialog(Callback<> next);

private:
    void loadControls() override;
    void onBuy() override { hide(""); }
    void onClosed(std::string_view kind) override { next_(); }
};

/// Open to all.
class ChristmasOpenToAllDialog final : public EventPopUpDialog {
public:
    explicit ChristmasOpenToAllDialog(Callback<> next);

private:
    void loadControls() override;
    void onBuy() override { hide(""); }
    void onClosed(std::string_view kind) override { next_(); }
};

/// The experience boost's login dialog, with the event's countdown; without a running boost the offer follows.
class ChristmasSpecial3ExpDialog final : public EventPopUpDialog {
public:
    ChristmasSpecial3ExpDialog(Callback<> next, bool boostRunning);

    void showThreeExpDialog();

private:
    void loadControls() override;
    void onBuy() override { hide("buy"); }
    void onClosed(std::string_view kind) override;
    void tick();

    bool boostRunning_;
    int secondsLeft_ = 0;
};

/// Sells the pack whose purchase starts the experience boost.
class ChristmasSpecial3ExpDialogTwo final : public EventPopUpDialog {
public:
    explicit ChristmasSpecial3ExpDialogTwo(Callback<> next);

    std::string itemid;

private:
    void loadControls() override;
    void onBuy() override;
    void onClosed(std::string_view kind) override { next_(); }

    Price price_;
    Coins coins_ = 0;
};

/// What is left to the next level, under the header's experience bar; with the boost running, also its time left.
class ChristmasSpecial3ExpTip final : public LayoutNode {
public:
    ChristmasSpecial3ExpTip(int nextLevel, double expToNextLevel);

    void hide() override;

    int versionCode;
    Ref<Label> timer;

private:
    void loadControls() override;
    void setVersion1Ctls();
    void setVersion2Ctls();

    int nextLevel_;
    double expToNextLevel_;
};

/// Sells event 18's pack.
class ChristamsPromotionDialog final : public EventPopUpDialog {
public:
    explicit ChristamsPromotionDialog(Callback<> next);

private:
    void loadControls() override;
    void onBuy() override;
    void onClosed(std::string_view kind) override { next_(); }
};

/// Sells event 23's pack.
class ChristamsSpecialBuyDialog final : public EventPopUpDialog {
public:
    explicit ChristamsSpecialBuyDialog(Callback<> next);

private:
    void loadControls() override;
    void onBuy() override;
    void onClosed(std::string_view kind) override { next_(); }
};

/// The page of a pack offer, on its own small layout; a tap opens the offer's dialog.
class ChristamsPromotionActUI final : public ActBasePage {
public:
    explicit ChristamsPromotionActUI(int pageIndex = 1);

private:
    void loadControls() override;
};

class ChristamsSpecialBuyActUI final : public ActBasePage {
public:
    explicit ChristamsSpecialBuyActUI(int pageIndex = 1);

private:
    void loadControls() override;
};

/// A carousel page that is one picture of its event's pack, with an action for a tap.
class ChristmasPicturePage : public ActBasePage {
protected:
    ChristmasPicturePage(std::string picture, std::string name);

    /// The page has no layout of its own.
    void init() override;
    virtual void onTap() = 0;

private:
    std::string picture_;
    std::string name_;
};

class ChristmasSpecialBonusActUI final : public ChristmasPicturePage {
public:
    explicit ChristmasSpecialBonusActUI(int pageIndex = 1);

private:
    void onTap() override;

    int pageIndex_;
};

class ChristmasSpecial3ExpActUI final : public ChristmasPicturePage {
public:
    explicit ChristmasSpecial3ExpActUI(int pageIndex = 1);

private:
    void onTap() override;

    int pageIndex_;
};

class ChristmasSaleX3ActUI final : public ChristmasPicturePage {
public:
    explicit ChristmasSaleX3ActUI(int pageIndex = 1);

private:
    void onTap() override;
};

class MaxDailyTaskActUI final : public ChristmasPicturePage {
public:
    explicit MaxDailyTaskActUI(int pageIndex = 1);

private:
    void onTap() override;
};

class ChristmasOpenToAllActUI final : public ChristmasPicturePage {
public:
    explicit ChristmasOpenToAllActUI(int pageIndex = 1);

private:
    void onTap() override;
};

}
