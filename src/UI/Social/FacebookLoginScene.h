#pragma once

#include "UI/common/Scene.h"

namespace casino {

/// Lets the player choose between the social account and the local one.
// TODO(login): not built yet; the scene is empty.
class FacebookLoginScene final : public Scene {};

}
