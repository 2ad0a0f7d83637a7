#pragma once

#include "core/Value.h"
#include "painter/recipe/Line.h"

namespace standin::paint {

/// One YAML document of a recipe file.
struct Parsed {
    /// Every top-level key but the three below.
    platform::Value settings;
    std::vector<Item> files;
    std::vector<Item> logos;
    std::vector<Item> templates;
};

/// `start` is where the document's first line stands.
Parsed parseYaml(const std::string& text, const Origin& start);

}
