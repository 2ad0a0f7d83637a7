/*
 * Keeps the tables that lead from a machine's id to the makers of its bonus game. Registration
 * objects fill them through add, and the bonus controllers read them through find.
 */
#include "Controllers/Bonus/BonusRegistry.h"

#include "Model/Theme/Theme.h"

#include <map>

namespace casino {
namespace {

/// Filled before `main`, and only read from then on.
template <class Row>
std::map<int, Row>& rows() {
    // Made on first use, so registrations in other files can run in any order during static
    // initialisation. Each row type has a map of its own.
    static std::map<int, Row> byThemeId;
    return byThemeId;
}

template <class Row>
const Row* rowOf(const Theme& theme) {
    // The art id goes first, so an event room gets the game of the machine it stands for; its own
    // id is the fallback.
    for (const int id : {theme.artId(), theme.themeid})
        if (const auto found = rows<Row>().find(id); found != rows<Row>().end()) return &found->second;
    return nullptr;
}

}

void BonusUIList::add(int themeId, const Row& row) {
    rows<Row>()[themeId] = row;
}

const BonusUIList::Row* BonusUIList::find(const Theme& theme) {
    return rowOf<Row>(theme);
}

namespace {

/// A machine's games by `game_type`; the one without a type serves the other records.
using Games = std::map<std::optional<int>, BonusDialogList::Row>;

}

// A second row for the same machine and type replaces the first.
void BonusDialogList::add(int themeId, Row row, std::optional<int> gameType) {
    rows<Games>()[themeId][gameType] = row;
}

// If a machine has rows for type 2 and for no type, a record of type 2 gets the first and one of
// type 3 the second. With only the row for type 2, type 3 gets nullptr.
BonusDialogList::Row BonusDialogList::find(const Theme& theme, const Value& record) {
    const auto* games = rowOf<Games>(theme);
    if (!games) return nullptr;
    const Value type = record["game_type"];
    if (type.isNumber())
        if (const auto typed = games->find(type.asInt()); typed != games->end()) return typed->second;
    const auto untyped = games->find(std::nullopt);
    return untyped != games->end() ? untyped->second : nullptr;
}

}
