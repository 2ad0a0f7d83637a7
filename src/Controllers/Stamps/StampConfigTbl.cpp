/*
 * Builds the album of 3 seasons with 12 chapters of 12 stamps each, and converts between stamp
 * ids, chapter numbers and places in the album. The first call of stampConfig runs build, which
 * makes the stamps from the tables of places, things and stars and then fills in letters, prizes
 * and exchange rules; later calls return the same object. Lists count from 1 and the std::array
 * tables from 0, hence the "- 1" at the array accesses. The id functions do not read the config,
 * so build can use them while it is still being made.
 */
#include "Controllers/Stamps/StampConfigDef.h"

#include <array>
#include <cmath>

namespace casino {
namespace {

// The places of the 36 chapters.
constexpr std::array<std::string_view, 36> kPlaces{
    "Harbor",  "Orchard", "Lighthouse", "Bazaar",  "Glacier",   "Vineyard", "Canyon",  "Lagoon",   "Citadel",
    "Prairie", "Monsoon", "Aurora",     "Rainbow", "Volcano",   "Jungle",   "Reef",    "Savanna",  "Fjord",
    "Oasis",   "Tundra",  "Archipel",   "Bamboo",  "Cathedral", "Carnival", "Nebula",  "Comet",    "Meteor",
    "Galaxy",  "Eclipse", "Pulsar",     "Quasar",  "Orbit",     "Zenith",   "Equinox", "Solstice", "Starfall"};
// Each chapter's stamps show a set of things of their own, so that two stamps never look alike in one season.
constexpr std::array<std::array<std::string_view, 12>, 12> kThings{
    {{"Lantern", "Compass", "Kite", "Teapot", "Anchor", "Fiddle", "Parrot", "Balloon", "Clock", "Crown", "Dragon",
      "Phoenix"},
     {"Apple", "Cherry", "Grape", "Melon", "Lemon", "Strawberry", "Pineapple", "Kiwi", "Peach", "Cake", "Doughnut",
      "Cupcake"},
     {"Castle", "Tower", "Statue", "Dome", "Gate", "Pagoda", "Idol", "Harvest Moon", "Bridge", "Temple", "Fountain",
      "Fireworks"},
     {"Tulip", "Sunflower", "Rose", "Daisy", "Mushroom", "Cactus", "Pine", "Clover", "Hibiscus", "Bee", "Butterfly",
      "Ladybug"},
     {"Umbrella", "Snowman", "Rainbow", "Lightning", "Snowflake", "Tornado", "Sunshine", "Wave", "Flame", "Raindrop",
      "Volcano", "Cyclone"},
     {"Teddy", "Yo-yo", "Dice", "Puzzle", "Nesting Doll", "Carousel", "Train", "Pinata", "Gift", "Ferris Wheel",
      "Robot", "Circus"},
     {"Fox", "Bear", "Panda", "Lion", "Tiger", "Koala", "Giraffe", "Zebra", "Elephant", "Unicorn", "Peacock", "Owl"},
     {"Shell", "Fish", "Crab", "Octopus", "Dolphin", "Shark", "Whale", "Sailboat", "Island", "Trident", "Mermaid",
      "Turtle"},
     {"Diamond", "Ring", "Crystal Ball", "Coin", "Money Bag", "Key", "Beads", "Amphora", "Lily", "Shield", "Swords",
      "Wand"},
     {"Football", "Basketball", "Rugby Ball", "Baseball", "Tennis Ball", "Volleyball", "Paddle", "Glove", "Golf Flag",
      "Trophy", "Medal", "Target"},
     {"Trumpet", "Drum", "Saxophone", "Guitar", "Banjo", "Piano", "Microphone", "Headphones", "Accordion", "Horn",
      "Score", "Hand Drum"},
     {"Rocket", "Saucer", "Moon", "Star", "Planet", "Comet", "Globe", "Telescope", "Satellite", "Sun", "Milky Way",
      "Alien"}}};
// Slots 1 to 9 are normal stamps of rising stars; the last three are gold.
constexpr std::array<int, 12> kStars{1, 1, 2, 2, 3, 3, 4, 4, 5, 3, 4, 5};
// makeStamp compares the slot with this, so it has to agree with kStars, where the gold stars
// begin at the tenth entry.
constexpr int kFirstGoldSlot = 10;
// These become ChapterRecord::prize, the factor used where no prize group applies: 1 for chapters
// 1 and 2, 30 for chapters 11 and 12.
constexpr std::array<double, 12> kChapterFactors{1, 1, 3, 3, 3, 5, 5, 10, 10, 10, 30, 30};
// One machine for each season, read at season - 1.
constexpr std::array<int, 3> kUnlockThemes{40026, 40072, 40076};

// The story's stops: the aunt travels to where the uncle hid his stamps.
constexpr std::array<std::string_view, 50> kStops{
    "Lisbon",    "Marrakesh",  "Cairo",  "Istanbul",    "Venice",    "Vienna", "Prague",  "Oslo",      "Reykjavik",
    "Dublin",    "Edinburgh",  "Bruges", "Seville",     "Naples",    "Athens", "Petra",   "Zanzibar",  "Nairobi",
    "Cape Town", "Madagascar", "Goa",    "Kathmandu",   "Lhasa",     "Hanoi",  "Bangkok", "Bali",      "Manila",
    "Kyoto",     "Hokkaido",   "Seoul",  "Ulaanbaatar", "Samarkand", "Baku",   "Tbilisi", "Odessa",    "Krakow",
    "Tallinn",   "Helsinki",   "Quebec", "Havana",      "Cartagena", "Cusco",  "La Paz",  "Patagonia", "Valparaiso",
    "Rio",       "Lima",       "Oaxaca", "Santa Fe",    "home"};

// Needs n from 1 to the number of stops, as the index is not checked.
std::string storyLetter(int n) {
    const std::string_view stop = kStops[static_cast<std::size_t>(n - 1)];
    // The last stop is a marker rather than a place to greet from, so it gets the closing letter.
    if (stop == "home")
        return "Dearest collector, I am home at last, and so is the last of your uncle's hidden stamps. "
               "This parcel closes his album and our journey. Thank you for waiting.";
    return fmt::format("Dearest collector, greetings from {}! Your late uncle hid a part of his album here, "
                       "just as his map promised. I found it, and this parcel is yours. More soon!",
                       stop);
}

// Takes the same numbers as storyLetter except the last: this text has no case for the closing
// stop, so build leaves it out.
std::string randomLetter(int n) {
    const std::string_view stop = kStops[static_cast<std::size_t>(n - 1)];
    return fmt::format("Hello again, dear collector! I went back to {} for one more look, and a kind stranger "
                       "had kept a few stamps for us. I send them along with a hug. Write soon!",
                       stop);
}

// All three numbers count from 1 and must lie within the album, because they index the arrays
// unchecked. Season 1, chapter 1, slot 1 gives id 1, "Harbor Lantern", one star, normal.
StampRecord makeStamp(int season, int chapter, int location) {
    // The places run on through the seasons: season 2, chapter 1 reads index 12 * 1 + 1 - 1 = 12,
    // "Rainbow", while the things repeat with the same chapter of each season.
    const std::string_view place = kPlaces[static_cast<std::size_t>(12 * (season - 1) + chapter - 1)];
    const std::string_view thing =
        kThings[static_cast<std::size_t>(chapter - 1)][static_cast<std::size_t>(location - 1)];
    const bool gold = location >= kFirstGoldSlot;
    const int stars = kStars[static_cast<std::size_t>(location - 1)];
    return {.stamp_id = stampIdAt(season, chapter, location),
            .name = fmt::format("{} {}", place, thing),
            .intro = fmt::format("{} {} of the {} set. Your uncle kept it {}, and it is rated {} star{}.",
                                 gold ? "A rare gold stamp: the" : "The", thing, place,
                                 gold ? "in his safe" : "between the pages of his diary", stars, stars > 1 ? "s" : ""),
            .star = stars,
            .quality = gold ? "2" : "1"};
}

// The position in a list is the chapter or slot number that later lookups use, so both loops must
// push in ascending order and skip nothing.
AlbumRecord makeAlbum(int season) {
    AlbumRecord album{.unlockTheme = kUnlockThemes[static_cast<std::size_t>(season - 1)]};
    for (int chapter = 1; chapter <= kStampChapters; ++chapter) {
        ChapterRecord record{.prize = kChapterFactors[static_cast<std::size_t>(chapter - 1)]};
        for (int location = 1; location <= kStampsPerChapter; ++location)
            record.stamps.push(makeStamp(season, chapter, location));
        album.chapters.push(std::move(record));
    }
    return album;
}

StampConfig build() {
    StampConfig config;
    for (int season = 1; season <= kStampSeasons; ++season)
        config.stampAlbum.push(makeAlbum(season));
    config.getWayText = {"Random Spin",    "Purchase",    "Level Up", "Quest Dava",
                         "Finished Guide", "Wild Stamps", "",         "My Missions"};
    config.postcardFrom = "Your Aunt Tobbin";
    config.postcardTo = "My favorite stamp collector";
    for (int n = 1; n <= static_cast<int>(kStops.size()); ++n)
        config.postcardTextOnce.push(storyLetter(n));
    // Stops one short of the list, which gives 49 letters to the 50 of the story.
    for (int n = 1; n < static_cast<int>(kStops.size()); ++n)
        config.postcardTextRandom.push(randomLetter(n));
    config.stampResPath = {"stampSeason1", "stampSeason2", "stampSeason3"};

    // Each season starts at the very second the one before it ends. With the start excluded and
    // the end included, that second belongs to the earlier season alone.
    config.seasonDuration = {{0, 1530619200}, {1530619200, 1539338401}, {1539338401, 1546945200}};
    // Rows are prize groups and columns are chapters, so each row needs 12 factors.
    const List<List<double>> second{{1, 1, 3, 3, 3, 5, 5, 10, 10, 10, 30, 30},
                                    {5, 5, 10, 10, 10, 20, 20, 40, 40, 40, 100, 100},
                                    {2, 2, 5, 5, 5, 10, 10, 20, 20, 30, 50, 50}};
    const List<List<double>> third{{1, 1, 3, 3, 3, 5, 5, 10, 10, 10, 30, 30},
                                   {5, 5, 10, 10, 10, 20, 20, 40, 40, 40, 100, 100},
                                   {10, 10, 20, 20, 20, 40, 40, 100, 100, 150, 200, 200}};
    // Groups 4 to 6 of season 2 repeat groups 1 to 3.
    config.seasonPrize = {{}, {second[1], second[2], second[3], second[1], second[2], second[3]}, third};
    // As in seasonPrize, the empty first entry keeps the season number usable as the index.
    config.seasonAllPrize = {{}, {1810, 1510, 3360, 1810, 1510, 3360}, {1920, 1631, 2852}};

    config.starExgValue = {130, 255, 750, 2000, 3000};
    config.starExgTotalPrg = 8000;
    config.starExgGoldTimes = {5, 10, 15};
    config.secondSeasonExgGoldTimes = {{5, 10, 15}, {5, 10, 15}, {3, 5, 10}};
    // The lower bounds must rise from row to row, because exchangeColour takes the next row's
    // bound as the end of the current one.
    config.starExgColor = {{50, 1},  {100, 1}, {150, 2}, {200, 2}, {250, 3}, {300, 3},
                           {350, 3}, {500, 4}, {600, 4}, {900, 4}, {5000, 5}};
    config.starExgFakeReel = {50,  150, 50,  600, 150, 600, 350, 200, 300, 200, 100, 600, 5000, 50,  300, 200,
                              50,  200, 350, 500, 200, 500, 350, 150, 300, 200, 250, 900, 5000, 900, 250, 150,
                              250, 200, 50,  500, 200, 100, 350, 150, 100, 200, 300, 600, 5000, 100, 300, 200,
                              250, 150, 300, 900, 200, 600, 250, 200, 50,  200, 50,  900, 5000, 600, 350, 150,
                              50,  150, 50,  500, 150, 50,  300, 150, 300, 200, 250, 600, 5000, 600, 250, 150};
    const List<int> costs{18, 32, 95, 320, 799, 1999};
    config.wildStampCost = {costs, costs, costs};
    return config;
}

// The % operator keeps the sign of the value, so -1 % 12 is -1; adding the divisor turns it into
// 11. The divisor must be positive.
int positiveModulo(int value, int divisor) {
    const int rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

}

// Normal stamps take 1 to 5 and gold ones, which have 3 to 5 stars in this album, take 6 to 8, so
// the two never share a type. A gold stamp of 4 stars is type 7.
int StampRecord::type() const {
    if (quality == "1") return star;
    if (quality == "2") return star + 3;
    return 1;
}

// Gives null for a place outside the album. The pointer into the shared config stays valid while
// the program runs, as that config is const and static.
const ChapterRecord* StampConfig::chapter(int season, int chapter) const {
    if (!stampAlbum.has(season) || !stampAlbum[season].chapters.has(chapter)) return nullptr;
    return &stampAlbum[season].chapters[chapter];
}

const StampRecord* StampConfig::stamp(int season, int chapterNumber, int location) const {
    const ChapterRecord* record = chapter(season, chapterNumber);
    return record && record->stamps.has(location) ? &record->stamps[location] : nullptr;
}

// A local static is built once, on first use, even when several threads ask at the same time.
// build must not call this function, directly or through a helper, since it would enter its own
// initialisation again.
const StampConfig& stampConfig() {
    static const StampConfig config = build();
    return config;
}

int stampIdOf(const Value& id) {
    return id.asInt();
}

bool isStampId(int stampId) {
    return stampId >= 1 && stampId <= kStampSeasons * kStampsPerSeason;
}

// The last item of a group leaves the remainder 0 and has to be turned back into 12. Id 288 has
// the remainders 0 and 0, so it is season 2, chapter 12, slot 12; id 289 is season 3, chapter 1,
// slot 1. The id is not checked here: 433 gives album 4, which the config lookups then refuse.
StampLocation getStampLocation(int stampId) {
    const int inSeason = positiveModulo(stampId, kStampsPerSeason);
    const int location = positiveModulo(stampId, kStampsPerChapter);
    return {.album = static_cast<int>(std::ceil(stampId / static_cast<double>(kStampsPerSeason))),
            .page = inSeason == 0 ? kStampChapters
                                  : static_cast<int>(std::ceil(inSeason / static_cast<double>(kStampsPerChapter))),
            .location = location == 0 ? kStampsPerChapter : location};
}

// The inverse of getStampLocation for places within the album: season 3, chapter 12, slot 12 gives
// 288 + 132 + 12 = 432.
int stampIdAt(int season, int chapter, int location) {
    return kStampsPerSeason * (season - 1) + kStampsPerChapter * (chapter - 1) + location;
}

// Chapter 24 leaves the remainder 0 and is chapter 12 of season 2; chapter 25 is chapter 1 of
// season 3. The location keeps its default of 1.
StampLocation chapterLocation(int globalChapter) {
    const int chapter = positiveModulo(globalChapter, kStampChapters);
    return {.album = static_cast<int>(std::ceil(globalChapter / static_cast<double>(kStampChapters))),
            .page = chapter == 0 ? kStampChapters : chapter};
}

int seasonOfStamp(int stampId) {
    return getStampLocation(stampId).album;
}

// Season 2 gives 288 - 144 + 1 = 145, one past the last id of season 1.
int firstStampOfSeason(int season) {
    return kStampsPerSeason * season - kStampsPerSeason + 1;
}

int lastStampOfSeason(int season) {
    return kStampsPerSeason * season;
}

int exchangeColour(int prize) {
    const auto& rows = stampConfig().starExgColor;
    // A row reaches up to the bound of the next one, so 170 lies between 150 and 200 and has class
    // 2. The size test keeps the last row, which has no successor, out of the comparison; a prize
    // of 5000 or more takes its class from the line after the loop.
    for (int row : rows.indices())
        if (row < rows.size() && rows[row].first <= prize && prize < rows[row + 1].first) return rows[row].second;
    return rows.back().second;
}

}
