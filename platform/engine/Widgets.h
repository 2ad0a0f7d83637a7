#pragma once

// The nodes that answer touches by themselves, and all that is loaded from layout, clip and particle files.

#include "engine/layout/Clip.h"
#include "engine/layout/Layout.h"
#include "engine/particles/Particles.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/PageView.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SliderBar.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TextField.h"
