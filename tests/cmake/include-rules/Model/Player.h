#pragma once

#include "Controllers/Controller.h"
#include "UI/Header/Header.h"
#include <ThemeControls/ThemeControl.h>
