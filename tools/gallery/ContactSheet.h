#pragma once

#include <string>
#include <vector>

namespace tools {

/// Puts the PNG files of a folder, each with its name, on sheets beside it: FOLDER.png, FOLDER-2.png and so on.
/// Gives the sheets' file names.
std::vector<std::string> makeContactSheets(const std::string& folder);

}
