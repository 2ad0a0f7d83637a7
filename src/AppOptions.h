#pragma once

#include "Prelude.h"
#include "engine/Engine.h"
#include "shell/ShellOptions.h"

namespace casino {

struct AppOptions {
    Runtime::Options runtime{};
    /// Its platform and shell version are not used: both follow from the configuration.
    ShellOptions shell{};
    EngineOptions engine{};

    /// A file name in res/editions/, without ".plist"; empty for the default edition.
    std::string edition{};
    /// Keys to lay over the configuration, such as "UpdatePublicKey" or "version".
    Value configOverrides{};
    /// Makes an iOS edition run on an iPad.
    bool tablet = false;
    /// The developer's settings, read in debug mode only. Empty means selfConfig.json in the profile.
    std::string developerConfigFile{};
};

}
