#include "shell/Zip.h"
#include "shell/TempFolder.h"
#include "shell/detail/Disk.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

std::vector<ZipEntry> contentOf(std::string archive) {
    ZipReader reader(std::move(archive));
    std::vector<ZipEntry> files;
    while (auto file = reader.next())
        files.push_back(std::move(*file));
    return files;
}

TEST(Zip, AZipWrittenToAFileOrFromSpansOfFilesIsTheOneMadeInMemory) {
    const TempFolder folder;
    const std::vector<std::vector<ZipEntry>> cases = {
        {},
        {{"empty", ""}},
        {{"a/layout.json", std::string(5000, '{')}, {"a/big.png", std::string(3 << 20, 'p')}, {"b.mp3", "sound"}},
    };
    for (const auto& files : cases) {
        const std::string path = folder.path() + "pack.zip";
        writeZip(path, files);
        const std::string written = disk::read(path).value();
        EXPECT_EQ(written, makeZip(files)) << files.size() << " files";

        // The same files as spans of one file on disk, behind a few bytes that belong to none of them.
        std::string joined = "head";
        std::vector<ZipFileSpan> spans;
        for (const ZipEntry& file : files) {
            spans.push_back({file.name, folder.path() + "joined", joined.size(), file.bytes.size()});
            joined += file.bytes;
        }
        disk::write(folder.path() + "joined", joined);
        writeZipOfSpans(folder.path() + "spans.zip", spans);
        EXPECT_TRUE(disk::read(folder.path() + "spans.zip") == written) << files.size() << " files";

        const std::vector<ZipEntry> read = contentOf(written);
        ASSERT_EQ(read.size(), files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(read[i].name, files[i].name);
            EXPECT_TRUE(read[i].bytes == files[i].bytes) << files[i].name;
        }
    }
}

TEST(Zip, WritingWhereNoFileCanBeIsAnError) {
    const TempFolder folder;
    EXPECT_THROW(writeZip(folder.path() + "missing/pack.zip", {{"a", "x"}}), ZipError);
    EXPECT_THROW(writeZipOfSpans(folder.path() + "pack.zip", {{"a", folder.path() + "none", 0, 1}}), ZipError);
}

}
}
