#pragma once

#include "Prelude.h"

#include <string>

namespace casino {

/// One card of the card machine's album.
struct CardDef {
    int id = 0;
    std::string name;
    int page = 0;
    int set = 0;
    /// Rare cards glow.
    bool rate = false;
    std::string desr;
};

/// The 73 album cards, by id from 1.
const List<CardDef>& cardsData_Def();
/// The page of a set: that of its first card, or 1 when no card has it.
int pageOfSet(int set);

}
