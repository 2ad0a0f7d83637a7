/*
 * Keeps records in memory and mirrors them in an SQLite table. The first call to reach records()
 * opens the file and loads its rows; later reads touch memory alone, while a change goes to memory
 * first and then to the file. A result that means damage, at opening or at a write, leads to a
 * rebuild, which fills a new file from memory. After other errors the records in memory go on
 * serving.
 */
#include "shell/KeyValueStore.h"

#include "shell/detail/Disk.h"
#include "shell/detail/Log.h"

#include <cstdio>
#include <initializer_list>
#include <sqlite3.h>

namespace platform {
namespace {

constexpr int kBusyTimeoutMs = 1000;
// The upsert in insert() names this UNIQUE pair as its conflict target and fails to prepare
// without it.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS records ("
                                "store TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, UNIQUE (store, key))";

class Statement {
public:
    // The first failure is kept in `result_` and turns the later steps into no-ops. A null `db`
    // counts as SQLITE_CANTOPEN, so callers need no check of their own. SQLITE_STATIC makes no
    // copy: the texts must outlive the statement.
    Statement(sqlite3* db, const char* sql, std::initializer_list<std::string_view> parameters = {})
        : result_(db ? sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) : SQLITE_CANTOPEN) {
        int index = 0;
        for (const std::string_view text : parameters) {
            if (result_ != SQLITE_OK) break;
            // A null pointer would bind NULL in place of the empty text.
            result_ = sqlite3_bind_text64(statement_, ++index, text.empty() ? "" : text.data(), text.size(),
                                          SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool nextRow() {
        // Steps no further after SQLITE_DONE or an error, since another sqlite3_step could run the
        // statement again. That lets finish() follow a loop that has already reached the end.
        if (result_ == SQLITE_OK || result_ == SQLITE_ROW) result_ = sqlite3_step(statement_);
        return result_ == SQLITE_ROW;
    }

    /// Runs to the end, and gives SQLITE_OK or the error.
    int finish() {
        while (nextRow()) {
        }
        return result_ == SQLITE_DONE ? SQLITE_OK : result_;
    }

    std::string text(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : "";
    }

private:
    sqlite3_stmt* statement_ = nullptr;
    int result_;
};

int execute(sqlite3* db, const char* sql) {
    return Statement(db, sql).finish();
}

/// Our statements are fixed, so a plain SQL error means that the schema is not ours any more. A locked file or a full
/// disk is no damage: the file must stay where it is.
bool meansDamage(int result) {
    // A constraint error is no ordinary outcome here: the upsert settles a repeated key, and no
    // text is bound as NULL.
    return result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR || result == SQLITE_CONSTRAINT;
}

}

KeyValueStore::KeyValueStore(std::string path, bool durableWrites)
    : path_(std::move(path)), durableWrites_(durableWrites) {}

KeyValueStore::~KeyValueStore() {
    sqlite3_close(db_);
}

void KeyValueStore::createStore(std::string_view store) {
    records(store);
}

std::optional<std::string> KeyValueStore::get(std::string_view store, std::string_view key) {
    const Records& all = records(store);
    const auto record = all.find(key);
    return record == all.end() ? std::nullopt : std::optional(record->second);
}

bool KeyValueStore::set(std::string_view store, std::string_view key, std::string_view text) {
    // Memory comes first because a rebuild writes out what memory holds: if the insert meets
    // damage, the new file already gets this text, and the rebuild's result can stand for the
    // write.
    records(store).insert_or_assign(std::string(key), std::string(text));
    return checkWrite(insert(store, key, text), key);
}

bool KeyValueStore::remove(std::string_view store, std::string_view key) {
    records(store).erase(std::string(key));
    // The statement is finalized by the end of this line, before checkWrite may rebuild:
    // sqlite3_close refuses to close a connection with statements left.
    const int result = Statement(db_, "DELETE FROM records WHERE store = ? AND key = ?", {store, key}).finish();
    return checkWrite(result, key);
}

KeyValueStore::Records& KeyValueStore::records(std::string_view store) {
    if (!opened_) open();
    const auto known = stores_.find(store);
    return known != stores_.end() ? known->second : stores_[std::string(store)];
}

void KeyValueStore::open() {
    // Set even if the rest fails, so a file that cannot be opened is tried and logged once, not at
    // each use.
    opened_ = true;
    int result = connect();
    if (result == SQLITE_OK) result = loadRecords();
    if (meansDamage(result)) result = rebuild();
    if (result != SQLITE_OK) logError("cannot open \"{}\": {}", path_, sqlite3_errstr(result));
}

int KeyValueStore::connect() {
    int result = sqlite3_open(path_.c_str(), &db_);
    if (result != SQLITE_OK) return result;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A writable schema also makes SQLite read a file that was cut short, as far as it goes.
    for (const char* sql : {"PRAGMA writable_schema = ON", "PRAGMA cell_size_check = ON",
                            durableWrites_ ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF",
                            "PRAGMA journal_mode = WAL", kSchema}) {
        if (result == SQLITE_OK) result = execute(db_, sql);
    }
    return result;
}

int KeyValueStore::loadRecords() {
    // emplace keeps a record that is already there, so the second scan may pass over the same rows
    // again and adds only the missing ones.
    const auto load = [this](const char* sql) {
        Statement rows(db_, sql);
        while (rows.nextRow())
            stores_[rows.text(0)].emplace(rows.text(1), rows.text(2));
        return rows.finish();
    };
    const int result = load("SELECT store, key, value FROM records ORDER BY rowid");
    // A scan stops at the first damaged page; one from the other end saves what lies behind it.
    if (meansDamage(result)) load("SELECT store, key, value FROM records ORDER BY rowid DESC");
    if (result != SQLITE_OK) return result;

    Statement check(db_, "PRAGMA quick_check(1)");
    // A sound file gives the single row "ok", and finish() then returns SQLITE_OK. Another text
    // counts as corruption, and a check that cannot run gives its own error.
    return check.nextRow() && check.text(0) != "ok" ? SQLITE_CORRUPT : check.finish();
}

int KeyValueStore::rebuild() {
    const std::string aside = path_ + ".damaged";
    logError(R"("{}" is damaged; keeping what can be read, and the file as "{}")", path_, aside);
    sqlite3_close(db_);
    db_ = nullptr;
    std::rename(path_.c_str(), aside.c_str());
    // The write-ahead log can hold committed records that the main file lacks, so it moves along
    // under the matching name. The "-shm" file is only an index to it.
    std::rename((path_ + "-wal").c_str(), (aside + "-wal").c_str());
    disk::discard(path_ + "-shm");

    int result = connect();
    if (result == SQLITE_OK) result = execute(db_, "BEGIN");
    if (result != SQLITE_OK) return result;
    for (const auto& [store, all] : stores_) {
        for (const auto& [key, text] : all) {
            if (result == SQLITE_OK) result = insert(store, key, text);
        }
    }
    // Runs after a failed insert too, so that the transaction is not left open; the insert's error
    // is still the one returned.
    const int committed = execute(db_, "COMMIT");
    return result == SQLITE_OK ? committed : result;
}

int KeyValueStore::insert(std::string_view store, std::string_view key, std::string_view text) {
    constexpr const char* kUpsert = "INSERT INTO records (store, key, value) VALUES (?, ?, ?) "
                                    "ON CONFLICT (store, key) DO UPDATE SET value = excluded.value";
    return Statement(db_, kUpsert, {store, key, text}).finish();
}

bool KeyValueStore::checkWrite(int result, std::string_view key) {
    if (meansDamage(result)) result = rebuild();
    if (result != SQLITE_OK) logError("cannot save \"{}\": {}", key, sqlite3_errstr(result));
    return result == SQLITE_OK;
}

}
