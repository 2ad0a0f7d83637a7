#include "Controllers/Bonus/BonusRegistry.h"

#include "Model/Theme/Theme.h"

#include <map>

namespace casino {
namespace {

/// Filled before `main`, and only read from then on.
template <class Row>
std::map<int, Row>& rows() {
    static std::map<int, Row> byThemeId;
    return byThemeId;
}

template <class Row>
const Row* rowOf(const Theme& theme) {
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

void BonusDialogList::add(int themeId, Row row) {
    rows<Row>()[themeId] = row;
}

BonusDialogList::Row BonusDialogList::find(const Theme& theme) {
    const Row* row = rowOf<Row>(theme);
    return row ? *row : nullptr;
}

}
