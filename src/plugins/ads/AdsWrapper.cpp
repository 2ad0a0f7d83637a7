/*
 * Hands the agent's result codes to ADSControl; the agent must already be loaded.
 */
#include "plugins/ads/AdsWrapper.h"

#include "Controllers/Ads/ADSControl.h"
#include "sdk/SdkAgent.h"

namespace casino {

void AdsWrapper::forwardOutcomes() {
    agent->setCallback(call([](int code, const std::string&) {
        ADSControl::getInstance().onVideoCallBack(static_cast<plugin::Ads>(code));
    }));
}

}
