/*
 * Opens each layer of the lucky code feature in the lobby through its shared control, with a
 * second for the layer to come in. The entries share one setting and do not depend on each other's
 * steps.
 */
#include "Controllers/Social/LuckyCodeControl.h"
#include "Model/User.h"
#include "Utils/Stage.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

// Has to stay in the same file as the entries, above them: they read it while they are being
// initialised, and that order is fixed only within one file.
const Setting kLobby{.stage = Stage::Lobby, .packs = {"res/luckycode"}};

const GalleryEntry main{"lucky-code/main", kLobby, [](Studio& game) {
                            LuckyCodeControl::getInstance().showMain();
                            game.wait(1);
                        }};

const GalleryEntry link{"lucky-code/link", kLobby, [](Studio& game) {
                            LuckyCodeControl::getInstance().showLinkLayer();
                            game.wait(1);
                        }};

const GalleryEntry code{"lucky-code/code", kLobby, [](Studio& game) {
                            LuckyCodeControl::getInstance().showCodeLayer();
                            game.wait(1);
                        }};

const GalleryEntry information{"lucky-code/information", kLobby, [](Studio& game) {
                                   LuckyCodeControl::getInstance().showInformationLayer();
                                   game.wait(1);
                               }};

const GalleryEntry collect{"lucky-code/collect", kLobby, [](Studio& game) {
                               LuckyCodeControl& codes = LuckyCodeControl::getInstance();
                               // The amounts are written into the shared control before the layer
                               // is shown, so that they are there when it is built. They stay in
                               // the control afterwards, as nothing here puts the old values back.
                               codes.friendsCount = 3;
                               codes.getSocialPoints = 30;
                               codes.getCoins = 165'000;
                               codes.showCollectLayer(quor::scene());
                               game.wait(1);
                           }};

}
}
