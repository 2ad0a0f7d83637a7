#pragma once

#include "sim/History.h"
#include "sim/Novelty.h"

namespace tools {

/// Spoils some of the server's replies on their way: a field goes missing, changes its type, or turns huge or negative.
class Damage {
public:
    Damage(Harness& game, History& history, std::uint64_t seed);
    ~Damage();

    void setActive(bool active) { active_ = active; }
    /// The fields spoiled so far.
    int count() const { return count_; }

private:
    void spoilOneField(Value frame);
    Value spoiled(const Value& sound);

    Harness& game_;
    History& history_;
    platform::Random random_;
    Novelty novelty_;
    bool active_ = false;
    int count_ = 0;
};

}
