#pragma once

#include "UI/common/Scene.h"

namespace casino {

/// Lets the player choose between the social account and the device's own.
class FacebookLoginScene : public Scene {
protected:
    void onEnter() override;

private:
    void connect();
};

}
