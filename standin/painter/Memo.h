#pragma once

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

private:
    std::string pathOf(std::string_view question) const;

    std::string folder_;
};

}
