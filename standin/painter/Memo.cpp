/*
 * Remembers answers to questions in a map, backed by one file per question in a folder named after
 * the identity. Another identity therefore never sees these answers. The mutex guards the map
 * alone, not the files.
 */
#include "painter/Memo.h"

#include "painter/files/Files.h"
#include "shell/detail/Disk.h"

namespace standin::paint {
namespace {

namespace fs = std::filesystem;
namespace disk = platform::disk;

/// Ends every answer, so that one cut short is not taken for whole.
constexpr char kEnd = '\n';

}

// `folder` must end with "/", as the identity is appended directly.
Memo::Memo(const std::string& folder, const std::string& identity) : folder_(folder + identity + "/") {
    std::error_code ignored;
    if (!disk::isFolder(folder_)) {
        isNew_ = true;
        clearOld(folder, [](const std::string&) { return true; });
        fs::create_directories(folder_, ignored);
    } else {
        fs::last_write_time(folder_, fs::file_time_type::clock::now(), ignored);
    }
}

// The lock is released while the disk is read; two threads may read the same file, and the later
// one just stores it again.
std::optional<std::string> Memo::recall(std::string_view question) const {
    {
        const std::lock_guard lock(mutex_);
        if (const auto known = known_.find(question); known != known_.end()) return known->second;
    }
    auto answer = disk::read(pathOf(question));
    // An empty answer is stored as a lone newline, so it differs from an unknown one.
    if (!answer || !answer->ends_with(kEnd)) return std::nullopt;
    answer->pop_back();
    const std::lock_guard lock(mutex_);
    known_.insert_or_assign(std::string(question), *answer);
    return answer;
}

void Memo::keep(std::string_view question, std::string_view answer) const {
    {
        const std::lock_guard lock(mutex_);
        known_.insert_or_assign(std::string(question), std::string(answer));
    }
    try {
        disk::replace(pathOf(question), std::string(answer) + kEnd, {});
    } catch (const std::system_error&) {
        // Without a memo the answer is only slower to come by.
    }
}

std::string Memo::pathOf(std::string_view question) const {
    return folder_ + md5(question);
}

}
