#pragma once

#include "Model/Theme/Effects.h"
#include "UI/common/LayoutNode.h"

namespace casino {

inline constexpr std::string_view kPiggyAudio = "zuduz/audio/";

/// Adds the piggy bank's clip whose name is in `clip.path`, in the middle of the parent unless it is moved.
Ref<Clip> addPiggyClip(Node& parent, ClipAnimation clip);

/// What the piggy bank's layers share. As it is, it closes by the last frames of its timeline.
class ZuduzLayer : public LayoutNode {
public:
    void hide() override;

protected:
    /// `name` is that of a layout of the pack.
    explicit ZuduzLayer(std::string_view name);

    void init() override;
    /// Joins the scene hidden, and enters a moment later.
    void appear(int lastFrame);
    void showHelpLayer();
};

/// Tells the player that the piggy bank has opened.
class ZuduzUnlockLayer final : public ZuduzLayer {
public:
    explicit ZuduzUnlockLayer(Coins coins) : ZuduzLayer("MainScene2"), coins_(coins) {}

    void show();

private:
    void loadControls() override;

    Coins coins_;
};

class ZuduzHelpLayer final : public ZuduzLayer {
public:
    ZuduzHelpLayer() : ZuduzLayer("shuoming") {}

private:
    void loadControls() override;
};

}
