#pragma once

#include "Controllers/Events/ActivityCenterControl.h"

namespace casino {

/// The activities that multiply experience, as they stand at one moment.
struct ExpSeason {
    bool christmas3x = false;
    bool christmas = false;
    bool christmasBoosted = false;
    std::optional<int> boostSecondsLeft = {};
    bool thanksgiving = false;
    bool thanksgivingTriple = false;

    static ExpSeason current();

    bool isChristmas() const { return christmas3x || christmas; }
    /// The one that outranks the others.
    std::optional<ExpActivity> leading() const;
};

/// Which art a header is made of. It is settled when the header is built, whatever packs come afterwards.
struct HeaderLook {
    static constexpr std::string_view kNewestFolder = "newheader1026/";

    std::string folder = "header/";
    /// `HeaderType` 1.
    bool alternative = false;
    /// Adds the player's photo and the lucky points, and does without the VIP button.
    bool newest = false;
    /// The level bar of the newest level-up dialog.
    bool newLevelArt = false;
    bool piggyBank = false;
    ExpSeason season = {};

    /// What a header of the second generation would be built with now.
    static HeaderLook current();

    // The pictures of a stem.
    std::string art(std::string_view stem) const { return fmt::format("{}{}.png", folder, stem); }
    std::string effect(std::string_view stem) const { return fmt::format("{}effect/{}.png", folder, stem); }
    static std::string newestArt(std::string_view stem) { return fmt::format("{}{}.png", kNewestFolder, stem); }
};

}
