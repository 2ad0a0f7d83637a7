/*
 * Writes archives in memory, to a file and from spans of other files, and demands the same bytes
 * from all three. The archives are then read back entry by entry and compared with what went in.
 * Damaged content and paths that cannot be opened must end in a ZipError.
 */
#include "shell/Zip.h"
#include "shell/TempFolder.h"
#include "shell/detail/Disk.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

// Reads until next() has no more entries. An error thrown on the way passes through to the caller,
// which the damage test relies on.
std::vector<ZipEntry> contentOf(std::string archive) {
    ZipReader reader(std::move(archive));
    std::vector<ZipEntry> files;
    while (auto file = reader.next())
        files.push_back(std::move(*file));
    return files;
}

TEST(Zip, AZipWrittenToAFileOrFromSpansOfFilesIsTheOneMadeInMemory) {
    const TempFolder folder;
    // An archive without files, a file without bytes, and a mix with one file of 3 MiB.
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
            // The offset is the length of joined before the file is appended, so this line must
            // come first. In the last case the spans start at 4, 5004 and 3,150,732.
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

TEST(Zip, StoredAndPackedFilesReadAlikeBehindACommentAndADamagedByteIsRefused) {
    const std::string picture(5000, 'p'), layout(5000, '{');
    const std::string zip = makeZip({{"art/a.png", picture}, {"b.json", layout}, {"c.mp3", ""}});
    std::string commented = zip + "a comment";
    // A zip without a comment ends in a two-byte comment length, low byte first. Setting the low
    // byte to 9 announces the nine characters just appended.
    commented[zip.size() - 2] = static_cast<char>(std::string_view("a comment").size());
    for (const std::string& archive : {zip, commented}) {
        const std::vector<ZipEntry> read = contentOf(archive);
        ASSERT_EQ(read.size(), 3u);
        EXPECT_TRUE(read[0].name == "art/a.png" && read[0].bytes == picture);
        EXPECT_TRUE(read[1].name == "b.json" && read[1].bytes == layout);
        EXPECT_TRUE(read[2].name == "c.mp3" && read[2].bytes.empty());
    }

    // The picture is stored, so its bytes lie in the zip as they are.
    ASSERT_NE(zip.find(picture), std::string::npos);
    std::string damaged = zip;
    // The archive keeps its length and structure, so only a check of the content can notice this
    // byte.
    damaged[zip.find(picture) + 100] = 'q';
    EXPECT_THROW(contentOf(damaged), ZipError);
}

TEST(Zip, WritingWhereNoFileCanBeIsAnError) {
    const TempFolder folder;
    // The first call has no folder to write into, the second no source file to read from.
    EXPECT_THROW(writeZip(folder.path() + "missing/pack.zip", {{"a", "x"}}), ZipError);
    EXPECT_THROW(writeZipOfSpans(folder.path() + "pack.zip", {{"a", folder.path() + "none", 0, 1}}), ZipError);
}

}
}
