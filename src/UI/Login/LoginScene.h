#pragma once

#include "UI/common/Scene.h"

namespace casino {

class LoginView;

/// The loading screen of every login after the first.
class LoginScene : public Scene {
public:
    /// Called when the view has been built.
    Callback<void(Ref<LoginView>)> add_enter_func;

protected:
    void onEnter() override;
};

}
