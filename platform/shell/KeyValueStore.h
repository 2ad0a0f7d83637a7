#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

/// Named stores of text under text keys, in one SQLite file that is opened at the first use.
///
/// Reads come from memory and writes go straight to the file. A damaged file is set aside, and the records that can
/// still be read move to a new one.
class KeyValueStore {
public:
    KeyValueStore(std::string path, bool durableWrites);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Makes the store when it is missing. Writing to a store does so too.
    void createStore(std::string_view store);
    std::optional<std::string> get(std::string_view store, std::string_view key);
    /// A failed write is logged and answered with false; the change then lasts only for this run.
    bool set(std::string_view store, std::string_view key, std::string_view text);
    bool remove(std::string_view store, std::string_view key);

private:
    using Records = std::map<std::string, std::string, std::less<>>;

    Records& records(std::string_view store);
    void open();
    int connect();
    int loadRecords();
    int rebuild();
    int insert(std::string_view store, std::string_view key, std::string_view text);
    bool checkWrite(int result, std::string_view key);

    std::string path_;
    bool durableWrites_;
    bool opened_ = false;
    sqlite3* db_ = nullptr;
    std::map<std::string, Records, std::less<>> stores_;
};

}
