/*
 * Keeps players' records in memory and, if there is a folder, in one JSON file per account. The
 * store reads all files when it is built; from then on lookups use the map alone, and changes
 * reach the disk when save() is called for that account.
 */
#include "server/Account.h"

#include "core/Error.h"
#include "core/Runtime.h"
#include "server/Levels.h"
#include "shell/detail/Disk.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace standin {

namespace fs = std::filesystem;

namespace {

constexpr int kFirstUserId = 1001;

}

void Account::setLevel(int level) {
    // The experience comes from the table of the account's economy, so "economy" must be set in
    // the record before this is called.
    record_.set("level", level).set("experience", levelStart(economy(), level));
}

bool Account::once(std::string_view kind, std::string_view id) {
    // Writing to `seen` reaches the record. The mark lasts beyond this run only if the account is
    // saved afterwards.
    Value seen = record_.table("seen").table(kind);
    if (seen.has(id)) return false;
    seen.set(id, true);
    return true;
}

AccountStore::AccountStore(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) return;
    fs::create_directories(folder_);
    for (const fs::path& file : fs::directory_iterator(folder_)) {
        if (file.extension() != ".json") continue;
        // Earlier runs left them readable by all.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        std::ifstream in(file, std::ios::binary);
        // Text that does not parse becomes an empty value, which has no user_id and so counts as
        // damaged below.
        const Value record = Value::fromJson(std::string(std::istreambuf_iterator<char>(in), {})).value_or(Value());
        if (const auto id = record["user_id"].optInt()) {
            // The id comes from the record, not from the file name. If two files hold the same id,
            // the first one read stays.
            accounts_.emplace(*id, record);
        } else {
            // Set aside, so that a new account does not overwrite it.
            fs::rename(file, fs::path(file) += ".damaged");
            platform::logLine(platform::LogLevel::Warning, fmt::format("server: {} is damaged", file.string()));
        }
    }
}

// Accounts are not removed and a map does not move its entries, so the pointer stays valid when
// others are added.
Account* AccountStore::find(int id) {
    const auto found = accounts_.find(id);
    return found == accounts_.end() ? nullptr : &found->second;
}

Account* AccountStore::findBy(std::string_view key, const Value& value) {
    for (auto& [id, account] : accounts_)
        if (value && account.record()[key] == value) return &account;
    return nullptr;
}

Account& AccountStore::create() {
    // One above the highest id: after 1001 and 1005 comes 1006.
    const int id = accounts_.empty() ? kFirstUserId : accounts_.rbegin()->first + 1;
    return accounts_.emplace(id, Value::map({{"user_id", id}})).first->second;
}

// A record holds the account's credential, so it is for the owner's eyes alone.
void AccountStore::save(Account& account) const {
    if (folder_.empty()) return;
    const fs::path file = fs::path(folder_) / fmt::format("{}.json", account.id());
    try {
        platform::disk::replace(file.string(), account.record().toJson(), {.ownerOnly = true});
    } catch (const std::system_error& error) {
        // Reports the path along with the system's reason.
        platform::fail(fmt::format("cannot write {}: {}", file.string(), error.what()));
    }
}

}
