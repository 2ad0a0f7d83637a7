#pragma once

// What nearly every file of the client needs.

#include "Model/Numbers.h"
#include "core/Callback.h"
#include "core/Geometry.h"
#include "core/List.h"
#include "core/Runtime.h"
#include "core/Value.h"

#include <fmt/core.h>

#include <optional>
#include <string>
#include <string_view>

namespace casino {

using namespace platform;

}
