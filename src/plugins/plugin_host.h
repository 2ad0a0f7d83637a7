#pragma once

namespace casino::plugin {

/// Makes the SDK wrappers that must run from the start.
// TODO(plug-ins): not built yet.
inline void init() {}

}
