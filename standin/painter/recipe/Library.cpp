/*
 * Reads recipe files, splits them into documents and answers which entries belong to a pack, a
 * machine or a file. The constructor scans the header lines as plain text, then drops the recipes
 * that the sets rule out; YAML is parsed and expanded when something is asked for. Questions about
 * entries go through `gather`, which collects them from `entriesOf` on a `Shelf` so that each file
 * has one entry. It returns faults and clashes in the bundle, and `orThrow` turns the first fault
 * into an exception. The results cached in the recipes are filled while `mutex_` is held.
 */
#include "painter/recipe/Library.h"

#include "painter/Content.h"
#include "painter/files/Files.h"
#include "painter/recipe/Look.h"
#include "painter/recipe/Words.h"
#include "shell/detail/Disk.h"

#include <filesystem>
#include <fmt/core.h>

namespace standin::paint {
namespace {

namespace fs = std::filesystem;
using platform::Value;

// The blanks at both ends matter: a key is looked up with a blank on each side, so that part of a
// key does not pass for the whole.
constexpr std::string_view kPackKeys = " pack url bundled loose when unless palette scene title vars ";
constexpr std::string_view kMachineFolder = "theme_resource/theme", kLogoFolder = "theme_logo/theme";
constexpr std::string_view kSaleFolder = "sale/";

std::optional<int> idOf(const std::string& machine) {
    // The bound keeps the conversion within an int. A machine with a name in place of a number,
    // such as "default", has no id.
    const auto number = toNumber(machine);
    return number && std::abs(*number) < 1e9 ? std::optional(int(*number)) : std::nullopt;
}

/// The machine whose folder a variant of its pack, such as "40033_amazon", unpacks into.
std::optional<int> variantOf(const std::string& machine) {
    const auto underscore = machine.find('_');
    return underscore == std::string::npos ? std::nullopt : idOf(machine.substr(0, underscore));
}

// "." and "/" stand for the top, which is written as an empty folder.
std::string asFolder(const std::string& name) {
    return name == "." || name == "/" ? "" : name.ends_with('/') ? name : name + '/';
}

bool contains(const std::vector<std::string>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

/// Calls `each` with every line of the text, without its line feed; a text that ends with one has an empty last line.
template <class Each>
void forEachLine(std::string_view text, Each each) {
    // The lines are views into the text itself; `read` relies on this to work out a line's offset.
    std::size_t at = 0;
    for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', at)) {
        each(text.substr(at, end - at));
        at = end + 1;
    }
    each(text.substr(at));
}

/// The words after a top-level key, without list signs, quotes and comment.
std::vector<std::string> headerWords(std::string text) {
    // Without a comment `find` gives npos, and the minimum leaves the text as it is. A # with no
    // blank before it belongs to the word.
    text.resize(std::min(text.size(), text.find(" #")));
    std::replace_if(
        text.begin(), text.end(),
        [](char sign) { return std::string_view("[],\"'\r").find(sign) != std::string_view::npos; }, ' ');
    return words(text);
}

/// The first word of each key directly under `templates:`.
std::vector<std::string> templateNames(const std::string& text) {
    // Found by indentation alone, so that the holder of a template is known without parsing every
    // recipe.
    std::vector<std::string> names;
    bool inside = false;
    std::size_t depth = 0;
    forEachLine(text, [&](std::string_view line) {
        const auto indent = line.find_first_not_of(' ');
        if (indent == std::string_view::npos || line[indent] == '#') return;
        if (indent == 0) inside = line.starts_with("templates:");
        if (indent == 0 || !inside) return;
        // The first name sets the depth, and deeper lines are the templates' content. `  button
        // w=10:` gives "button".
        if (names.empty()) depth = indent;
        if (indent == depth && line[indent] != '-')
            names.emplace_back(line.substr(indent, line.find_first_of(" :", indent) - indent));
    });
    return names;
}

// Maps are merged key by key, and other values replace what was there. An empty map replaces too,
// which lets a recipe clear what it inherits. The clone keeps later merges into `base` away from
// the recipe's cached settings.
void mergeInto(Value& base, const Value& over) {
    for (const auto& [key, value] : over.entries()) {
        Value old = base[key];
        if (old.isMap() && value.isMap() && !value.empty())
            mergeInto(old, value);
        else
            base.set(key, value.clone());
    }
}

/// Collects entries so that each file has one.
class Shelf {
public:
    /// Takes the place of every entry that shares a file with it.
    void replace(Entry entry) {
        // One shared file is enough to displace the whole old entry: a new frame 2 also removes
        // the old frames 1 and 3.
        for (const auto& path : entry.paths)
            if (const auto found = owners_.find(entry.folder + path); found != owners_.end()) {
                // The emptied entry stays in the list, as removing it would shift the indices in
                // `owners_`; `take` drops it.
                Entry& old = entries_[found->second];
                for (const auto& oldPath : std::exchange(old.paths, {}))
                    owners_.erase(old.folder + oldPath);
            }
        // Has to come before the push, while the size is still the index that the entry will get.
        for (const auto& path : entry.paths)
            owners_[entry.folder + path] = entries_.size();
        entries_.push_back(std::move(entry));
    }

    /// Gives way to the entries that are there.
    void add(Entry entry, std::vector<std::string>& clashes) {
        bool reported = false;
        // Just the shared paths are dropped: if a.png is taken, an entry for a.png and b.png still
        // supplies b.png.
        std::erase_if(entry.paths, [&](const std::string& path) {
            const auto found = owners_.find(entry.folder + path);
            if (found == owners_.end()) return false;
            // One message per entry is enough, even if many of its frames clash.
            if (!std::exchange(reported, true))
                clashes.push_back(fmt::format("{}: {}{} is already described at {}", entry.item.origin.text(),
                                              entry.folder, path, entries_[found->second].item.origin.text()));
            return true;
        });
        // No path is shared by now, so this merely appends.
        replace(std::move(entry));
    }

    std::vector<Entry> take() {
        // An entry whose single line is `none` first displaces the inherited file and then
        // vanishes here, which leaves that file out. Filtering earlier would bring the inherited
        // one back.
        std::erase_if(entries_, [](const Entry& entry) { return entry.paths.empty() || entry.isJust("none"); });
        return std::move(entries_);
    }

private:
    std::vector<Entry> entries_;
    // From folder and path to the index in `entries_`; outdated once `take` has run.
    std::map<std::string, std::size_t> owners_;
};

}

Bundle Bundle::orThrow() && {
    if (!faults.empty()) throw RecipeError(faults.front());
    return std::move(*this);
}

Library::Library(const std::vector<std::string>& folders, const std::vector<std::string>& sets) {
    for (const auto& folder : folders) {
        // A directory is walked in no particular order. Sorting the paths keeps the recipes' order
        // the same from run to run, and that order decides which entry gives way.
        std::set<std::string> paths;
        for (const auto& file : fs::recursive_directory_iterator(folder))
            if (file.path().extension() == ".yaml") paths.insert(file.path());
        for (const auto& path : paths) {
            // Origins start at the content folder where possible, so messages and `identity_` do
            // not depend on where the project lies.
            const auto inProject = path.rfind("standin/content/");
            read(path, path.substr(inProject == std::string::npos ? 0 : inProject));
        }
    }
    applySets(sets);
    // Made after the sets are applied, so it covers the recipes that remain and their order. The
    // zero byte marks where one recipe ends.
    std::string all;
    for (const Recipe& recipe : recipes_)
        all.append(recipe.origin.text()).append(recipe.folder).append(recipe.text).push_back('\0');
    identity_ = md5(all);
}

void Library::read(const std::string& path, const std::string& shownAs) {
    // The added separator closes the last document like the others. A file that cannot be read
    // counts as empty.
    const std::string all = platform::disk::read(path).value_or("") + "\n---";
    Origin start{shownAs, 1};
    int number = 0;
    std::size_t documentStart = 0;
    forEachLine(all, [&](std::string_view line) {
        ++number;
        if (!line.starts_with("---")) return;
        const auto lineStart = static_cast<std::size_t>(line.data() - all.data());
        add(start, all.substr(documentStart, lineStart - documentStart));
        // Lines are counted from 1 in the whole file, so a document's origin is the line after its
        // separator.
        start.line = number + 1;
        documentStart = lineStart + line.size() + 1;
    });
}

void Library::add(Origin origin, std::string text) {
    Recipe recipe{std::move(origin), std::move(text)};
    recipe.templates = templateNames(recipe.text);
    bool hasFiles = false, hasPlace = false;
    std::vector<std::string> furtherPacks;
    // Reads the unindented `key: value` lines alone; the proper parsing comes later, in `parsed`.
    forEachLine(recipe.text, [&](std::string_view line) {
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || line.starts_with(' ') || line.starts_with('#')) return;
        const std::string key(line.substr(0, colon));
        const auto values = headerWords(std::string(line.substr(colon + 1)));
        // Must stand before the check for values, because `files:` usually has nothing after it on
        // its line.
        hasFiles |= key == "files";
        if (values.empty()) return;
        const std::string& first = values.front();
        if (key == "url") recipe.urls = values;
        if (key == "when") recipe.when = values;
        if (key == "unless") recipe.unless = values;
        if (key == "machine") recipe.machine = first;
        if (key == "bundled") recipe.bundled = first != "false";
        if (key == "pack") furtherPacks.assign(values.begin() + 1, values.end());
        // An explicit `url` wins in either order: written first it blocks this, and written later
        // it overwrites it.
        if (key == "pack" && recipe.urls.empty()) recipe.urls = {"res/" + first};
        // `bundled: true` sets the flag alone, while `bundled: art` also names art/ as the folder.
        if (key == "pack" || key == "loose" || (key == "bundled" && first != "true" && first != "false")) {
            recipe.folder = asFolder(first);
            hasPlace = true;
        }
    });
    // "40033_amazon" is served as theme_resource/theme40033_amazon but unpacks into
    // theme_resource/theme40033/.
    if (const auto id = idOf(recipe.machine) ? idOf(recipe.machine) : variantOf(recipe.machine)) {
        recipe.urls.push_back(std::string(kMachineFolder) + recipe.machine);
        recipe.folder = fmt::format("{}{}/", kMachineFolder, *id);
    }
    if (hasFiles && !hasPlace && recipe.machine.empty())
        recipe.origin.fail("say where the files go, with 'pack:', 'bundled:', 'loose:' or 'machine:'");
    // `pack: a b` makes a second recipe from the same text, with folder b/ and url res/b. It gives
    // up its templates, or `findTemplate` would find two holders for each name.
    for (const auto& folder : furtherPacks) {
        Recipe& twin = recipes_.emplace_back(recipe);
        twin.folder = asFolder(folder);
        twin.urls = {"res/" + folder};
        twin.templates.clear();
    }
    // A document with no place, template or machine is dropped, such as the empty one before a
    // leading `---`.
    if (hasPlace || !recipe.templates.empty() || !recipe.machine.empty()) recipes_.push_back(std::move(recipe));
}

void Library::applySets(const std::vector<std::string>& sets) {
    // Checked before anything is erased, since the recipe that mentions a set may be the very one
    // it removes.
    for (const auto& set : sets)
        if (std::none_of(recipes_.begin(), recipes_.end(), [&](const Recipe& recipe) {
                return contains(recipe.when, set) || contains(recipe.unless, set);
            }))
            throw RecipeError(fmt::format("no recipe mentions the set '{}'", set));
    auto anyOn = [&](const std::vector<std::string>& names) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return contains(sets, name); });
    };
    // `unless` wins over `when`; a recipe without either stays.
    std::erase_if(recipes_, [&](const Recipe& recipe) {
        return anyOn(recipe.unless) || (!recipe.when.empty() && !anyOn(recipe.when));
    });
    // What a set switches on comes last, and so replaces the usual files.
    std::stable_partition(recipes_.begin(), recipes_.end(), [](const Recipe& recipe) { return recipe.when.empty(); });
}

// Fills a cache inside a const recipe, so callers need `mutex_`, which `gather` and `machine`
// take. If the parsing throws, nothing is kept and the next call tries again.
const Parsed& Library::parsed(const Recipe& recipe) const {
    if (!recipe.parsed) recipe.parsed = parseYaml(recipe.text, recipe.origin);
    return *recipe.parsed;
}

const Item& Library::findTemplate(const std::string& name, const Origin& user) const {
    Recipes holders;
    for (const Recipe& recipe : recipes_)
        if (contains(recipe.templates, name)) holders.push_back(&recipe);
    // A template in the user's own file hides those of the same name elsewhere. If more than one
    // holder is left after that, the name is ambiguous and fails.
    auto isElsewhere = [&](const Recipe* recipe) { return recipe->origin.file != user.file; };
    if (!std::all_of(holders.begin(), holders.end(), isElsewhere)) std::erase_if(holders, isElsewhere);
    if (holders.size() > 1)
        user.fail(fmt::format("both {} and {} have a template '{}'", holders[0]->origin.text(),
                              holders[1]->origin.text(), name));
    // The returned item lives in the recipe's parsed content, so it stays valid as long as the
    // recipes are left in place.
    for (const Recipe* holder : holders)
        for (const Item& item : parsed(*holder).templates)
            if (item.text.substr(0, item.text.find(' ')) == name) return item;
    user.fail(fmt::format("there is no template '{}'", name));
}

Templates Library::templates() const {
    // Holds `this`, so the library must outlive an expansion made with it and must not move
    // meanwhile.
    return [this](const std::string& name, const Origin& user) -> const Item& { return findTemplate(name, user); };
}

// Appends the recipes a machine is made of, from the most general to its own, because later ones
// override earlier ones. For 5 with `like: 4` the order is default, 4, 5.
void Library::addLineage(const std::string& machine, const Origin& asker, Recipes& lineage, int depth) const {
    // Bounds the recursion, which would not end if two machines were like each other.
    if (depth > 16) asker.fail("this machine is like itself");
    Recipes own;
    for (const Recipe& recipe : recipes_)
        if (recipe.machine == machine) own.push_back(&recipe);
    // A missing `default` is no error, since it is asked for on behalf of every other machine.
    if (own.empty() && machine != "default") asker.fail(fmt::format("there is no machine '{}' to be like", machine));
    if (machine != "default") addLineage("default", asker, lineage, depth + 1);
    for (const Recipe* recipe : own) {
        const Value like = parsed(*recipe).settings["like"];
        // `like` may be a list or one text with several names; a single value is wrapped so that
        // both take the same path.
        for (const Value base : like.isTable() ? like : Value::list({like}))
            for (const auto& name : words(base.asText()))
                addLineage(name, recipe->origin, lineage, depth + 1);
    }
    // A base reached along two ways keeps its first place, so it cannot override something more
    // specific.
    for (const Recipe* recipe : own)
        if (std::find(lineage.begin(), lineage.end(), recipe) == lineage.end()) lineage.push_back(recipe);
}

Value Library::merged(const Recipes& lineage) const {
    Value settings = Value::map();
    for (const Recipe* recipe : lineage)
        mergeInto(settings, parsed(*recipe).settings);
    return settings;
}

std::vector<Entry> Library::machineEntries(const Recipe& recipe) const {
    Recipes lineage;
    addLineage(recipe.machine, recipe.origin, lineage);
    // Several recipes of one machine make one whole, which the last of them carries.
    if (lineage.back() != &recipe) return {};
    // One look is made from the merged settings, so inherited files are painted with this
    // machine's variables and style.
    const Look look = machineLook(merged(lineage), recipe.origin);
    const Expansion expansion(templates(), look.variables, look.style);
    Shelf shelf;
    for (const Recipe* part : lineage) {
        // Inherited files go into this machine's folder, not that of the machine they were written
        // for, and later parts replace earlier ones.
        for (Entry& entry : expansion.entries(parsed(*part).files, recipe.folder))
            shelf.replace(std::move(entry));
        for (Entry& entry : expansion.entries(parsed(*part).logos, fmt::format("{}{}/", kLogoFolder, recipe.machine)))
            shelf.replace(std::move(entry));
    }
    return shelf.take();
}

// The result refers to the recipe's cache or to `scratch`, so `scratch` must live as long as the
// result is used.
const std::vector<Entry>& Library::entriesOf(const Recipe& recipe, std::vector<Entry>& scratch) const {
    if (recipe.entries) return *recipe.entries;
    // Each machine's are worked out again when asked for: kept, those of a tour of every machine took tens of
    // megabytes, and a machine's pack is seldom asked for twice.
    if (idOf(recipe.machine) || variantOf(recipe.machine)) return scratch = machineEntries(recipe);
    // A machine without an id, such as `default`, is there for others to build on and has no files
    // of its own.
    if (!recipe.machine.empty()) return recipe.entries.emplace();
    const Parsed& content = parsed(recipe);
    // Catches misspelt keys, which would otherwise go unnoticed. Nothing is cached on a failure,
    // so the fault shows up again at the next request.
    for (const auto& [key, value] : content.settings.entries())
        if (kPackKeys.find(' ' + key + ' ') == std::string_view::npos)
            recipe.origin.fail(fmt::format("unknown key '{}'; files go under 'files:'", key));
    const Look look = packLook(content.settings, recipe.origin);
    return recipe.entries.emplace(
        Expansion(templates(), look.variables, look.style).entries(content.files, recipe.folder));
}

// Collects the entries of the recipes that `wanted` accepts. A recipe that fails adds its fault to
// the bundle and the others still count.
template <class Wanted>
Bundle Library::gather(Wanted wanted) const {
    const std::scoped_lock lock(mutex_);
    std::set<std::string> machines;
    // One wanted recipe brings in all those of its machine. The last of them carries the machine's
    // entries, so picking just an earlier one would yield nothing.
    for (const Recipe& recipe : recipes_)
        if (!recipe.machine.empty() && wanted(recipe)) machines.insert(recipe.machine);
    Bundle bundle;
    Shelf shelf;
    for (const Recipe& recipe : recipes_) {
        if (!wanted(recipe) && !machines.contains(recipe.machine)) continue;
        try {
            std::vector<Entry> scratch;
            for (const Entry& entry : entriesOf(recipe, scratch)) {
                // Recipes without `when` give way to what is there and report a clash. Those that
                // a set switched on replace it silently, and `applySets` has put them last for
                // this.
                if (recipe.when.empty())
                    shelf.add(entry, bundle.clashes);
                else
                    shelf.replace(entry);
            }
        } catch (const RecipeError& error) {
            bundle.faults.emplace_back(error.what());
        }
    }
    bundle.entries = shelf.take();
    return bundle;
}

std::vector<int> Library::machineIds() const {
    std::set<int> ids;
    for (const Recipe& recipe : recipes_)
        if (const auto id = idOf(recipe.machine)) ids.insert(*id);
    return {ids.begin(), ids.end()};
}

// The settings include what the machine inherits; "file" is that of its first recipe. An unknown
// id gives an empty value.
Value Library::machine(int id) const {
    const std::scoped_lock lock(mutex_);
    for (const Recipe& recipe : recipes_) {
        if (idOf(recipe.machine) != id) continue;
        Recipes lineage;
        addLineage(recipe.machine, recipe.origin, lineage);
        return merged(lineage).set("file", recipe.origin.file);
    }
    return {};
}

std::vector<std::string> Library::packPaths() const {
    std::set<std::string> paths;
    for (const Recipe& recipe : recipes_)
        paths.insert(recipe.urls.begin(), recipe.urls.end());
    return {paths.begin(), paths.end()};
}

/// Editions ask for variants of some packs, and some keep their sale art in a folder of their own ("sale/marbek/...");
/// without a recipe of its own a variant is the plain pack.
std::string Library::servedAs(std::string_view serverPath) const {
    // "sale/marbek/spring_sp" is tried as sale/marbek/spring_sp, sale/marbek/spring,
    // sale/spring_sp and sale/spring, in that order.
    std::vector<std::string> asked{std::string(serverPath)};
    if (serverPath.starts_with(kSaleFolder)) {
        const auto editionEnd = serverPath.find('/', kSaleFolder.size());
        if (editionEnd != std::string_view::npos)
            asked.push_back(fmt::format("{}{}", kSaleFolder, serverPath.substr(editionEnd + 1)));
    }
    for (std::string_view path : asked) {
        // The empty variant comes first, so a path with a recipe of its own is not cut down to the
        // plain pack.
        for (std::string_view variant : {"", "_sp", "_amazon"}) {
            if (!path.ends_with(variant)) continue;
            const std::string_view url = path.substr(0, path.size() - variant.size());
            for (const Recipe& recipe : recipes_)
                if (contains(recipe.urls, url)) return std::string(url);
        }
    }
    return {};
}

std::optional<std::string> Library::packFolder(std::string_view serverPath) const {
    const std::string url = servedAs(serverPath);
    for (const Recipe& recipe : recipes_)
        if (contains(recipe.urls, url)) return recipe.folder;
    return std::nullopt;
}

// Gives nullopt for a path that no recipe serves, but throws if one of the pack's recipes has a
// fault.
std::optional<Bundle> Library::pack(std::string_view serverPath) const {
    const std::string url = servedAs(serverPath);
    if (url.empty()) return std::nullopt;
    Bundle bundle = gather([&](const Recipe& recipe) { return contains(recipe.urls, url); }).orThrow();
    // A machine's entries include its logos, which lie outside the folder that this pack fills.
    if (url.starts_with(kMachineFolder))
        std::erase_if(bundle.entries, [](const Entry& entry) { return entry.folder.starts_with(kLogoFolder); });
    return bundle;
}

Bundle Library::bundled() const {
    return gather([](const Recipe& recipe) { return recipe.bundled; });
}

// Both directions count: "res/sh" meets res/shop/, which starts with it, as well as res/, which
// contains it. An empty folder meets every prefix.
Bundle Library::near(std::string_view prefix) const {
    return gather([&](const Recipe& recipe) {
        auto overlaps = [&](const std::string& folder) {
            return prefix.starts_with(folder) || folder.starts_with(prefix);
        };
        // A variant shares the plain machine's folder, so with both present their files would
        // clash.
        if (variantOf(recipe.machine)) return false;
        // Logos lie outside the machine's own folder and need a test of their own.
        return overlaps(recipe.folder) ||
               (!recipe.machine.empty() && overlaps(fmt::format("{}{}/", kLogoFolder, recipe.machine)));
    });
}

// `part` may match anywhere in the shown path. For a machine, `gather` also adds its recipes from
// other files, so the entries can reach beyond the file asked for.
Bundle Library::writtenIn(std::string_view part) const {
    return gather([&](const Recipe& recipe) {
        return recipe.origin.file.find(part) != std::string::npos && !variantOf(recipe.machine);
    });
}

std::vector<std::string> Library::fileNames() const {
    std::set<std::string> names;
    for (const Recipe& recipe : recipes_)
        names.insert(recipe.origin.file);
    return {names.begin(), names.end()};
}

// Each pack is gathered separately, because the same file in two packs is no clash.
std::vector<std::string> Library::clashes() const {
    std::vector<std::string> all = bundled().orThrow().clashes;
    for (const auto& url : packPaths()) {
        // The parts of a machine are meant to replace one another, which `machineEntries` does
        // without reporting.
        if (url.starts_with(kMachineFolder)) continue;
        // There is always a pack here: `servedAs` tries the path unchanged first, and these paths
        // come from the recipes. The clashes are held by value because the bundle is gone after
        // this statement.
        const auto more = pack(url)->clashes;
        all.insert(all.end(), more.begin(), more.end());
    }
    return all;
}

// The longest matching folder wins, as the most specific one, and the first recipe wins among
// equals. An empty folder is passed over, since it would match every path.
std::optional<std::pair<Origin, std::string>> Library::home(std::string_view path) const {
    const Recipe* best = nullptr;
    for (const Recipe& recipe : recipes_)
        if (!recipe.folder.empty() && path.starts_with(recipe.folder) &&
            (!best || recipe.folder.size() > best->folder.size()))
            best = &recipe;
    if (!best) return std::nullopt;
    return std::pair{best->origin, best->folder};
}

}
