#pragma once

// What the code of a screen needs. Include it in the .cpp; the header of a screen needs only its base class.

#include "UI/common/Display.h"
#include "UI/common/LayoutNode.h"
#include "UI/common/Scene.h"
#include "UI/common/Widget.h"
#include "Utils/CoinFlight.h"
#include "Utils/CountUp.h"
#include "Utils/Effects.h"
#include "Utils/Fonts.h"
#include "Utils/Nodes.h"
#include "Utils/Popups.h"
#include "Utils/Screens.h"
#include "Utils/Sound.h"
#include "Utils/Stage.h"
#include "Utils/Text.h"
#include "Utils/Timers.h"
#include "Utils/Touch.h"
#include "engine/Nodes.h"
#include "engine/Widgets.h"
#include "shell/Files.h"
