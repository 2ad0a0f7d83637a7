#include "Themes_free/RedEzedor/RedEzedorPicks.h"

#include <algorithm>

namespace casino::red_ezedor {

namespace {

/// A first game is long; later ones draw from 4 to 7 picks, the longer the likelier.
constexpr int kFirstLong = 7, kFirstShort = 6;
constexpr std::array<std::pair<int, int>, 4> kLaterPicks{{{4, 5}, {5, 15}, {6, 30}, {7, 50}}};
constexpr int kTimesEach = 3;
const std::vector<std::string> kJackpots{"g", "ma", "mi"};

}

int pickCount(std::optional<int> gamesBefore, Random& random) {
    if (!gamesBefore) return random.between(1, 10) == 1 ? kFirstShort : kFirstLong;
    List<int> bag;
    for (auto [picks, times] : kLaterPicks)
        for (int copy = 0; copy < times; ++copy)
            bag.push(picks);
    return random.pick(bag);
}

PickScript makePickScript(const std::string& won, int picks, Random& random) {
    List<std::string> script;
    List<std::string> decoys, spares;
    for (int copy = 0; copy < kTimesEach; ++copy)
        script.push(won);
    for (const std::string& other : kJackpots) {
        if (other == won) continue;
        decoys.push(other);
        decoys.push(other);
        spares.push(other);
    }
    // Never after the last: the third of the won jackpot always ends the game.
    for (int extra = 0; extra < picks - kTimesEach; ++extra) {
        const std::string decoy = decoys.removeAt(random.between(1, decoys.size()));
        script.insert(random.between(1, script.size()), decoy);
    }
    decoys.append(spares);
    random.shuffle(decoys);
    return {.picks = {script.begin(), script.end()}, .leftClosed = {decoys.begin(), decoys.end()}};
}

}
