#pragma once

#include <string>
#include <vector>

namespace tools {

/// The entries whose name contains the filter. Every machine is one: "machines/10084".
std::vector<std::string> galleryNames(const std::string& filter);

/// Pictures them into `folder` and makes their contact sheets. Gives the number that had errors or missing resources.
int makeGallery(const std::string& folder, const std::string& filter, int workers);

}
