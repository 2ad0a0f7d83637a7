/*
 * Converts between XML property lists and Value trees. Reading recurses from readValue() into
 * readArray() and readDict() and back, and one bad node anywhere makes the whole parse give
 * nothing. Writing walks the tree the same way and appends nodes to a pugixml document. Both
 * directions count depth from 1 and stop beyond Value::kMaxDepth.
 */
#include "shell/PropertyList.h"

#include "core/Error.h"

#include <pugixml.hpp>
#include <sstream>

namespace platform {
namespace {

std::optional<Value> readValue(pugi::xml_node node, int depth);

std::optional<Value> readArray(pugi::xml_node node, int depth) {
    Value list = Value::list();
    for (const pugi::xml_node child : node.children()) {
        // Text between elements is skipped, including the blank that the parse flags keep when it
        // is an element's sole content.
        if (child.type() != pugi::node_element) continue;
        const auto item = readValue(child, depth + 1);
        if (!item) return std::nullopt;
        list.push(*item);
    }
    return list;
}

std::optional<Value> readDict(pugi::xml_node node, int depth) {
    Value map = Value::map();
    // An empty handle means that a key is due next; a set one means that its value is due.
    pugi::xml_node key;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (!key) {
            if (std::string_view(child.name()) != "key") return std::nullopt;
            key = child;
            continue;
        }
        const auto value = readValue(child, depth + 1);
        if (!value) return std::nullopt;
        map.set(key.child_value(), *value);
        key = {};
    }
    // A key still waiting here had no value after it, so the dict is refused; an empty dict
    // passes.
    return key ? std::nullopt : std::optional(map);
}

// Turns a number that did not convert into a failed read, so that "abc" in an integer element is
// not taken for an absent value.
template <class T>
std::optional<Value> present(const std::optional<T>& number) {
    return number ? std::optional(Value(*number)) : std::nullopt;
}

std::optional<Value> readValue(pugi::xml_node node, int depth) {
    if (depth > Value::kMaxDepth) return std::nullopt;
    const std::string_view tag = node.name();
    if (tag == "dict") return readDict(node, depth);
    if (tag == "array") return readArray(node, depth);
    if (tag == "true" || tag == "false") return Value(tag == "true");

    const Value text = node.child_value();
    if (tag == "string" || tag == "date" || tag == "data") return text;
    if (tag == "integer") return present(text.optInt64());
    if (tag == "real") return present(text.optDouble());
    // An unknown tag ends here, and so does the empty name of a null node, as when the document
    // has no plist element.
    return std::nullopt;
}

void writeValue(pugi::xml_node parent, const Value& value, int depth) {
    if (depth > Value::kMaxDepth) fail("a table is nested too deep for a property list");
    if (value.isBool()) {
        parent.append_child(value ? "true" : "false");
    } else if (value.isNumber()) {
        parent.append_child(value.isWhole() ? "integer" : "real").text() = value.toJson().c_str();
    } else if (value.isMap()) {
        pugi::xml_node dict = parent.append_child("dict");
        for (const auto& [key, entry] : value.entries()) {
            dict.append_child("key").text() = key.c_str();
            writeValue(dict, entry, depth + 1);
        }
    } else if (value.isList()) {
        const pugi::xml_node array = parent.append_child("array");
        for (const Value& item : value)
            writeValue(array, item, depth + 1);
    } else {
        // Whatever is no boolean, number, map or list is written as text.
        parent.append_child("string").text() = value.asText().c_str();
    }
}

}

std::optional<Value> parsePropertyList(std::string_view xml) {
    pugi::xml_document document;
    // By default pugixml drops text made only of blanks; the extra flag keeps it when it is the
    // sole child, so a string holding one space survives while indentation is still dropped.
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
        return std::nullopt;
    return readValue(document.child("plist").first_child(), 1);
}

std::string toPropertyList(const Value& value) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("plist");
    root.append_attribute("version") = "1.0";
    writeValue(root, value, 1);
    std::ostringstream xml;
    document.save(xml, "  ");
    return xml.str();
}

}
