#pragma once

#include "UI/common/Scene.h"

namespace casino {

class Header;
class Theme;
class ThemeControl;

/// The scene of one visit to a machine: `create<PlayScene>(themeId)->run()`.
class PlayScene : public Scene {
public:
    explicit PlayScene(int themeId);
    ~PlayScene() override;

    const int themeid;
    /// Empty until the scene has entered, and for an id without a class.
    Owned<ThemeControl> ctl;

    Ref<Node> tempLayer() const override { return tempLayer_; }

protected:
    void onEnter() override;
    void onExit() override;
    /// Builds the machine, its controller, the header, the footer and the view that covers them.
    void initLayout();

    // What the scene of a tournament does in its own way.

    /// Makes the controller and asks the server to enter the machine.
    virtual Owned<ThemeControl> openControl(Theme& theme);
    virtual void setUpHeader(Header& header);
    virtual void addCoverView(const Theme& theme);

    void addLoadingView(int artId);

private:
    Ref<Node> tempLayer_;
};

}
