#pragma once

#include <string_view>

namespace casino::plugin {

/// Makes the SDK wrappers that must run from the start.
// TODO(plug-ins): not built yet.
inline void init() {}

/// Tells the crash reporter who is playing.
void buglySetUserId(std::string_view userId);
void buglyReportException(std::string_view message, std::string_view traceback);

}
