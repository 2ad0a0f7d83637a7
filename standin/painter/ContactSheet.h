#pragma once

#include "painter/draw/Image.h"
#include "painter/recipe/Expansion.h"

namespace standin::paint {

/// One picture of everything visible among the entries, each with its name and size. Layouts and clips stand as they
/// are written, and of a run of frames one from the middle is shown. A machine also appears with its reels filled.
/// Only the files whose path contains `part` are shown.
Image contactSheet(const std::vector<Entry>& entries, std::string_view part);

}
