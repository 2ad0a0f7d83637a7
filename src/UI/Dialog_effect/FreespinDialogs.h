#pragma once

#include "Model/Theme/FreeSpinTypes.h"
#include "UI/Dialog_effect/CelebrationDialog.h"

namespace casino {

/// The base of the dialogs that announce free spins or their end. They close with the record's `event`.
class FreespinCelebration : public CelebrationDialog {
protected:
    FreespinCelebration(ThemeControl& control, const FreeSpinData& data, CelebrationArt celebrationArt,
                        Callback<> ended, std::string_view layout = {});

    /// "FREE 10 SPINS": the count comes down between the words, which make room for it.
    struct Headline {
        Ref<Sprite> free, spins;
        Ref<Label> count;
    };

    void dropCount(double shrinkTime);
    /// The words part, the count and these nodes fade, and the dialog ends. Only the first call counts.
    void startFreespin(std::initializer_list<Ref<Node>> fading);

    FreeSpinData fsData;
    Headline headline;
};

/// Family 1: the start, the retrigger and the collect, as three panels of one layout.
class FreespinDialog_2 final : public FreespinCelebration {
public:
    FreespinDialog_2(ThemeControl& control, const FreeSpinData& data, CelebrationArt celebrationArt, Callback<> ended)
        : FreespinCelebration(control, data, std::move(celebrationArt), std::move(ended), "freespin") {}

    static void checkLoadFreespinStartRes(ThemeControl& ctl);
    /// These two panels have no frames to load.
    static void checkLoadFreespinMoreRes(ThemeControl&) {}
    static void checkLoadFreespinCollectRes(ThemeControl&) {}
    static bool playFreespinStartDialog(ThemeControl& ctl, const FreeSpinData& data, Callback<> done);
    static bool playFreespinMoreDialog(ThemeControl& ctl, const FreeSpinData& data, Callback<> done);
    static bool playFreespinCollectDialog(ThemeControl& ctl, const FreeSpinData& data, Callback<> done);

    void showStart();
    void showMore();
    void showCollect();

private:
    void loadControls() override;
    void slideWordsIn();
    void dimMachine();
    /// Gives the seconds that it takes.
    double revealMultiple();
    void offerStart();
    void start();
    void collectFreespin();

    Ref<Node> machineMask_;
};

/// Family 5's start. A machine may also show it with art of its own.
class FreespinStartDiaolg_1 final : public FreespinCelebration {
public:
    FreespinStartDiaolg_1(ThemeControl& control, const FreeSpinData& data, CelebrationArt celebrationArt,
                          Callback<> ended = {})
        : FreespinCelebration(control, data, std::move(celebrationArt), std::move(ended)) {}

    static void checkLoadFreespinStartRes(ThemeControl& ctl);
    static bool playFreespinStartDialog(ThemeControl& ctl, const FreeSpinData& data, Callback<> done);

    void show();

private:
    void offerStart();

    Ref<Sprite> startPicture_;
};

/// Family 5's collect. A machine may also show it with art of its own.
class FreespinCollectDiaolg_1 final : public FreespinCelebration {
public:
    FreespinCollectDiaolg_1(ThemeControl& control, const FreeSpinData& data, CelebrationArt celebrationArt,
                            Callback<> ended = {})
        : FreespinCelebration(control, data, std::move(celebrationArt), std::move(ended), "freespinCollect") {}

    /// It has no frames to load.
    static void checkLoadFreespinCollectRes(ThemeControl&) {}
    static bool playFreespinCollectDialog(ThemeControl& ctl, const FreeSpinData& data, Callback<> done);

    void show();
    void hide() override;

private:
    void loadControls() override;
};

}
