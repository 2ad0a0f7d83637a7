#pragma once

#include "harness/Harness.h"

namespace tools {

/// What the sim has lately done to the game, for a failure's message. Every line also goes to the log.
class History {
public:
    explicit History(const Harness& game) : game_(game) {}

    void note(std::string_view what);
    std::string text() const;

private:
    const Harness& game_;
    platform::List<std::string> lines_;
};

}
