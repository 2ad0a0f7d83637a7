#include "UI/Social/FanPageDialog.h"
#include "gallery/Gallery.h"

namespace tools {
namespace {

using namespace casino;

const GalleryEntry fanPage{"social/fan-page", {.stage = Stage::Lobby, .packs = {"res/fanpage"}}, [](Studio& game) {
                               create<FanPageDialog>("https://social.example.com/freeslots")->show();
                               game.wait(1);
                           }};

}
}
