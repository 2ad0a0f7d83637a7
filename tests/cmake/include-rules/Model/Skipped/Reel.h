#pragma once

#include "UI/Slot/Star.h"
