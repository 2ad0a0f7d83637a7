#include "painter/Build.h"
#include "painter/Content.h"
#include "painter/recipe/Library.h"
#include "shell/TempFolder.h"

#include <gmock/gmock.h>

namespace standin {
namespace {

TEST(ProjectRecipes, DescribeNoFileTwice) {
    const paint::Library library({std::string(paint::build::kProjectFolder) + "/standin/content"}, {});
    EXPECT_THAT(library.clashes(), testing::IsEmpty());
}

TEST(ProjectRecipes, AllPaint) {
    const Content content;
    const platform::TempFolder folder;
    EXPECT_THAT(content.paintBundled(folder.path()), testing::IsEmpty());
    for (const auto& path : content.packPaths())
        EXPECT_NO_THROW(content.packVersion(path)) << path;
}

}
}
