#include "painter/Build.h"
#include "painter/Content.h"
#include "painter/recipe/Library.h"
#include "shell/TempFolder.h"

#include <gmock/gmock.h>
#include <regex>
#include <set>

#include <filesystem>

namespace standin {
namespace {

TEST(ProjectRecipes, DescribeNoFileTwice) {
    const paint::Library library({std::string(paint::build::kProjectFolder) + "/standin/content"}, {});
    EXPECT_THAT(library.clashes(), testing::IsEmpty());
}

// A program reads the recipes and res/ from its build's own copy, so that a build of one commit plays the same
// wherever it was built and however its tree moves on after the build.
TEST(ProjectRecipes, AreReadFromTheBuildsCopy) {
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    EXPECT_EQ(std::filesystem::path(paint::build::kProjectFolder), build / "project");
    EXPECT_TRUE(std::filesystem::is_directory(projectRecipeFolder() + "/machines"));
    EXPECT_TRUE(std::filesystem::is_directory(std::string(paint::build::kProjectFolder) + "/res/editions"));
}

TEST(ProjectRecipes, AllPaint) {
    const Content content;
    const platform::TempFolder folder;
    EXPECT_THAT(content.paintBundled(folder.path()), testing::IsEmpty());
    for (const auto& path : content.packPaths())
        EXPECT_NO_THROW(content.packVersion(path)) << path;
}

/// Every text that a recipe writes on a file of any pack, with the file's path.
std::vector<std::pair<std::string, std::string>> everyText() {
    const paint::Library library({std::string(paint::build::kProjectFolder) + "/standin/content"}, {});
    std::vector<std::pair<std::string, std::string>> texts;
    const std::function<void(const paint::Item&, const std::string&)> gather = [&](const paint::Item& item,
                                                                                   const std::string& file) {
        for (const paint::Item& child : item.children) {
            for (const std::string& text : paint::Line(child).texts)
                texts.emplace_back(file, text);
            gather(child, file);
        }
    };
    std::vector<paint::Bundle> bundles = {library.bundled()};
    for (const std::string& path : library.packPaths())
        if (auto bundle = library.pack(path)) bundles.push_back(std::move(*bundle));
    for (const paint::Bundle& bundle : bundles)
        for (const paint::Entry& entry : bundle.entries)
            gather(entry.item, entry.folder + (entry.paths.empty() ? "" : entry.paths.front()));
    return texts;
}

// A pattern that no name expands, such as a range inside a text, would be painted as it stands.
TEST(ProjectRecipes, LeaveNoPatternInAText) {
    const std::regex pattern(R"(\{[^{}]*(\.\.|\|)[^{}]*\}|\{\})");
    std::vector<std::string> found;
    for (const auto& [file, text] : everyText())
        if (std::regex_search(text, pattern)) found.push_back(file + ": " + text);
    EXPECT_THAT(found, testing::IsEmpty());
}

// The client's tests check each machine's tips that name the bet opening a jackpot against that machine's tiers: a
// machine that gains such a tip joins them.
TEST(ProjectRecipes, NameABetThatOpensAJackpotOnlyInTheCheckedMachines) {
    const std::regex pattern(R"((bet|BET|Bet) \$?[0-9.]+[KMB]? (or more|OR MORE))");
    std::set<std::string> machines;
    for (const auto& [file, text] : everyText())
        if (std::regex_search(text, pattern)) machines.insert(file.substr(0, file.find('/', file.find('/') + 1)));
    EXPECT_THAT(machines, testing::ElementsAre("theme_resource/theme30032", "theme_resource/theme30038",
                                               "theme_resource/theme40015", "theme_resource/theme40039",
                                               "theme_resource/theme40050"));
}

}
}
