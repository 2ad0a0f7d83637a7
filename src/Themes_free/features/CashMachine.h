#pragma once

// What the files of a cash-respin machine need.

#include "Model/Theme/Machine.h"
#include "Model/Theme/ThemeModel7.h"
#include "Themes_free/features/CashFace.h"
#include "Themes_free/features/FillerFilter.h"
#include "Themes_free/features/FrameTip.h"
#include "Themes_free/features/HoldAndSpin.h"
#include "Themes_free/features/JackpotBar.h"
#include "Themes_free/features/ThemeArt.h"
#include "UI/Slot/Footer.h"
