#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// What the screens that open over the egg machine share.
class CoinsEggScreen : public LayoutNode {
protected:
    /// `folder` is the screen's own, in the pack.
    explicit CoinsEggScreen(std::string_view folder);

    void open(double maskTime, int lastFrame);
    void close(int from, int to);
};

/// Opens a drawn egg and pays its prize, which the server booked at the draw.
class CoinsEggCollect final : public CoinsEggScreen {
public:
    explicit CoinsEggCollect(int tier) : CoinsEggScreen("collect"), tier_(tier) {}

    void show();

private:
    void loadControls() override;
    void showEgg(std::string_view state);
    void crack();
    void collect();

    int tier_;
    bool collected_ = false;
};

class CoinsEggBuyTickets final : public CoinsEggScreen {
public:
    CoinsEggBuyTickets() : CoinsEggScreen("buyTickets") {}

    void show() { open(frameSeconds(13), 20); }
    void hide() override { close(70, 80); }

private:
    void loadControls() override;
    /// Puts the sale badge on a pack's button.
    void showExtra(std::string_view button);
};

/// The rules.
class CoinsEggInfo final : public CoinsEggScreen {
public:
    CoinsEggInfo() : CoinsEggScreen("info") {}

    void show() { open(0.25, 25); }
    void hide() override { close(50, 65); }

private:
    void loadControls() override;
};

}
