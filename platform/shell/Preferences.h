#pragma once

#include "core/Value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class KeyValueStore;

/// Small typed values that last across runs. Each change is saved at once, so there is nothing to flush.
/// A value read as another type is converted where that makes sense ("5" reads as 5), else the fallback is given.
class Preferences {
public:
    explicit Preferences(KeyValueStore& store) : store_(store) {}

    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    std::int64_t getInt64(std::string_view key, std::int64_t fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    /// The value with the type it was stored as; absent when there is none.
    Value get(std::string_view key) const;
    bool has(std::string_view key) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, std::int64_t value);
    void setDouble(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);
    void remove(std::string_view key);

private:
    KeyValueStore& store_;
};

/// The current shell's preferences.
Preferences& preferences();

}
