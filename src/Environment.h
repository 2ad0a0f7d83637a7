#pragma once

#include "Config.h"
#include "Edition.h"
#include "Prelude.h"
#include "core/Current.h"

namespace casino {

/// What start-up settles for the whole run. Everyone else reads it through Config.h and Edition.h.
struct Environment : Current<Environment> {
    Config config;
    DeveloperConfig developer;
    Edition edition;
    std::string resourceRoot;
    std::string resourceServer;
    double launchTime = 0;
    std::int64_t gameStartTime = 0;
};

/// Reads config.plist from the app's own folder, never along the search path, where a downloaded pack could supply
/// one. Over it go the keys of editions/`editionName`.plist, when named, and then `overrides`.
/// Throws when a file is missing or damaged.
Config readConfig(const std::string& appFolder, std::string_view editionName, const Value& overrides = {});

/// Unset when there is no such file.
DeveloperConfig readDeveloperConfig(const std::string& path);

/// The editions table, from the app's own folder.
Value readEditionsTable(const std::string& appFolder);
/// The package id to run as: there is one for a configuration that names none, and one for each test-server id.
std::string settlePackage(const Value& editionsTable, const std::string& package);
/// Also consults the device's platform, the preferences and the files on hand.
Edition chooseEdition(const Value& editionsTable, const Config& config);
/// The kinds of art that an edition ships with, which differ from the usual.
struct BundledArt {
    /// Circular lobby tiles (`LobbyThemePictureType` 1), with a round placeholder.
    bool roundTiles = false;
    /// Launch art drawn at twice its size.
    bool doubleSizeLaunch = false;
    /// The four-sale offers drawn at twice their size (game family 1), their panels shown at half.
    bool doubleSizeFourSale = false;
};
/// As `chooseEdition` decides it, from the table and a configuration whose package need not be settled yet: so that
/// the art can be chosen before the client runs.
BundledArt bundledArt(const Value& editionsTable, const Config& config);

}
