#pragma once

#include "painter/recipe/Expansion.h"
#include "painter/recipe/Yaml.h"

#include <mutex>
#include <set>

namespace standin::paint {

/// The files that are delivered together, from however many recipes.
struct Bundle {
    std::vector<Entry> entries;
    /// Files that two recipes both describe; the first counts.
    std::vector<std::string> clashes;
    /// What is wrong with the recipes that had to be left out.
    std::vector<std::string> faults;

    /// Throws the first fault.
    Bundle orThrow() &&;
};

/// All recipes. At first it reads only what each is for, and it parses a recipe when it is needed, so that starting is
/// quick and a broken recipe spoils only its own pack.
class Library {
public:
    Library(const std::vector<std::string>& folders, const std::vector<std::string>& sets);

    std::vector<int> machineIds() const;
    platform::Value machine(int id) const;

    std::vector<std::string> packPaths() const;
    /// The folder that the client unpacks it into, ending with "/".
    std::optional<std::string> packFolder(std::string_view serverPath) const;
    /// Throws when one of its recipes is faulty.
    std::optional<Bundle> pack(std::string_view serverPath) const;
    Bundle bundled() const;
    /// Every file that the client knows under a path which starts with `prefix`, and maybe more.
    Bundle near(std::string_view prefix) const;
    /// The entries of the recipes in the files whose name contains `part`.
    Bundle writtenIn(std::string_view part) const;
    std::vector<std::string> fileNames() const;
    /// The files that are described twice within a pack or within the bundled art.
    std::vector<std::string> clashes() const;
    /// The recipe whose folder is the closest to this path, and that folder.
    std::optional<std::pair<Origin, std::string>> home(std::string_view path) const;
    /// A hash of the recipes in use and where they stand: what is worked out from them alone can be kept under it.
    const std::string& identity() const { return identity_; }

private:
    struct Recipe {
        Origin origin;
        std::string text;
        std::string folder{};
        std::vector<std::string> urls{};
        /// A machine's id, or the name of a base for machines.
        std::string machine{};
        bool bundled = false;
        std::vector<std::string> templates{};
        std::vector<std::string> when{};
        std::vector<std::string> unless{};
        mutable std::optional<Parsed> parsed{};
        mutable std::optional<std::vector<Entry>> entries{};
    };
    using Recipes = std::vector<const Recipe*>;

    void read(const std::string& path, const std::string& shownAs);
    void add(Origin origin, std::string text);
    void applySets(const std::vector<std::string>& sets);
    std::string servedAs(std::string_view serverPath) const;

    const Parsed& parsed(const Recipe& recipe) const;
    const Item& findTemplate(const std::string& name, const Origin& user) const;
    Templates templates() const;
    /// The recipes of a machine, after those that it inherits from.
    void addLineage(const std::string& machine, const Origin& asker, Recipes& lineage, int depth = 0) const;
    platform::Value merged(const Recipes& lineage) const;
    /// Kept with the recipe, or for a machine made in `scratch`.
    const std::vector<Entry>& entriesOf(const Recipe& recipe, std::vector<Entry>& scratch) const;
    std::vector<Entry> machineEntries(const Recipe& recipe) const;
    template <class Wanted>
    Bundle gather(Wanted wanted) const;

    std::vector<Recipe> recipes_;
    std::string identity_;
    mutable std::mutex mutex_;
};

}
