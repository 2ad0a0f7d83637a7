#pragma once

#include "shell/SharedBytes.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Value;
}

namespace standin {

/// A fault in a recipe. The message starts with the recipe's file and line.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ContentOptions {
    /// The named sets that are switched on; none gives the newest generation of every screen.
    std::vector<std::string> sets{};
    /// Folders of recipes; none means the project's standin/content.
    std::vector<std::string> recipeFolders{};
    /// Where painted files are kept between runs; empty means the XDG cache folder.
    std::string cacheFolder{};
};

/// The project's standin/content.
std::string projectRecipeFolder();

/// All art of the stand-in world: reads the recipes and paints what is asked for, once.
/// Safe to share between threads, and its cache between processes. A bad recipe throws RecipeError.
class Content {
public:
    explicit Content(ContentOptions options = {});
    ~Content();

    /// The machines that have a recipe, ascending.
    std::vector<int> machineIds() const;
    /// A machine's recipe merged over those it inherits (maps merge key by key, all else replaces), without its
    /// `files`, and with the name of its recipe as `file`. Absent for an unknown id.
    platform::Value machine(int id) const;
    /// What the lobby lists of every machine, by id: the keys `level`, `tile`, `vip` and `jackpot` of its merged
    /// `play`. Quicker to come by than every machine whole.
    platform::Value machineListing() const;

    /// The server paths of all packs, such as "res/exit" and "theme_resource/theme10084".
    std::vector<std::string> packPaths() const;
    /// The folder that the client unpacks a pack into, ending with "/".
    std::optional<std::string> packFolder(std::string_view serverPath) const;
    /// Writes a pack's files below `root` where the client would unpack them. False for an unknown pack.
    bool unpack(std::string_view serverPath, const std::string& root) const;
    std::optional<std::string> packZip(std::string_view serverPath) const;
    /// Bytes that the cache keeps in a file of their own, and that file; empty when it keeps none. The bytes are that
    /// file mapped, shared by all who hold them: the cache replaces its files whole and never rewrites one.
    struct Kept {
        platform::SharedBytes bytes;
        std::string file;
    };
    /// The same as packZip and file, with the file in the cache that holds the same bytes.
    std::optional<Kept> keptPackZip(std::string_view serverPath) const;
    std::optional<Kept> keptFile(std::string_view path) const;
    /// The MD5 of the pack's zip, in hex.
    std::optional<std::string> packVersion(std::string_view serverPath) const;
    /// One file of any recipe, by the path under which the client knows it.
    std::optional<std::string> file(std::string_view path) const;

    /// Brings `folder` up to date with the bundled art and a copy of the project's res/. Faulty entries are left out
    /// and returned, so that one slip does not stop all other screens from being built and tested.
    std::vector<std::string> paintBundled(const std::string& folder) const;
    /// Paints what every pack holds into the cache, each file once and `threads` at a time, so that whoever serves a
    /// pack later finds it painted; and works out what every start asks for: the packs' versions, the files served
    /// one at a time and the bundled folder. A faulty recipe is left out: it fails whatever serves its pack.
    void paintAll(unsigned threads) const;
    /// A folder in the cache, ending with "/res/", that holds the same: for running the client with other sets.
    std::string bundledFolder() const;
    /// The folder above it, which the client takes as its own.
    std::string appFolder() const;

    /// The texts that a file's recipe writes on it, in the order of its lines; empty for an unknown file. With a
    /// child, only those of the layout's child of that name.
    std::vector<std::string> textsOf(std::string_view path, std::string_view child = {}) const;

    /// The recipe lines that would supply a missing file, and where they belong.
    std::string adviceForFile(std::string_view path) const;
    /// The same for a child that a layout lacks. `layoutPath` may be empty when it is not known.
    std::string adviceForChild(std::string_view layoutPath, std::string_view child) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}
