#pragma once

#include <optional>
#include <string_view>

namespace platform {

/// The playing time in seconds, from the frame headers alone. Nothing when the bytes hold no whole frame.
std::optional<double> readMp3Length(std::string_view bytes);

}
