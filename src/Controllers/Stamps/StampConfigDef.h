#pragma once

#include "Prelude.h"

namespace casino {

inline constexpr int kStampSeasons = 3;
inline constexpr int kStampChapters = 12;
inline constexpr int kStampsPerChapter = 12;
inline constexpr int kStampsPerSeason = kStampChapters * kStampsPerChapter;

/// Where a stamp lies in the album.
struct StampLocation {
    int album = 1;
    int page = 1;
    int location = 1;
};

/// One stamp of the album. Its id always equals the one computed from its place.
struct StampRecord {
    int stamp_id = 0;
    std::string name;
    std::string intro;
    int star = 1;
    /// "1" normal, "2" gold.
    std::string quality = "1";

    bool isGold() const { return quality == "2"; }
    /// The kind that the wild stamps and the type index sort by: stars, and 3 more for gold.
    int type() const;
};

struct ChapterRecord {
    List<StampRecord> stamps;
    /// The chapter's prize factor where no prize group gives one.
    double prize = 0;
};

struct AlbumRecord {
    /// The machine that the complete season unlocks.
    int unlockTheme = 0;
    List<ChapterRecord> chapters;
};

/// A season runs while start < server time <= end.
struct SeasonTimes {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

/// The album and its rules. Nothing writes it once it is built.
struct StampConfig {
    List<AlbumRecord> stampAlbum;

    List<std::string> getWayText;
    std::string postcardFrom;
    std::string postcardTo;
    List<std::string> postcardTextOnce;
    List<std::string> postcardTextRandom;
    List<std::string> stampResPath;

    List<SeasonTimes> seasonDuration;
    /// Chapter factors by season, then prize group, then chapter. Season 1 has no rows.
    List<List<List<double>>> seasonPrize;
    /// Season factors by season, then prize group.
    List<List<double>> seasonAllPrize;

    List<int> starExgValue;
    int starExgTotalPrg = 0;
    List<double> starExgGoldTimes;
    List<List<double>> secondSeasonExgGoldTimes;
    /// Rows of {lower bound, colour class}.
    List<std::pair<int, int>> starExgColor;
    List<int> starExgFakeReel;
    /// Loyalty points by season, then wild-stamp kind (type 3 to 8 is kind 1 to 6).
    List<List<int>> wildStampCost;

    /// The rows of season 2, by prize group; groups 4 to 6 repeat 1 to 3.
    const List<List<double>>& secondSeasonPrize() const { return seasonPrize[2]; }
    const List<double>& secondSeasonAllPrize() const { return seasonAllPrize[2]; }

    /// The level at which stamps open, by game family.
    static int openLevel(int gameFamily) { return gameFamily == 1 || gameFamily == 2 ? 3 : 1; }

    const ChapterRecord* chapter(int season, int chapter) const;
    const StampRecord* stamp(int season, int chapter, int location) const;
};

const StampConfig& stampConfig();

/// A numeric text is read as its number; anything else is 0.
int stampIdOf(const Value& id);
/// Whether the id names a stamp of the album, 1 to 432.
bool isStampId(int stampId);
StampLocation getStampLocation(int stampId);
int stampIdAt(int season, int chapter, int location);
/// The season and chapter of a chapter numbered across all seasons, 1 to 36.
StampLocation chapterLocation(int globalChapter);
int seasonOfStamp(int stampId);
int firstStampOfSeason(int season);
int lastStampOfSeason(int season);

/// The colour class 1 to 5 of a prize on the exchange reel.
int exchangeColour(int prize);

}
