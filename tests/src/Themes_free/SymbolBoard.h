#pragma once

#include "Model/Theme/SlotTypes.h"

#include <sstream>
#include <string>

namespace casino {

/// Reads a board written reel by reel from the bottom up, with "/" between the reels: "w w 3 / s 4 4". A word of digits
/// is a number, any other a text.
inline SymbolMatrix symbolBoard(const std::string& words) {
    SymbolMatrix reels{SymbolList()};
    std::istringstream stream(words);
    for (std::string word; stream >> word;)
        if (word == "/")
            reels.push({});
        else
            reels.back().push(word.find_first_not_of("0123456789") == word.npos ? Symbol(std::stoi(word)) : word);
    return reels;
}

}
