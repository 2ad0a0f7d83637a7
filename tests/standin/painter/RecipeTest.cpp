/*
 * Writes recipes to a temporary folder and checks what Content makes of them: file names and
 * contents, faults, versions, advice and what the cache keeps. Tests set up files with write(), or
 * a single pack body with paint(), and read the result through pack() or a Content built from
 * options(). A changed recipe is read by a new Content, which stands for a new start of the
 * program. A pack without a url is served under res/, and a machine under theme_resource/.
 */
#include "Recipes.h"
#include "painter/Memo.h"
#include "shell/TempFolder.h"
#include "shell/detail/Disk.h"

#include <filesystem>
#include <set>
#include <thread>

namespace standin {
namespace {

using namespace testing;

TEST_F(Recipes, PatternsNameFilesAndFillTheirLines) {
    const auto files = paint(R"(
  {01..02}.txt: n{}
  spin{,_press}.txt: "{up|down}: #1, [sure]"
  deep/:
    {a,b}/{1..2}.png: rect {4x4|6x6} #ff000080
  version: 2018-11-05
)");
    EXPECT_THAT(names(files), ElementsAre("01.txt", "02.txt", "deep/a/1.png", "deep/a/2.png", "deep/b/1.png",
                                          "deep/b/2.png", "spin.txt", "spin_press.txt", "version"));
    EXPECT_EQ(files.at("02.txt"), "n02");
    EXPECT_EQ(files.at("spin_press.txt"), "down: #1, [sure]");
    EXPECT_EQ(files.at("version"), "2018-11-05");
    EXPECT_THAT(sizeOf(files.at("deep/b/2.png")), Pair(6, 6));
}

TEST_F(Recipes, AQuotedStretchLetsAFileNameHoldBlanks) {
    // The range after the quoted stretch is still expanded, so quoting covers just the part that
    // holds the blank.
    const auto files = paint(R"(
  deep/:
    a/"free spin.png": rect 4x4
    b/"you win"{1..2}.png scale=0.5: rect 6x6
)");
    EXPECT_THAT(names(files), ElementsAre("deep/a/free spin.png", "deep/b/you win1.png", "deep/b/you win2.png"));
    EXPECT_THAT(sizeOf(files.at("deep/a/free spin.png")), Pair(4, 4));
}

TEST_F(Recipes, AFaultNamesItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"  a.png: buton", "one.yaml:3: there is no 'buton'"},
        {"  a.txt: x\n  a.png: button OK", "one.yaml:4: 'button' does not know 'OK'"},
        {"  a.csb:\n    - panel:\n      - text \"x\" @middle", "one.yaml:5: '@middle' is no place"},
        {"  a.csb:\n    - panel\n      - text \"x\"", "one.yaml:4: a line that has lines under it"},
        {"  a.csb: panel pop=20", "one.yaml:3: pop needs a range"},
        {"  a.json idle=1: star pulse=idel", "one.yaml:3: the clip has no animation 'idel'"},
        {"  a.mp3: honk", "one.yaml:3: 'sound' does not know 'honk'"},
        {"  a.png: rect 9000x9000", "one.yaml:3: the picture is too large"},
        {"  ../a.png: marker", "one.yaml:3: '../a.png' is not a file name"},
        {"  a.png: use nothing", "one.yaml:3: there is no template 'nothing'"},
        {"  a.png: marker\n b.png: marker", "one.yaml:4: "},
    };
    // The call is wrapped in a lambda because ThrowsMessage has to run it itself to catch the
    // error.
    for (const auto& each : cases)
        EXPECT_THAT([&] { paint(each.first); }, ThrowsMessage<RecipeError>(HasSubstr(each.second))) << each.first;
}

TEST_F(Recipes, SeveralRecipesMakeOnePackAndABrokenOneSpoilsOnlyItsOwn) {
    write("a.yaml", "pack: shop\nurl: sale/shop\nfiles: {a.txt: first}\n---\npack: broken\nfiles: [");
    write("b.yaml", "pack: shop\nurl: sale/shop\nfiles: {a.txt: second, b.txt: b}");
    // Both recipes describe a.txt, and the one in a.yaml wins. b.txt is added from the other.
    EXPECT_THAT(pack("sale/shop"), ElementsAre(Pair("a.txt", "first"), Pair("b.txt", "b")));
    // Requests for a variant of the address, with the _sp ending, the marbek folder or both, are
    // answered with the plain pack.
    for (const char* variant : {"sale/shop_sp", "sale/marbek/shop", "sale/marbek/shop_sp"})
        EXPECT_EQ(pack(variant), pack("sale/shop")) << variant;
    EXPECT_EQ(Content(options()).packFolder("sale/shop"), "shop/");
    // The broken recipe shares its file with a good one; the separator between them keeps the
    // damage to the pack that it names.
    EXPECT_THROW(pack("res/broken"), RecipeError);
}

TEST_F(Recipes, SetsReplaceAndRemoveFilesAndPacks) {
    write("a.yaml", R"(pack: header
when: old
files: {look: old, marker.png: none}
---
pack: header
files: {look: new, marker.png: marker}
---
pack: extra
unless: old
files: {a: b}
)");
    // With the set "old" switched on, its recipe beats the later one although it comes first in
    // the file, and "none" takes the marker out of the pack. Without the set it has no effect.
    EXPECT_THAT(pack("res/header"), ElementsAre(Pair("look", "new"), Key("marker.png")));
    EXPECT_THAT(pack("res/header", {"old"}), ElementsAre(Pair("look", "old")));
    EXPECT_TRUE(Content(options()).packZip("res/extra"));
    EXPECT_FALSE(Content(options({"old"})).packZip("res/extra"));
    // A set that no recipe mentions is refused at once, so a misspelt name cannot quietly select
    // nothing.
    EXPECT_THROW(Content(options({"odl"})), RecipeError);
}

TEST_F(Recipes, TemplatesTakeArgumentsAndServeEveryRecipe) {
    // word has a default that a caller may override, $1 is what follows the colon, and $name works
    // in the file's name as well as in its text.
    write("shared.yaml", "templates:\n  pair word=usual:\n    $name.txt: $word for $1\n");
    EXPECT_THAT(paint("  use pair name=a:\n  use pair name=b word=\"two words\":"),
                ElementsAre(Pair("a.txt", "usual for $1"), Pair("b.txt", "two words for $1")));

    // A recipe's own template comes first, so rival paints with its own "pair". The pack one
    // defines none, finds two of that name and has to fail.
    write("rival.yaml", "pack: rival\nfiles: {a.txt: use pair}\ntemplates:\n  pair: own\n---\ntemplates:\n  broken: [");
    EXPECT_THAT(pack("res/rival"), ElementsAre(Pair("a.txt", "own")));
    EXPECT_THAT([&] { pack("res/one"); }, ThrowsMessage<RecipeError>(HasSubstr("both")));
}

TEST_F(Recipes, OneRecipeServesSeveralPacksAndVariablesHoldChoices) {
    // $tiers is replaced before the choice is made, so the line becomes {x|y} and file 1 gets x,
    // file 2 gets y.
    write("a.yaml", "pack: [one, two]\nvars: {tiers: x|y}\nfiles:\n  {1..2}.txt: [{$tiers}]");
    EXPECT_THAT(pack("res/two"), ElementsAre(Pair("1.txt", "x"), Pair("2.txt", "y")));
    EXPECT_EQ(Content(options()).packFolder("res/two"), "two/");
}

TEST_F(Recipes, AMachineInheritsFilesAndRules) {
    write("default.yaml", R"(machine: default
play: {lines: 50, symbols: 3}
files:
  i_{$keys}.png scale=$scale: $i_{}
  wild/{1..4}.png: marker
  sep.png: marker
logos: {0.png: tile}
)");
    write("twins.yaml", R"(machine: 7
title: Seven
cell: 100x80
faces: 🍒 j=orb
play: {lines: 20, fill: [1, "1", 2.5]}
files:
  wild/{1..2}.png: marker
  sep.png: none
---
machine: 8
like: 7
scale: 0.5
)");
    const Content content(options());
    EXPECT_THAT(content.machineIds(), ElementsAre(7, 8));
    // The rules are merged key by key: lines comes from machine 7, symbols from the default. In
    // fill the number 1 and the text "1" have to stay different.
    EXPECT_EQ(content.machine(8)["play"], json(R"({"lines": 20, "symbols": 3, "fill": [1, "1", 2.5]})"));
    EXPECT_TRUE(content.machine(9).isAbsent());

    const auto files = pack("theme_resource/theme8");
    // Machine 8 has no files of its own. Machine 7's shorter wild range replaces the default's
    // whole range instead of adding to it, and its "none" removes sep.png.
    EXPECT_THAT(names(files), ElementsAre("i_0.png", "i_1.png", "i_2.png", "i_b.png", "i_j.png", "i_s.png", "i_w.png",
                                          "wild/1.png", "wild/2.png"));
    // A cell of 100x80 shown at scale 0.5 needs a picture of 200x160.
    EXPECT_THAT(sizeOf(files.at("i_w.png")), Pair(200, 160));
    EXPECT_THAT(sizeOf(content.file("theme_logo/theme8/0.png").value()), Pair(129, 145));
}

TEST_F(Recipes, AMachineFramesOnlyTheRowsInView) {
    write("default.yaml", "machine: default\nfiles:\n  frame.png: bezel\n  slim.png: bezel slim\n");
    write("tall.yaml", "machine: 7\ngrid: 5x6\ncell: 100x80\n---\nmachine: 8\nlike: 7\nwindow: 4\n");
    // The rim is counted on both sides, 34 in all. Six rows of 80 give a height of 480 + 34 = 514,
    // and a window of four gives 320 + 34 = 354; the width stays 534.
    constexpr double kRim = 2 * (15 + 2);
    EXPECT_THAT(sizeOf(pack("theme_resource/theme7").at("frame.png")), Pair(500 + kRim, 6 * 80 + kRim));
    EXPECT_THAT(sizeOf(pack("theme_resource/theme8").at("frame.png")), Pair(500 + kRim, 4 * 80 + kRim));
    // A slim frame keeps within 8 of the reels, where a machine's side widgets stand beside its last reel.
    EXPECT_THAT(sizeOf(pack("theme_resource/theme8").at("slim.png")), Pair(500 + 2 * 8, 4 * 80 + 2 * 8));

    // A window of 7 is more than the 6 rows of the grid, and the message has to name the setting.
    write("tall.yaml", "machine: 7\ngrid: 5x6\nwindow: 7\n");
    EXPECT_THAT([&] { pack("theme_resource/theme7"); }, ThrowsMessage<RecipeError>(HasSubstr("'window'")));
}

TEST_F(Recipes, TheSameRecipeGivesTheSameBytesWhateverTheCacheHolds) {
    write("a.yaml", R"(pack: a
files:
  a.csb: [dialog "HI" pop, amount "1", particles fire]
  b/{1..4}.png: [sparkle, icon 🎁 pulse]
  c.mp3: coins 0.3
)");
    const auto first = Content(options()).packZip("res/a");
    std::vector<std::optional<std::string>> others(3);
    {
        // The racers share a cache apart from the first run's, so they paint afresh and compete
        // for the same files. Each writes to its own element of a vector that no longer grows, and
        // leaving the block joins the threads before the results are read.
        std::vector<std::jthread> racers;
        for (auto& zip : others)
            racers.emplace_back([&] { zip = Content(options({}, "other")).packZip("res/a"); });
    }
    for (const auto& zip : others)
        EXPECT_TRUE(zip == first);

    // Cutting every kept file in half imitates a damaged cache. The halves must be noticed and
    // painted again, not served.
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder.path() + "cache"))
        if (file.is_regular_file()) std::filesystem::resize_file(file, file.file_size() / 2);
    EXPECT_TRUE(Content(options()).packZip("res/a") == first);
}

TEST_F(Recipes, WhatAStartFindsKeptFollowsTheRecipes) {
    const char* versions[] = {"machine: 7\nplay: {lines: 20}\n---\npack: a\nfiles: {a.txt: first}\n",
                              "machine: 7\nplay: {lines: 30}\n---\npack: a\nfiles: {a.txt: second, b.txt: b}\n"};
    for (int round = 0; round < 2; ++round) {
        write("a.yaml", versions[round]);
        // The second start of a round finds what the first one kept and has to answer alike. The
        // second round changes the same file, so anything still kept from the first would show as
        // 20 lines or as "first".
        for (int start = 0; start < 2; ++start) {
            const Content content(options());
            EXPECT_EQ(content.machine(7)["play"]["lines"], round == 0 ? 20 : 30);
            EXPECT_EQ(content.file("a/a.txt"), round == 0 ? "first" : "second");
            EXPECT_EQ(content.file("a/b.txt").has_value(), round == 1);
            EXPECT_THAT(pack("res/a"), SizeIs(round + 1));
        }
    }
}

TEST_F(Recipes, OnlyAServedPackKeepsItsZip) {
    namespace fs = std::filesystem;
    auto zips = [&] {
        std::vector<fs::path> found;
        for (const auto& file : fs::recursive_directory_iterator(folder.path() + "cache"))
            if (file.path().extension() == ".zip") found.push_back(file.path());
        return found;
    };
    write("a.yaml", "pack: a\nfiles: {a.txt: first}\n---\npack: b\nfiles: {b.txt: second}\n");
    const Content content(options());
    // Asking for a version must not leave a zip behind, whereas serving a pack keeps exactly the
    // bytes that were handed out.
    ASSERT_TRUE(content.packVersion("res/a"));
    EXPECT_THAT(zips(), IsEmpty());
    const auto served = content.packZip("res/b");
    ASSERT_THAT(zips(), SizeIs(1));
    EXPECT_TRUE(platform::disk::read(zips()[0]) == served);
}

TEST(Memo, AnswersAlikeWhetherItKeptTheAnswerItselfOrAnotherKeptItOnDisk) {
    const platform::TempFolder folder;
    const paint::Memo memo(folder.path(), "recipes");
    EXPECT_EQ(memo.recall("pack res/a"), std::nullopt);
    memo.keep("pack res/a", "1234");
    memo.keep("file a.png", "");
    const paint::Memo other(folder.path(), "recipes");
    // The first memo kept the answers itself; the second was made afterwards and can know them
    // only from the folder.
    for (const paint::Memo* each : {&memo, &other}) {
        EXPECT_EQ(each->recall("pack res/a"), "1234");
        // An empty answer is still an answer and must not be taken for a missing one, which is
        // nullopt.
        EXPECT_EQ(each->recall("file a.png"), "");
    }
    // Answers belong to the recipes they were worked out from: under another key in the same
    // folder nothing is found.
    EXPECT_EQ(paint::Memo(folder.path(), "other recipes").recall("pack res/a"), std::nullopt);
}

TEST_F(Recipes, WhatAStartAsksForIsWorkedOutAheadAndAFaultyPackIsLeftOut) {
    namespace fs = std::filesystem;
    // The painted files and the packs' versions are kept directly in the cache's folder; zips and memos lie in folders
    // of their own.
    auto kept = [&](bool versions) {
        // Gathers either the versions, which end in .md5, or everything else, depending on the
        // flag.
        std::set<std::string> found;
        for (const auto& painter : fs::directory_iterator(folder.path() + "cache"))
            for (const auto& file : fs::directory_iterator(painter))
                if (file.is_regular_file() && (file.path().extension() == ".md5") == versions)
                    found.insert(file.path().string());
        return found;
    };
    // Pack b names a picture that does not exist and c.yaml cannot be parsed. Neither may keep the
    // rest from being painted.
    write("a.yaml", "pack: a\nfiles: {a.png: panel 20x20, b.txt: b}\n---\npack: b\nfiles: {bad.png: buton}\n");
    write("c.yaml", "pack: c\nfiles: [");
    // A machine's tile in the lobby is served by itself, from no pack.
    write("m.yaml", "machine: 8\nfiles: {sep.png: marker}\nlogos: {0.png: marker}\n");
    const Content content(options());
    content.paintAll(3);
    const auto painted = kept(false), versions = kept(true);
    // a.png, b.txt, the machine's own file and its tile; the version of res/a, and none of the machine's pack.
    EXPECT_THAT(painted, SizeIs(4));
    EXPECT_THAT(versions, SizeIs(1));
    EXPECT_TRUE(content.packZip("res/a"));
    EXPECT_TRUE(content.packVersion("res/a"));
    EXPECT_TRUE(content.file("theme_logo/theme8/0.png"));
    // Serving the pack, its version and the tile adds no file to either set, so all three were
    // ready beforehand.
    EXPECT_EQ(kept(false), painted);
    EXPECT_EQ(kept(true), versions);
}

TEST_F(Recipes, AChangedRecipeIsPaintedAgainUnderANewVersion) {
    std::set<std::string> versions;
    // The second recipe differs from the first in a size, the third from the second only in its
    // palette. Each change has to give a version of its own.
    for (const char* recipe :
         {"files: {a.png: panel}", "files: {a.png: panel 20x20}", "palette: red\nfiles: {a.png: panel 20x20}"}) {
        write("a.yaml", std::string("pack: a\n") + recipe);
        versions.insert(Content(options()).packVersion("res/a").value());
    }
    EXPECT_THAT(versions, AllOf(SizeIs(3), Each(SizeIs(32))));
}

TEST_F(Recipes, TheBundledFolderFollowsTheRecipesAndKeepsStrangers) {
    const std::string res = folder.path() + "res/";
    folder.write("res/mine.txt", "");
    write("a.yaml", "bundled: art\nfiles: {a: 1, b: 1}\n---\npack: later\nfiles: {c: 1}");
    Content(options()).paintBundled(res);
    write("a.yaml", "bundled: art\nfiles: {a: 2, bad.png: buton}\n---\nbundled: art\nfiles: [");
    // The two faults reported are the unknown picture and the recipe that cannot be parsed. The
    // sound file beside them is still painted.
    EXPECT_THAT(Content(options()).paintBundled(res), SizeIs(2));
    EXPECT_THAT(Content(options()).adviceForFile("art/bad.png"), HasSubstr("there is no 'buton'"));

    // art/a is brought up to date and art/b goes, since it was painted earlier and no recipe
    // describes it any more. mine.txt was never painted and stays, and later/c belongs to a pack,
    // not to the bundled folder.
    EXPECT_EQ(platform::disk::read(res + "art/a"), "2");
    for (const char* name : {"config.plist", "mine.txt"})
        EXPECT_TRUE(platform::disk::isFile(res + name)) << name;
    for (const char* name : {"art/b", "later/c"})
        EXPECT_FALSE(platform::disk::isFile(res + name)) << name;
}

TEST_F(Recipes, AdviceSaysWhatToWriteAndWhere) {
    write("shop.yaml", "pack: shop\nfiles:\n  main.csb: panel#root");
    const Content content(options());
    // A file that the pack lacks is answered with the recipe's first line and a line to add. The
    // number in its name is turned into a range, so one line covers the whole series.
    EXPECT_THAT(content.adviceForFile("shop/glow/7.png"),
                AllOf(HasSubstr("shop.yaml:1"), HasSubstr("  glow/{1..12}.png: ")));
    // This file is already described, so the advice points to its own line instead of offering a
    // new one.
    EXPECT_THAT(content.adviceForFile("shop/main.csb"), AllOf(HasSubstr("shop.yaml:3"), HasSubstr("download")));
    EXPECT_THAT(content.adviceForChild("shop/main", "root/btn_buy"),
                AllOf(HasSubstr("shop.yaml:3"), HasSubstr("- button#btn_buy")));

    for (const std::string path :
         {"new0/a.csb", "new1/a.json", "new2/a.fnt", "new3/a.mp3", "new4/a.plist", "new5/x/1.png"}) {
        const std::string advice = content.adviceForFile(path);
        // The first line of the advice is prose and the rest is a recipe. It is written out
        // unchanged and has to produce the file that was asked for, which proves the advice for
        // each of the six kinds.
        write("new.yaml", advice.substr(advice.find('\n') + 1));
        EXPECT_TRUE(Content(options()).file(path)) << advice;
    }
}

}
}
