/*
 * Builds the lost-connection box from whichever of two sets of art is present and ties both of its
 * buttons to a new login. Showing it also pauses the scene it lands in.
 */
#include "UI/Dialog/ConnectLostDialog.h"

#include "Controllers/Login/LoginControl.h"
#include "Edition.h"
#include "UI/Screen.h"

namespace casino {
namespace {

constexpr std::string_view kNewerArt = "connectlost/";

/// The newer art comes in a pack; the older ships with the app, at the top of the search path.
std::string getPicPath() {
    return std::string(files().exists("connectlost/version_2.png") ? kNewerArt : "");
}

}

void ConnectLostDialog::show() {
    if (parent()) return;
    ImageDialog::show();
    // Has to follow the base show, since the dialog has no parent before that.
    if (const auto scene = parent().as<Scene>()) scene->onPause();
}

void ConnectLostDialog::initLayout() {
    const std::string folder = getPicPath();
    // The two sets of art differ in layout, so the button positions depend on the set as well as
    // the file names.
    const bool isNewer = folder == kNewerArt;
    setName("ConnectLostDialog");
    root->setPosition(quor::layoutCenter());
    root->add<Sprite>(folder + "lost_back.png");
    addButton("close", isNewer ? Vec2{224, 133} : Vec2{267, 168}, folder + "close.png", folder + "close_press.png");
    // The edition with GAME_ID 2 uses the newer position even with the older art.
    addButton("reconnect", isNewer || edition().GAME_ID == 2 ? Vec2{0, -114} : Vec2{4, -116}, folder + "reconnect.png",
              folder + "reconnect2.png");
}

void ConnectLostDialog::addButton(std::string_view name, Vec2 position, const std::string& normal,
                                  const std::string& pressed) {
    const auto relogin = [] {
        quor::playClickSound();
        LoginControl::getInstance().relogin();
    };
    root->addChild(Widget::newButton(call(relogin), normal, pressed))->place({.position = position, .name = name});
}

}
