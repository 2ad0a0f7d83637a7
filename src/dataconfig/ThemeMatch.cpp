/*
 * Looks up the themes whose machine scale or house-prize icon departs from the usual, and gives a
 * common default for the rest.
 */
#include "dataconfig/ThemeMatch.h"

namespace casino {

Vec2 ThemeMatch(int themeId) {
    struct Row {
        Vec2 scale;
        List<int> ids;
    };
    // Built once, on the first call. A theme that is to keep its size needs the row of 1, because
    // an unlisted one gets 1.3.
    static const Row rows[] = {
        {{1.28, 1.28}, {10090, 40017}},
        {{1.25, 1.25}, {0, 30032, 30038, 40027}},
        {{1.23, 1.23}, {40015}},
        {{1.22, 1.22}, {9015, 9056, 40001, 40028, 40042, 40043}},
        {{1.2, 1.2}, {46, 56, 67, 68, 86, 97, 30027, 40016, 40033, 40051, 40055}},
        {{1.2, 1.1}, {40065}},
        {{1.16, 1.16}, {40010}},
        {{1.15, 1.15}, {43, 30016, 30024, 40003}},
        {{1.11, 1.11}, {40050}},
        {{1.1, 1.1}, {30013, 40026, 40039, 40053, 40058, 40062, 40063, 40072, 40074, 40077}},
        {{1.08, 1.08}, {40048}},
        {{1, 1}, {92, 30043, 30045, 30047, 40071, 40079, 50002}},
    };
    for (const Row& row : rows)
        if (row.ids.contains(themeId)) return row.scale;
    return {1.3, 1.3};
}

std::optional<HousePrizePlace> HousePrizeMatch(int themeId) {
    switch (themeId) {
    case 46: return HousePrizePlace{{42, 75}, 20};
    case 67:
    case 68: return HousePrizePlace{{48, 75}, 10};
    default: return std::nullopt;
    }
}

HousePrizePlace housePrizePlace(int themeId) {
    // Theme 46 gives its own place and a shift of 20; a theme without one gives {11, 78} and the
    // default shift of 0.
    return HousePrizeMatch(themeId).value_or(HousePrizePlace{{11, 78}});
}

}
