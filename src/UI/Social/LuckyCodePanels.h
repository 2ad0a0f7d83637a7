#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// What the lucky-code panels share: a layout of the pack, drawn at 0.625, that fades in and out.
class LuckyCodePanel : public LayoutNode {
public:
    void show();
    /// Fades out, then removes the panel.
    void hide() override;

protected:
    LuckyCodePanel(std::string_view layout, double fadeIn);
    void loadControls() override;
    virtual void bind() = 0;

    double fadeIn_;
};

/// The loyalty balance, the way to spend it and the four ways to earn more.
class LuckyCodeMain final : public LuckyCodePanel {
public:
    static constexpr double kUnlockHintSeconds = 3;

    LuckyCodeMain();

    /// The panel on screen, if any.
    static Ref<LuckyCodeMain> open();
    /// The verdict of the server on a submitted code; this panel has no field for one.
    void showValidity(const Value& status) {}

private:
    void bind() override;
    void onEnter() override;
    void onExit() override;
    void spend();
    void bindTile(int tile);
    void leaveFor(Callback<> next);
};

/// The invite link and its share channels.
class LuckyCodeLink final : public LuckyCodePanel {
public:
    LuckyCodeLink();

private:
    void bind() override;
};

/// The player's own code, to copy.
class LuckyCodeCode final : public LuckyCodePanel {
public:
    LuckyCodeCode();

private:
    void bind() override;
};

/// How the lucky code works.
class LuckyCodeInformation final : public LuckyCodePanel {
public:
    LuckyCodeInformation();

private:
    void bind() override;
};

/// The reward for friends who came in with the code; the coins fly in once.
class LuckyCodeCollect final : public LayoutNode {
public:
    explicit LuckyCodeCollect(Callback<> collected);

    void show();

private:
    void loadControls() override;
    void collect();

    Callback<> collected_;
    bool paid_ = false;
};

}
