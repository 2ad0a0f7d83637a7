#pragma once

// All the plain kinds of node, with the actions that move them.

#include "engine/Actions.h"
#include "engine/Clipping.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Progress.h"
#include "engine/Sprite.h"
