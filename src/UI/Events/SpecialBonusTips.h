#pragma once

#include "UI/common/LayoutNode.h"

namespace casino {

/// Tells that a holiday has shortened the wait for the hourly bonus. Calls `next`, if any, once, when it has closed.
class SpecialBonusTip : public LayoutNode {
public:
    SpecialBonusTip(std::string_view layout, Callback<> next);

    void hide() override;
};

/// Closes on any touch or after 10 s; its button leads to the store.
class ChristmasSpecialBonusTip final : public SpecialBonusTip {
public:
    explicit ChristmasSpecialBonusTip(Callback<> next = {});

private:
    void loadControls() override;
};

// The Thanksgiving special bonus is switched off, so its tip closes at once.
class ThanksgivingSpecialBonusTip final : public SpecialBonusTip {
public:
    explicit ThanksgivingSpecialBonusTip(Callback<> next = {});
};

}
