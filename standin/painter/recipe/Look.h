#pragma once

#include "core/Value.h"
#include "painter/recipe/Expansion.h"

namespace standin::paint {

/// What the top-level keys of a recipe give to its lines.
struct Look {
    Style style;
    Variables variables;
};

/// From `palette`, `scene` and `vars`.
Look packLook(const platform::Value& settings, const Origin& origin);
/// Adds the reels, the symbols and the pay table.
Look machineLook(const platform::Value& settings, const Origin& origin);

}
