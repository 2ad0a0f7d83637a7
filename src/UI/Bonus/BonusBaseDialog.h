#pragma once

#include "Controllers/Bonus/BonusBaseControl.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// Frames of a layout's timeline.
struct FrameSpan {
    int first = 0;
    int last = 0;
};

/// The start and end dialog of a pick bonus. Its pages are the children with the tags 1 and 2, each with a "button".
class BonusBaseDialog : public LayoutNode {
public:
    /// Writes the picks or the win into a page and calls `showPage`.
    virtual void show(BonusPage page, Coins value) = 0;
    virtual void exit() { close(); }
    /// How long play waits for `exit`; nothing for the controller's default.
    virtual std::optional<double> getExitDuration() const { return kFadeTime; }

protected:
    /// `layout` lies in the machine's folder. The pages are children of `pagesParent`, or of the layout itself.
    BonusBaseDialog(BonusBaseControl& control, std::string_view layout, std::string pagesParent = {});

    void loadControls() override;
    Ref<Node> pageNode(BonusPage page) const { return root->childByTag(static_cast<int>(page)); }
    /// The outro is for the start page, as its button is pressed.
    void showPage(BonusPage page, FrameSpan intro, std::optional<FrameSpan> outro = {});
    /// Without an outro the dialog fades out.
    void close(std::optional<FrameSpan> outro = {});

    Ref<BonusBaseControl> ctl;

private:
    static constexpr double kFadeTime = 0.2;

    void playPageMusic(BonusPage page) const;
    void onButton(BonusPage page, std::optional<FrameSpan> outro);

    std::string pagesParent_;
    Ref<ThemeControl> themeCtl_;
};

}
