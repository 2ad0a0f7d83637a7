#pragma once

#include "UI/Header/Header.h"

namespace platform {
class Label;
}

namespace casino {

class NumberFont;
class RoundProgress;
class ScriptProgressBar;

/// The header's experience bar, which also keeps the level's label up to date.
class ExpMeter : public Node {
public:
    virtual void setLevel(int level) = 0;
    /// Moves the bar, through each gained level.
    virtual void showExpAnimation(const Header::ExpChange& change) = 0;
};

/// A bar with an end cap that shows the experience total. Its origin is at its left end, below the bar.
class RoundExpMeter final : public ExpMeter {
public:
    struct Style {
        std::string bar;
        std::string cap;
        /// The folder of the flashes and lights.
        std::string effects;
        double barY = 19;
        double barScaleX = 1;
        /// Shortens the total, and shrinks a level of four digits or more.
        bool compact = false;
        Vec2 glideFrom = {20, 19};
        Vec2 glideTo = {190, 19};
        double glideScale = 1;
        double flashScaleX = 1;
        Vec2 flashShift = {};
        Vec2 capFlashShift = {};
    };

    RoundExpMeter(Style style, Ref<Label> levelLabel);

    void setLevel(int level) override;
    void showExpAnimation(const Header::ExpChange& change) override;

    /// Runs a light over the bar for good.
    Ref<Node> addProgressLight();

    Ref<RoundProgress> progress;
    /// The experience total.
    Ref<NumberFont> percentLabel;

private:
    void init() override;
    void passLevels(const Header::ExpChange& change);
    void setExpLabel();
    void flash();
    Vec2 barCenter() const;

    Style style_;
    Ref<Label> levelLabel_;
    Ref<Node> progressEnd_;
    std::optional<std::int64_t> ealierExp_;
};

/// The bar of the newest level art, centred on its origin. It shows the level at rest and the percentage on the move.
class LoopingExpMeter final : public ExpMeter {
public:
    /// The diamond sparkles at a level-up.
    explicit LoopingExpMeter(Ref<Node> diamond) : diamond_(std::move(diamond)) {}

    void setLevel(int level) override;
    void showExpAnimation(const Header::ExpChange& change) override;

private:
    void init() override;
    void onStart();
    void onStop();
    void onTouch100();

    Ref<Node> diamond_;
    Ref<ScriptProgressBar> progress_;
    Ref<Node> tail_;
    Ref<Label> levelLabel_;
    Ref<Label> percentLabel_;
    int level_ = 1;
    bool isEmpty_ = true;
};

}
