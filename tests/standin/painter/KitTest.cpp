/*
 * Paints small recipes and checks the layouts, timelines, clips, frames, fonts and sounds that
 * come out. paint() returns the files by path; a JSON file is parsed, its nodes are found with
 * child() and its tracks are read with valueAt(). Lists of Value count from one, so position[1] is
 * x and position[2] is y, which grows upwards.
 */
#include "Recipes.h"

#include <array>
#include <fmt/core.h>
#include <set>

namespace standin {
namespace {

using namespace testing;
using platform::Value;
using Kit = Recipes;

// Looks at direct children only and returns an absent Value when no name matches.
Value child(const Value& node, std::string_view name) {
    for (const Value each : node["children"])
        if (each["name"].asText() == name) return each;
    return {};
}

/// A track's value at a frame, for one number or the first of a pair.
double valueAt(const Value& keys, double frame) {
    auto number = [](const Value& key) { return key[2].isList() ? key[2][1].asDouble() : key[2].asDouble(); };
    // A key is [frame, value]. The first stretch that ends at or after the frame is read in a
    // straight line: between [0,0] and [20,255], frame 10 gives 127.5. Past the last key its value
    // holds. The track needs at least one key, and the frame must not lie before the first.
    for (int i = 2; i <= keys.size(); ++i) {
        const double from = keys[i - 1][1].asDouble(), to = keys[i][1].asDouble();
        if (frame <= to) return std::lerp(number(keys[i - 1]), number(keys[i]), (frame - from) / (to - from));
    }
    return number(keys[keys.size()]);
}

TEST_F(Kit, OnlyNamesMakePathsAndEveryPictureIsInThePack) {
    const auto files = paint(R"(
  sub/a.csb:
    - dialog#root "TITLE":
      - inset: [amount#coins "5"]
      - row: [button#no "NO", button#yes "YES"]
      - close#x
)");
    const Value root = child(json(files.at("sub/a.csb")), "root");
    EXPECT_EQ(root["position"], Value::list({400, 225}));
    // The button is a direct child of root although it was written inside a row, since a node
    // without a name adds no step to the path.
    EXPECT_EQ(child(root, "yes")["kind"], "button");
    EXPECT_LT(child(root, "no")["position"][1].asDouble(), child(root, "yes")["position"][1].asDouble() - 140);
    EXPECT_GT(child(root, "coins")["position"][2].asDouble(), child(root, "yes")["position"][2].asDouble());
    // Pictures are named from the layout's own folder, as in "./x.png". Dropping the dot and
    // putting "sub" in front gives the path in the pack.
    for (const Value file : Value::list({root["picture"], child(root, "x")["normal"], child(root, "coins")["font"]}))
        EXPECT_TRUE(files.contains("sub" + file.asText().substr(1))) << file.asText();
}

TEST_F(Kit, PlacesAreThoseThatCodeWouldSet) {
    // The box is 200x100, so a star without a place stands at 100,50. At the top right a star of
    // 20 keeps its half inside, at 190,90, and the nudge of -5 makes it 185. The row is 20+10+40 =
    // 70 wide and starts at 65, which puts the middle of its second star at 65+20+10+20 = 115. In
    // the grid the third star is alone in the lower row and is centred there.
    const std::pair<std::string, const char*> cases[] = {
        {"star#a 20", "[100,50]"},
        {"star#a 20 @10,30", "[10,30]"},
        {"star#a 20 @10,30 anchor=0,1", "[10,30]"},
        {"star#a 20 @25%,100%", "[50,100]"},
        {"star#a 20 @topright ~-5,0", "[185,90]"},
        {"text#a \"Hi\" left @10,30", "[10,30]"},
        {"node @50,50: [star#a @5,5]", "[55,55]"},
        {"row gap=10: [star 20, star#a 40]", "[115,50]"},
        {"grid cols=2 gap=0: [star 20, star 20, star#a 20]", "[100,40]"},
    };
    for (const auto& [line, position] : cases) {
        const Value layout = json(paint("  a.csb:\n    - box#b 200x100:\n      - " + line).at("a.csb"));
        EXPECT_EQ(child(child(layout, "b"), "a")["position"].toJson(), position) << line;
    }
}

TEST_F(Kit, ARowThatOverflowsShrinksToFit) {
    const Value row = child(json(paint("  a.csb:\n    - row#r 100x50: [\"star#s{1..4} 50\"]").at("a.csb")), "r");
    const Value last = child(row, "s4");
    // Four stars of 50 need at least 200 where 100 is given. The last star's middle plus half its
    // shrunken width has to meet the row's right edge.
    EXPECT_NEAR(last["position"][1].asDouble() + 25 * last["scale"][1].asDouble(), 100, 0.1);
}

TEST_F(Kit, AScaledFileAppearsAsWritten) {
    // Whoever shows the file scales it by 0.625, so each written measure is divided by that: 40
    // becomes 64, 100x50 becomes 160x80 and font size 20 becomes 32.
    const auto files = paint("  a.csb scale=0.625 centered: [rect#r 100x50 @40,0, text#t \"Hi\" 20]");
    const Value layout = json(files.at("a.csb"));
    EXPECT_EQ(child(layout, "r")["position"], Value::list({64, 0}));
    EXPECT_THAT(sizeOf(files.at(child(layout, "r")["picture"].asText().substr(2))), Pair(160, 80));
    EXPECT_EQ(child(layout, "t")["fontSize"], 32);
}

TEST_F(Kit, ATimelineMovesOnlyWhatIsAskedAndCanReopen) {
    const Value timeline = json(paint(R"(
  a.csb:
    - panel#root pop=0-20,100-120 pulse=20-80 close=80-95: [star#still, star#late show=10-30]
    - event "opened" at=20
)")
                                    .at("a.csb"))["timeline"];
    const Value root = timeline["tracks"]["root"];
    // The panel opens by 20, has closed at 95, stays unseen until 100 and is open again at 120.
    for (const auto& [frame, opacity] : {std::pair{0, 0}, {20, 255}, {80, 255}, {95, 0}, {100, 0}, {120, 255}})
        EXPECT_EQ(valueAt(root["opacity"], frame), opacity) << frame;
    // The scale has to be back at 1 wherever one effect hands over to the next, or the panel would
    // jump. Frame 500 reads the value held after the last key.
    for (const int frame : {20, 80, 120, 500})
        EXPECT_NEAR(valueAt(root["scale"], frame), 1, 0.004) << frame;
    EXPECT_GT(valueAt(root["scale"], 50), 1.05);
    EXPECT_FALSE(root.has("position") || timeline["tracks"].has("root/still"));
    // Each change has a key on both sides, 9 and 10, then 30 and 31, so the star switches at once.
    // The last key is one frame past the end of the reopening at 120.
    EXPECT_EQ(timeline["tracks"]["root/late"]["visible"].toJson(),
              "[[0,false],[9,false],[10,true],[30,true],[31,false],[121,false]]");
    EXPECT_EQ(timeline["events"].toJson(), R"([[20,"opened"]])");
}

// A move keeps the node whole and stays where it went; before it the node stands where it was written.
TEST_F(Kit, AMoveGoesItsDistanceAndStays) {
    const Value timeline =
        json(paint("  a.csb: [panel#root @300,200 pop=0-20 move=40-60 by=-100,0]\n").at("a.csb"))["timeline"];
    const Value root = timeline["tracks"]["root"];
    // The position is read once the pop is over and serves as the base for the shifts. valueAt()
    // takes the x of each pair.
    const double written = valueAt(root["position"], 20);
    for (const auto& [frame, shift] : {std::pair{40, 0}, {60, -100}, {200, -100}})
        EXPECT_NEAR(valueAt(root["position"], frame) - written, shift, 0.5) << frame;
    EXPECT_EQ(valueAt(root["opacity"], 50), 255);
}

TEST_F(Kit, AClipHasItsNamedAnimationsAndLengths) {
    const auto files = paint("  a.json appear=0.5 idle=2: star#s pop=appear spin=idle\n  b.json 3: lights");
    const Value animations = json(files.at("a.json"))["animations"];
    // Clips run at 60 frames a second: 0.5 seconds are 30 frames and 3 seconds are 180. The idle
    // lasts 120, so its full turn is at 180 degrees by frame 60.
    EXPECT_EQ(animations["appear"]["frames"], 30);
    EXPECT_FALSE(animations["appear"]["tracks"]["s"].has("rotation"));
    EXPECT_EQ(valueAt(animations["idle"]["tracks"]["s"]["rotation"], 60), 180);
    EXPECT_EQ(json(files.at("b.json"))["animations"]["animation"]["frames"], 180);
    EXPECT_THAT(names(files), IsSupersetOf({"a.atlas", "a.png"}));
}

TEST_F(Kit, FramesMoveAndRepeatTheirCycle) {
    std::set<std::string> pictures;
    const auto files = paint("  {1..36}.png: star pulse");
    for (const auto& [name, bytes] : files)
        pictures.insert(bytes);
    EXPECT_THAT(files, SizeIs(36));
    EXPECT_THAT(pictures, SizeIs(7));
}

TEST_F(Kit, FontsSheetsAndSoundsComeWithWhatTheyNeed) {
    const auto files = paint(R"(
  gold.fnt: font 20
  gold.png: marker
  art.plist sheet:
    c_{1..3}.png: coin 20 flip
  long.mp3: bell 2
)");
    EXPECT_THAT(files.at("gold.fnt"),
                AllOf(HasSubstr("file=\"gold.png\""), HasSubstr("char id=36 "), HasSubstr("char id=57 ")));
    // gold.png is also written as a marker, yet the picture has to be wide enough to be the font's
    // sheet of glyphs.
    EXPECT_GT(sizeOf(files.at("gold.png")).first, 50);
    EXPECT_THAT(files.at("art.plist"), AllOf(HasSubstr("art.png"), HasSubstr("<key>c_3.png</key>")));
    constexpr double kBytesPerSecond = 7000;
    // Two seconds make about 14,000 bytes, and the tolerance allows 1,050 either way.
    EXPECT_NEAR(double(files.at("long.mp3").size()) / kBytesPerSecond, 2, 0.15);
}

/// A glyph's line of a bitmap font: its width, height and advance.
std::array<int, 3> glyphOf(const std::string& font, char character) {
    // The blank after the number keeps id 7 from matching id 74, and the blank before a key keeps
    // it from matching the end of a longer one. The character has to be in the font.
    const std::size_t line = font.find(fmt::format("char id={} ", int(character)));
    const auto number = [&](std::string_view key) {
        return std::stoi(font.substr(font.find(fmt::format(" {}=", key), line) + key.size() + 2));
    };
    return {number("width"), number("height"), number("xadvance")};
}

TEST_F(Kit, AFontWithSignsDrawsCoinsStarsAndCloversForTheirLetters) {
    const auto files = paint(R"(
  letters.fnt: font 20
  signs.fnt: font 20 signs
  figures.csb: [amount#a "J0" 20 signs, amount#b "J0" 20]
)");
    const std::string& letters = files.at("letters.fnt");
    const std::string& signs = files.at("signs.fnt");
    const int coinAdvance = glyphOf(signs, 'J')[2];
    for (const char sign : {'J', 'X', 'L'}) {
        EXPECT_NE(glyphOf(signs, sign), glyphOf(letters, sign)) << sign;
        EXPECT_EQ(glyphOf(signs, sign)[2], coinAdvance) << sign << ": the pictures take one width";
    }
    for (const char other : {'0', 'A', '$'})
        EXPECT_EQ(glyphOf(signs, other), glyphOf(letters, other)) << other;

    // Both amounts share text and size, so a font kept under those two alone would be used for
    // both, and one of them would show the wrong glyphs.
    std::set<std::string> fonts;
    for (const auto& [name, bytes] : files)
        if (name.ends_with(".fnt") && name.starts_with("parts/")) fonts.insert(name);
    EXPECT_THAT(fonts, SizeIs(2)) << "an amount with signs has a font of its own";
}

}
}
