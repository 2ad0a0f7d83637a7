#pragma once

// From a machine to the classes of its bonus game. An event room plays the game of the machine that it stands for.

#include "Prelude.h"

#include <type_traits>

namespace casino {

class BonusAnimation;
class BonusBaseControl;
class BonusBaseDialog;
class BonusGame;
class BonusScene;
class Theme;
struct BonusGameContext;

/// Pick bonuses.
namespace BonusUIList {

struct Row {
    Owned<BonusBaseDialog> (*dialog)(BonusBaseControl&) = nullptr;
    Owned<BonusScene> (*scene)(BonusBaseControl&) = nullptr;
    /// None for a scene that picks in its own way.
    Owned<BonusAnimation> (*animation)(BonusScene&) = nullptr;
};

void add(int themeId, const Row& row);
const Row* find(const Theme& theme);

}

/// The games of machines that set `isNewBonusGame`. A machine may have several, of which a record's `game_type`
/// chooses one.
namespace BonusDialogList {

using Row = Owned<BonusGame> (*)(const BonusGameContext&);

/// Without a game type, the row serves every record that no row of its type claims.
void add(int themeId, Row row, std::optional<int> gameType = {});
/// None when the machine has no game for the record.
Row find(const Theme& theme, const Value& record);

}

/// `const RegisterPickBonus<BonusDialogMermaid, BonusSceneMermaid, BonusAnimationMermaid> registered{10019};`
template <class Dialog, class PickScene, class Animation = void>
struct RegisterPickBonus {
    explicit RegisterPickBonus(int themeId) {
        BonusUIList::Row row{.dialog = make<BonusBaseDialog, Dialog>, .scene = make<BonusScene, PickScene>};
        if constexpr (!std::is_void_v<Animation>) row.animation = make<BonusAnimation, Animation>;
        BonusUIList::add(themeId, row);
    }

    template <class Base, class T, class Owner>
    static Owned<Base> make(Owner& owner) {
        return create<T>(owner);
    }
};

/// `const RegisterBonusGame<BonusGameFarm> registered{40004};`, or one for each `game_type` of the machine:
/// `const RegisterBonusGame<LadderGame> ladder{40051, 2};`
template <class Game>
struct RegisterBonusGame {
    explicit RegisterBonusGame(int themeId, std::optional<int> gameType = {}) {
        BonusDialogList::add(
            themeId, [](const BonusGameContext& context) -> Owned<BonusGame> { return create<Game>(context); },
            gameType);
    }
};

}
