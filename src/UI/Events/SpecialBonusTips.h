#pragma once

#include "Prelude.h"
#include "engine/Actions.h"
#include "engine/Node.h"

namespace casino {

/// Tells that a holiday has shortened the wait for the hourly bonus. Calls `next`, if any, when it has closed.
// TODO(activities): not built yet; the tips close at once.
class SpecialBonusTip : public Node {
public:
    explicit SpecialBonusTip(Callback<> next = {}) { run(act::sequence(next, act::removeSelf())); }
};

class ChristmasSpecialBonusTip final : public SpecialBonusTip {
public:
    using SpecialBonusTip::SpecialBonusTip;
};

class ThanksgivingSpecialBonusTip final : public SpecialBonusTip {
public:
    using SpecialBonusTip::SpecialBonusTip;
};

}
