#pragma once

#include "Model/Theme/FreeSpinTypes.h"
#include "UI/common/LayoutNode.h"

namespace platform {
class Label;
}

namespace casino {

class ThemeControl;

/// The free-spin screens of a machine that describes them in a `FreeSpinConfig`. One is made for each screen shown. A
/// machine changes a step by overriding it in a subclass, which its `makeFreeSpinDialog` returns.
class BaseFreespinDialog : public LayoutNode {
public:
    BaseFreespinDialog(ThemeControl& control, FreeSpinConfig config);

    /// `ended` runs when the screen has closed, just before its `end_event`. A screen that the layout or the
    /// configuration lacks is not shown, and makes all of its calls at once.
    void showStart(const FreeSpinScreen& screen, Callback<> ended = {});
    void showMore(const FreeSpinScreen& screen, Callback<> ended = {});
    void showCollect(const FreeSpinScreen& screen, Callback<> ended = {});
    void showGameCollect(const FreeSpinScreen& screen, Callback<> ended = {});

    /// Plays the closing frames, makes the ending calls and removes the dialog.
    void hide() override;

    /// One screen of the layout and its controls; what the layout lacks is empty.
    struct Screen {
        Ref<Node> node;
        Ref<Control> btnStart, btnCollect;
        Ref<Label> labelCount, labelWin, labelDesc, labelGameWin, labelBonusWin, labelTotalWin;
    };
    Screen startRoot, moreRoot, collectRoot, gameCollectRoot;

protected:
    void init() override;
    void loadControls() override;
    /// Joins the scene, runs `layoutStep`, plays the opening frames and then runs `afterIn`.
    virtual void show(Callback<> afterIn, Callback<> layoutStep);
    virtual void directOut();

    virtual void initStartLayout();
    virtual void initStartEvent();
    virtual void startFreespin() { takeClick(startRoot.btnStart); }
    virtual void initMoreLayout();
    virtual void initCollectLayout();
    virtual void initCollectEvent();
    virtual void collectFreespin() { takeClick(collectRoot.btnCollect); }
    virtual void initGameCollectLayout();
    virtual void initGameCollectEvent();
    virtual void collectGameFreespin() { takeClick(gameCollectRoot.btnCollect); }

    /// On its release the button disables itself, clicks and runs the action.
    void wireButton(Ref<Control> button, Callback<> action);
    /// Calls `click_event` and closes, the first time only.
    void takeClick(Ref<Control> button);

    Ref<ThemeControl> themeCtr;
    std::string genPath;
    FreeSpinConfig frameConfig;
    FreeSpinFrames curFrameConfig;
    FreeSpinScreen fsData;
    Callback<> endCallFunc;
    bool isClick = false;

private:
    Screen findScreen(std::string_view name) const;
    /// Takes the caller's record. False when the screen cannot be shown, and has been passed through.
    bool begin(const Screen& screen, const std::optional<FreeSpinFrames>& frames, const FreeSpinScreen& data,
               Callback<> ended);
};

}
