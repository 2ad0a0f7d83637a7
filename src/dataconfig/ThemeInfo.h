#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace casino {

struct ThemeIcon {
    std::string path;
    /// The nominal size, for fitting the icon into a box.
    double width = 129;
    double height = 145;
};

namespace quor {

/// The file-name prefix of a theme whose logo was redrawn; empty for the others.
std::string_view hasNewLogo(int themeId);

/// Where a theme's logo file ("0.png", "round.png", "grey.png") lies, on the server and in the cache.
std::string themeLogoPath(int themeId, std::string_view fileName);

/// The square lobby icon, or the placeholder while it is not downloaded.
ThemeIcon getThemeIconByID(int themeId);
std::string getRoundIconByID(int themeId);

/// Only the early themes have a name.
std::optional<std::string> getThemeNameByID(int themeId);

/// Whether the theme plays for the shared progressive jackpot of this game family.
bool checkIsCommonJackpot(int themeId);

}
}
