/*
 * Sets up the agent: without it nothing happens, otherwise outcomes are forwarded before the first
 * preload starts.
 */
#include "plugins/ads/FBAds.h"

#include "Edition.h"
#include "plugins/plugin_host.h"

namespace casino {

void FBAds::init() {
    if (!loadAgent("PluginFBAds")) return;
    if (plugin::isAndroid())
        invoke("config", {edition().settings["FBAdsPlacement1"], edition().settings["FBAdsPlacement2"], ""});
    forwardOutcomes();
    preload();
}

}
