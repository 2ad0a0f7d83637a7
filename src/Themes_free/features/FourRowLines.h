#pragma once

#include "Model/Theme/SlotTypes.h"

namespace casino {

/// The 80 lines of the plain four-row machines. A machine of fewer lines plays the first of them.
PayLines fourRowLines();

}
