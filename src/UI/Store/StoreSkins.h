#pragma once

#include "Controllers/Store/StoreControl.h"
#include "engine/Node.h"

#include <array>

/// The art that holidays and sale periods lay over the root of the second or third store.
namespace casino::store_skins {

/// A highlighted row and a plain one, each at rest and pressed.
inline constexpr std::array<std::string_view, 4> kRowBackgrounds{"bg_r_1", "bg_r_2", "bg_p_1", "bg_p_2"};

Ref<Node> row(const Node& root, int slot);
Ref<Node> badge(const Node& root, int slot);

/// Runs the action as soon as the picture is there, fetching it if need be.
void whenPresent(std::string_view picture, const Callback<>& action);

/// Those of the running holidays, each over the one before. `packRows` is the number of rows that sell a pack.
void applyHolidays(Node& root, int packRows);
/// The secret-gifts activity, which needs to know whether each pack row is highlighted.
void freshForChristmasGiftAct(Node& root, const List<bool>& highlighted);
/// Gives the title that stands in for the layout's.
Ref<Node> changeActRes(Node& root, const StoreArt& art);

}
