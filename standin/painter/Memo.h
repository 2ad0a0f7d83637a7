#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace standin::paint {

/// Answers worked out from the recipes, kept on disk under a hash of all of them: a start then parses and expands only
/// what no earlier process has asked for, however many recipes there are. Any number of processes may share it.
class Memo {
public:
    /// `folder` holds the memos of all recipe sets; `identity` names this one.
    Memo(const std::string& folder, const std::string& identity);

    /// Nothing when it is not known, or what was kept is damaged.
    std::optional<std::string> recall(std::string_view question) const;
    /// Keeps the answer, if it can.
    void keep(std::string_view question, std::string_view answer) const;
    /// Whether these recipes had no memos before: what was kept for earlier ones may be cleared then.
    bool isNew() const { return isNew_; }
    /// Each edit of a recipe starts a new set of memos; those, and what else is kept, go when unused this long.
    static constexpr auto kKeptFor = std::chrono::days(2);

    /// Discards what lies directly in `folder` and is older than kKeptFor, of the names that `wanted` accepts.
    template <class Wanted>
    static void clearOld(const std::string& folder, Wanted wanted);

private:
    std::string pathOf(std::string_view question) const;

    std::string folder_;
    bool isNew_ = false;
    /// What this process has read or kept already: every world of a run asks the same questions again.
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::string, std::less<>> known_;
};

template <class Wanted>
void Memo::clearOld(const std::string& folder, Wanted wanted) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& other : fs::directory_iterator(folder, ignored))
        if (const auto used = other.last_write_time(ignored);
            !ignored && now - used > kKeptFor && wanted(other.path().filename().string()))
            fs::remove_all(other.path(), ignored);
}

}
