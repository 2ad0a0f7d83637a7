/*
 * Offers recipe advice, as ready text, for a file or layout child.
 */
#pragma once

#include <string>
#include <string_view>

namespace standin::paint {

class Library;

std::string adviceForFile(const Library& library, std::string_view path);
std::string adviceForChild(const Library& library, std::string_view layoutPath, std::string_view child);

}
