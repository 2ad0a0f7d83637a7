/*
 * Runs one command over the recipe library: `main` takes an optional leading set list off the
 * words, and `Commands` picks the command by its first word and argument count. `sheet`, `pack`,
 * `list` and `check` resolve their WHAT through `find`, while `bundled`, `warm` and `advise` build
 * a `Content` from the same sets. Errors travel as exceptions to `main`, which prints them and
 * returns 1; `check` collects recipe errors instead, so that one fault does not hide the next
 * file's.
 */
#include "painter/Build.h"
#include "painter/ContactSheet.h"
#include "painter/Content.h"
#include "painter/Studio.h"
#include "painter/recipe/Library.h"
#include "painter/recipe/Words.h"
#include "shell/detail/Disk.h"

#include <fmt/core.h>

namespace {

using namespace standin;
using namespace standin::paint;

constexpr const char* kUsage = R"(casino-paint [--sets A,B] COMMAND

  sheet WHAT FILE.png [PART]  a contact sheet; with PART, of the files whose path contains it
  check [WHAT]                paints, and reports every faulty or doubled line
  pack WHAT FOLDER            writes the files, under the paths that the client knows
  bundled FOLDER              brings FOLDER up to date with the bundled art and res/
  warm THREADS                paints every pack into the cache, THREADS entries at a time
  list [WHAT]                 the packs, or the files of WHAT
  advise PATH [CHILD]         the recipe lines that would supply a file, or a child of a layout

WHAT is a recipe file (Store.yaml), a machine's id, a pack (exit, res/exit) or "bundled".
)";

class Commands {
public:
    explicit Commands(std::vector<std::string> sets)
        : sets_(std::move(sets)), library_({std::string(build::kProjectFolder) + "/standin/content"}, sets_) {}

    int run(const std::vector<std::string>& words) {
        // `least` and `most` count the words after the command: "sheet", 2, 3 accepts three or
        // four words in total.
        auto is = [&](std::string_view command, std::size_t least, std::size_t most) {
            return words.size() > least && words.size() <= most + 1 && words[0] == command;
        };
        auto optional = [&](std::size_t index) { return index < words.size() ? words[index] : ""; };
        if (is("check", 0, 1)) return check(optional(1));
        // A known command with the wrong number of arguments matches no branch and ends at the
        // usage text. For `warm`, a word that is no number gives an empty optional, which compares
        // less than 0 and so is never dereferenced.
        if (is("sheet", 2, 3))
            sheet(words[1], words[2], optional(3));
        else if (is("pack", 2, 2))
            write(words[1], platform::disk::folderPath(words[2]));
        else if (is("bundled", 1, 1))
            paintBundled(words[1]);
        else if (is("warm", 1, 1) && toNumber(words[1]) > 0)
            Content({sets_}).paintAll(static_cast<unsigned>(*toNumber(words[1])));
        else if (is("list", 0, 1))
            list(optional(1));
        else if (is("advise", 1, 1))
            fmt::print("{}", Content({sets_}).adviceForFile(words[1]));
        else if (is("advise", 2, 2))
            fmt::print("{}", Content({sets_}).adviceForChild(words[1], words[2]));
        else
            throw std::runtime_error(kUsage);
        return 0;
    }

private:
    void paintBundled(const std::string& folder) const {
        for (const auto& fault : Content({sets_}).paintBundled(folder))
            fmt::print(stderr, "error: left out: {}\n", fault);
    }

    // The order decides what an ambiguous word means: "bundled", then a machine's id, then a pack,
    // then part of a recipe file's path. A number without a machine falls through to the later
    // tries.
    Bundle find(const std::string& what) const {
        if (what == "bundled") return library_.bundled().orThrow();
        if (toNumber(what))
            if (const auto home = library_.home("theme_resource/theme" + what + "/")) {
                // The file may describe other machines too. Comparing the folder's end keeps both
                // theme_resource/theme40033/ and theme_logo/theme40033/ for "40033".
                Bundle machine = library_.writtenIn(home->first.file).orThrow();
                std::erase_if(machine.entries,
                              [&](const Entry& entry) { return !entry.folder.ends_with("/theme" + what + "/"); });
                return machine;
            }
        for (const auto& url : {what, "res/" + what})
            if (auto pack = library_.pack(url)) return std::move(*pack);
        Bundle written = library_.writtenIn(what).orThrow();
        // A name that matches no file comes back as an empty bundle and not as a fault, so it has
        // to be caught here.
        if (written.entries.empty())
            throw std::runtime_error(fmt::format("no pack, machine or recipe file is called '{}'", what));
        return written;
    }

    void sheet(const std::string& what, const std::string& file, const std::string& part) const {

        platform::disk::write(file, encodePng(contactSheet(find(what).entries, part)));
    }

    void write(const std::string& what, const std::string& folder) const {
        for (const auto& [path, bytes] : studio_.paint(find(what).entries, true))
            platform::disk::write(folder + path, bytes);
    }

    // The library drops entries that have no paths left, so `front` and `back` always have
    // something to return.
    void list(const std::string& what) const {
        if (what.empty()) return fmt::print("{}\n", join(library_.packPaths(), "\n"));
        for (const Entry& entry : find(what).entries)
            fmt::print("{}{}{}\n", entry.folder, entry.paths.front(),
                       entry.paths.size() > 1 ? " to " + fileName(entry.paths.back()) : "");
    }

    int check(const std::string& what) const {
        std::set<std::string> faults;
        // Ends just the failing step on a recipe error; other exceptions still reach `main`.
        auto noting = [&](auto step) {
            try {
                step();
            } catch (const RecipeError& error) {
                faults.insert(error.what());
            }
        };
        for (const auto& file : what.empty() ? library_.fileNames() : std::vector{what})
            noting([&] {
                const Bundle bundle = what.empty() ? library_.writtenIn(file).orThrow() : find(file);
                std::vector<std::string> found;
                studio_.paint(bundle.entries, true, &found);
                faults.insert(found.begin(), found.end());
            });
        // A clash's text names the path and both origins, so `what` can match any of these; an
        // empty `what` matches every clash.
        noting([&] {
            for (const auto& clash : library_.clashes())
                if (clash.find(what) != std::string::npos) faults.insert(clash);
        });
        for (const auto& fault : faults)
            fmt::print(stderr, "{}\n", fault);
        return faults.empty() ? 0 : 1;
    }

    // `library_` is initialised from `sets_`, as the constructor's parameter has been moved from
    // by then, so `sets_` must stay declared first.
    std::vector<std::string> sets_;
    Library library_;
    Studio studio_{""};
};

}

int main(int count, char** arguments) {
    try {
        std::vector<std::string> words(arguments + 1, arguments + count), sets;
        // `--sets A,B check` leaves "check" as the command. A lone `--sets` stays in the words and
        // ends at the usage text.
        if (words.size() >= 2 && words[0] == "--sets") {
            sets = split(words[1], ',');
            words.erase(words.begin(), words.begin() + 2);
        }
        return Commands(sets).run(words);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
