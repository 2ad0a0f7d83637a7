#pragma once

#include <string_view>

namespace casino {

/// The file whose presence shows that a machine's pack is unpacked. A renewed pack gets a new marker, so that devices
/// which hold the older one fetch it again.
struct ThemeMarker {
    static constexpr std::string_view kUsual = "paytable/01.png";

    static ThemeMarker of(int family, int themeId);

    /// Relative to the machine's folder.
    std::string_view file = kUsual;
    /// The marker counts only beside the pay table: not when one came with the app and the other by download.
    bool needsSameRoot = false;
};

}
