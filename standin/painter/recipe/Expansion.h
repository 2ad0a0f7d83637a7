#pragma once

#include "painter/recipe/Line.h"
#include "painter/recipe/Style.h"

#include <functional>
#include <map>

namespace standin::paint {

using Variables = std::map<std::string, std::string>;
/// Finds the template of a name for the line that uses it.
using Templates = std::function<const Item&(const std::string& name, const Origin& user)>;

/// One thing to paint, with nothing left to substitute: a file, or the frames of an animation.
struct Entry {
    /// Where the client knows the files: empty, or ending with "/".
    std::string folder;
    /// Relative to the folder.
    std::vector<std::string> paths;
    /// The text is the file's ending and the settings after its name; the children are what to paint.
    Item item;
    Style style;

    std::string ending() const;
    /// Whether all that the recipe says is this one word.
    bool isJust(std::string_view word) const { return item.children.size() == 1 && item.children[0].text == word; }
    /// A text that differs whenever the painted bytes may differ.
    std::string fingerprint() const;
};

/// Resolves variables, templates and patterns.
class Expansion {
public:
    Expansion(Templates templates, Variables variables, Style style)
        : templates_(std::move(templates)), variables_(std::move(variables)), style_(std::move(style)) {}

    std::vector<Entry> entries(const std::vector<Item>& files, const std::string& folder) const;

private:
    struct Group {
        std::string prefix;
        std::string settings;
    };

    void addFile(Item file, const Group& group, std::vector<Entry>& entries) const;
    void addLine(Item line, std::vector<Item>& lines) const;
    /// The template that a `use` line names, and the expansion that holds its arguments.
    std::pair<const Item&, Expansion> enter(const Item& use) const;
    std::string withVariables(std::string text) const;
    void resolveVariables(Item& item) const;

    Templates templates_;
    Variables variables_;
    Style style_;
    int depth_ = 0;
};

}
