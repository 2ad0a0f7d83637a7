/*
 * Turns values into log text and sends each line both to the engine's log and to the optional
 * developer file. Tables are written recursively, one tab deeper per level.
 */
#include "Utils/Log.h"

#include "Config.h"

#include <fstream>

namespace casino::log {
namespace {

/// Also what ends the dump of a table that contains itself.
constexpr int kMaxDumpDepth = 12;

std::string scalarText(const Value& value) {
    if (value.isAbsent()) return "nil";
    if (value.isBool()) return value ? "true" : "false";
    return value.asText();
}

// Expects a table. Depth is both the indent and the guard on recursion: a table nested in level 12
// is written as `Table{...}` and not entered.
void appendEntries(std::string& out, const Value& table, int depth) {
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    for (const auto& [key, value] : table.entries()) {
        if (!value.isTable()) {
            out += fmt::format("{}{}:{}\n", indent, key, scalarText(value));
        } else if (depth >= kMaxDumpDepth) {
            out += fmt::format("{}{}:Table{{...}}\n", indent, key);
        } else {
            out += fmt::format("{}{}:Table={{\n", indent, key);
            appendEntries(out, value, depth + 1);
            out += indent + "\t}\n";
        }
    }
}

}

bool isDebugEnabled() {
    return config().logLevel == static_cast<int>(LOGLEVEL::DEBUG) || appDebugMode();
}

std::string dump(std::initializer_list<Value> values) {
    std::string out = "\n";
    // An absent value ends with a tab, so the next value follows on the same line.
    for (const Value& value : values)
        out += detail::loggable(value) + (value.isAbsent() ? '\t' : '\n');
    return out;
}

void writeLogToFile(std::string_view line) {
    const std::string& path = developerConfig().logFilePath;
    // Opened and closed for each line, so a line is flushed to the file before the call returns.
    if (!path.empty()) std::ofstream(path, std::ios::app) << line << '\n';
}

std::string detail::loggable(const Value& value) {
    if (!value.isTable()) return scalarText(value);
    std::string out = "table{\n";
    appendEntries(out, value, 1);
    return out + "\t}";
}

void detail::write(LogLevel level, std::string_view line) {
    logLine(level, line);
    writeLogToFile(line);
}

}
