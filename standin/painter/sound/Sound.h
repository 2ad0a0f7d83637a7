#pragma once

#include "painter/recipe/Line.h"

namespace standin::paint {

/// The MP3 of a line such as `sound win 2.5 pitch=3`.
std::string renderSound(const Line& line);

}
