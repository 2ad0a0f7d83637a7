/*
 * Builds the relogin view on entering and passes it to `add_enter_func`.
 */
#include "UI/Login/LoginScene.h"

#include "UI/Login/LoginView.h"

namespace casino {

void LoginScene::onEnter() {
    Scene::onEnter();
    add_enter_func(layer()->add<LoginView>({.name = "loginView"}, LoginView::Use::Relogin));
}

}
