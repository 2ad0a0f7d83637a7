#pragma once

// What the file of nearly every machine needs, besides the header of its model.

#include "Model/Theme/Effects.h"
#include "Model/Theme/ItemAnimations.h"
#include "Model/Theme/SpinLayer.h"
#include "Model/Theme/Theme.h"
#include "Model/Theme/ThemeRegistry.h"
#include "ThemeControls/ThemeControl.h"
#include "UI/Slot/Star.h"
#include "UI/common/ShakyNode.h"
#include "engine/Actions.h"
