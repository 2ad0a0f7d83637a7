/*
 * Hooks into the game's link and, while active, damages about half of the frames that pass through
 * it, up to three fields in each. For each field to spoil, the payload is flattened anew into
 * places with their paths, one is chosen by path, and its value is removed, lengthened or replaced
 * by an odd one. The history is told just before the change is made.
 */
#include "sim/Damage.h"

#include "harness/Link.h"

#include <fmt/core.h>

#include <limits>

namespace tools {

using namespace platform;

namespace {

constexpr double kReplyRate = 0.5;
constexpr int kMostFieldsAtOnce = 3;

/// A place in a reply. A list's keys spell its indexes.
struct Field {
    Value table;
    std::string key;
    std::string path;

    Value get() const { return table.isList() ? table[Value(key).asInt()] : table[key]; }

    void set(const Value& value) {
        if (!table.isList())
            table.set(key, value);
        else if (value.isAbsent())
            table.removeAt(Value(key).asInt());
        else
            table.set(Value(key).asInt(), value);
    }
};

// Lists a field before its descendants, so that a whole table can be spoiled as well as a single
// leaf.
void collect(const Field& field, List<Field>& fields) {
    fields.push(field);
    const Value value = field.get();
    for (const Value::Entry& entry : value.entries())
        collect({value, entry.key, field.path + "/" + entry.key}, fields);
}

List<Value> oddNumbers() {
    using Int = std::numeric_limits<int>;
    using Int64 = std::numeric_limits<std::int64_t>;
    return {0,
            -1,
            0.5,
            7,
            99,
            -1000,
            50'000,
            30'000'000,
            1e12,
            Int::max(),
            Int::min(),
            Int64::max(),
            Int64::min(),
            1e300,
            -1e300,
            1e-300,
            "9223372036854775807"};
}

List<Value> oddOthers() {
    return {true,
            false,
            "",
            "x",
            "{} %s %d",
            "../..",
            std::string(5000, 'W'),
            Value::list(),
            json("[[]]"),
            json("[-1, 2147483647]"),
            json(R"({"x": 1})")};
}

}

Damage::Damage(Harness& game, History& history, std::uint64_t seed) : game_(game), history_(history), random_(seed) {
    game_.link().tamper = [this](const Value& frame) {
        if (!active_ || !random_.chance(kReplyRate)) return;
        for (int left = random_.between(1, kMostFieldsAtOnce); left > 0 && frame.size() > 1; --left)
            spoilOneField(frame);
    };
}

Damage::~Damage() {
    // The hook holds this object's address, so it must not stay behind in the link.
    game_.link().tamper = nullptr;
}

void Damage::spoilOneField(Value frame) {
    List<Field> fields;
    collect({frame, "2", frame[1].asText()}, fields);
    List<std::string> paths;
    for (const Field& field : fields)
        paths.push(field.path);

    Field& field = fields[novelty_.choose(paths, random_)];
    const Value value = spoiled(field.get());
    history_.note(fmt::format("{} is damaged: {:.60}", field.path, value.isAbsent() ? "missing" : value.toJson()));
    field.set(value);
    ++count_;
}

Value Damage::spoiled(const Value& sound) {
    if (random_.chance(0.15)) return {};
    if (sound.isList() && !sound.empty() && random_.chance(0.3)) {
        Value longer;
        // The index wraps into 1 to size: in a list of three, 2 gives entry 3, and 3 gives entry 1
        // again.
        for (int index : range(0, sound.size() + random_.pick<int>({0, 5, 100})))
            longer.push(sound[index % sound.size() + 1].clone());
        return longer;
    }
    // After the 15% that go missing, a number draws from oddNumbers in 68 cases of 100 (0.85 *
    // 0.8) and from oddOthers in 17.
    return random_.pick(random_.chance(sound.isNumber() ? 0.8 : 0.3) ? oddNumbers() : oddOthers());
}

}
