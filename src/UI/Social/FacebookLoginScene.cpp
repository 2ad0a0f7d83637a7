/*
 * Lets the player log in again with the social account or as a local user. Both choices end in
 * logInWith, which shows the login scene and sends the choice as a flag. Connecting goes through
 * the social login first unless the player is already logged in there.
 */
#include "UI/Social/FacebookLoginScene.h"

#include "Controllers/Login/LoginControl.h"
#include "Edition.h"
#include "UI/Screen.h"
#include "plugins/Facebook.h"

namespace casino {
namespace {

class FacebookLogin : public LayoutNode {
public:
    FacebookLogin(Callback<> connect, Callback<> later)
        : LayoutNode("facebook/login/login.csb"), connect_(std::move(connect)), later_(std::move(later)) {}

private:
    // The handlers call the stored callbacks, so this layout knows nothing of the login itself.
    void loadControls() override {
        const Ref<Node> connect = onRelease("connect", [this] { connect_(); });
        onRelease("later", [this] { later_(); });
        if (edition().ADJUSTSTATE == 1) quor::fixPos(*connect, {0, -15});
    }

    Callback<> connect_;
    Callback<> later_;
};

void logInWith(const Value& choice) {
    LoginControl::getInstance().showLoginScene();
    LoginControl::getInstance().login(choice);
}

// Needs a finished social login, because it reads the user's id and name when it is called.
void logInWithFacebook() {
    Facebook& facebook = Facebook::getInstance();
    logInWith(Value::map({{"relogin_with_facebook_user", 1},
                          {"facebook_id", facebook.getUserID()},
                          {"facebook_name", facebook.getName()}}));
}

}

void FacebookLoginScene::onEnter() {
    Scene::onEnter();
    // Shared by the separate button and the layout's own connect control, so both take the same
    // path.
    const Callback<> onConnect = call([this] { connect(); });
    const Callback<> onLater = call([] { logInWith(Value::map({{"relogin_with_local_user", 1}})); });
    layer()->add<Button>({.position = {400, 200}}, "facebook/collect.png", "facebook/collect2.png")->onClick(onConnect);
    layer()->add<FacebookLogin>(onConnect, onLater);
}

// The callback given to login is a free function that holds no pointer to this scene, so a late
// answer doesn't need the scene to exist.
void FacebookLoginScene::connect() {
    if (Facebook::getInstance().isLoggedIn())
        logInWithFacebook();
    else
        Facebook::getInstance().login(call(logInWithFacebook));
}

}
