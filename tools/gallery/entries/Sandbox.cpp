#include "gallery/Gallery.h"
#include "sdk/PluginManager.h"
#include "sdk/PurchaseSheet.h"
#include "sdk/SdkAgent.h"
#include "sdk/VideoOverlay.h"

namespace tools {
namespace {

const GalleryEntry store{
    "sandbox/store", {}, [](Studio&) { platform::sdk::showPurchaseSheet("coins.4000000.499", {}); }};
const GalleryEntry video{"sandbox/video", {}, [](Studio&) { platform::sdk::showVideoOverlay(true, {}); }};
const GalleryEntry support{"sandbox/support", {}, [](Studio&) {
                               platform::sdk::plugins().loadPlugin("PluginHelpshift")->invoke("showConversation");
                           }};

}
}
