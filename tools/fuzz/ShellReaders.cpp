/*
 * Gives the fuzzer a reader for wire frames, JSON, property lists, zip archives and database
 * files. The samples come mostly from the matching writers, so the fuzzer starts from input that
 * the readers accept. Some readers also check a promise, such as that written JSON can be read
 * back, and report a broken one through fail.
 */
#include "Readers.h"
#include "core/Error.h"
#include "shell/Files.h"
#include "shell/KeyValueStore.h"
#include "shell/PropertyList.h"
#include "shell/Wire.h"
#include "shell/Zip.h"

#include <filesystem>

namespace tools {
namespace {

using namespace platform;
using Samples = std::vector<std::string>;

// Covers a number beyond 32 bits, a fraction, a letter outside ASCII, an escaped line break and an
// empty map.
Value sampleValue() {
    return Value::map({{"coins", 123456789012}, {"bet", 4.9}, {"list", Value::list({true, "é\n", Value::map()})}});
}

void readFrames(std::string_view bytes) {
    // Feeds the stream in pieces, as a network would, so that frames are cut anywhere: 100 bytes
    // arrive as 37, 37 and 26.
    constexpr std::size_t kChunk = 37;
    FrameReader reader;
    for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
        reader.feed(bytes.substr(at, kChunk));
        while (const auto frame = reader.next())
            encodeFrame(*frame);
    }
}

Samples frameSamples() {
    // Two frames in a row, so that the end of one and the start of the next share a stream.
    return {*encodeFrame(Value::list({"login", sampleValue()})) + *encodeFrame(Value::list({"keepalive"}))};
}

void readJson(std::string_view bytes) {
    const auto value = Value::fromJson(bytes);
    // Goes through clone as well, so a copy that loses something shows up too.
    if (value && !Value::fromJson(value->clone().toJson())) fail("JSON that we wrote cannot be read back");
}

Samples jsonSamples() {
    return {sampleValue().toJson(), R"([1e308, -0.0, 18446744073709551615, "\ud83d\ude00", null])"};
}

void readPropertyList(std::string_view bytes) {
    if (const auto value = parsePropertyList(bytes)) toPropertyList(*value);
}

Samples propertyListSamples() {
    return {toPropertyList(sampleValue())};
}

void readZip(std::string_view bytes) {
    try {
        ZipReader zip{std::string(bytes)};
        while (const auto file = zip.next()) {
            // Resolves the dots before the test: "a/../b" stays inside as /pack/b, while "../b"
            // becomes /b and fails.
            const auto path = (std::filesystem::path("/pack") / file->name).lexically_normal();
            if (!path.string().starts_with("/pack/")) fail("a zip entry left its folder");
        }
    } catch (const ZipError&) {
        // Refused, as it should be.
    }
}

Samples zipSamples() {
    // The two dots in c..json are part of a name and not a step upwards, so the entry must be
    // accepted.
    return {makeZip({{"a/b.png", "stored"}, {"a/c..json", std::string(200, 'x')}})};
}

std::string freshDatabasePath() {
    // Removes the whole folder, so that nothing a database left beside its file reaches the next
    // input.
    files().remove("database");
    files().createFolder("database");
    return files().writablePath() + "database/store.db";
}

void readDatabase(std::string_view bytes) {
    const std::string path = freshDatabasePath();
    files().write(path, bytes);
    // Each store lives for one statement, so the second has to find the record in the file and not
    // in memory.
    KeyValueStore(path, false).set("store", "new", "text");
    if (KeyValueStore(path, false).get("store", "new") != "text") fail("a damaged database takes no more records");
}

Samples databaseSamples() {
    const std::string path = freshDatabasePath();
    {
        // The block closes the store before its file is read as a sample.
        KeyValueStore store(path, false);
        for (const std::size_t size : {0, 10, 5000})
            store.set("store", std::to_string(size), std::string(size, 'x'));
    }
    return {files().read(path).value()};
}

}

std::vector<Reader> shellReaders() {
    return {{"frames", readFrames, frameSamples},
            {"json", readJson, jsonSamples},
            {"plist", readPropertyList, propertyListSamples},
            {"zip", readZip, zipSamples},
            {"database", readDatabase, databaseSamples}};
}

}
