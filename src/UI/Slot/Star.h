#pragma once

#include "Prelude.h"
#include "engine/Node.h"

namespace casino {

class Theme;

/// The three super stars in a machine's corner, lit by the player's biggest win there.
class Star : public Node {
public:
    /// Of the generation in force.
    static Owned<Star> make(Theme& theme);

    /// Takes the "super_stars" record of the entry reply.
    void setData(const Value& record);
    void setMaxWin(Coins win);
};

}
