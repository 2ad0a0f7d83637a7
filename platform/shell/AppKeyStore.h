#pragma once

#include <string>
#include <string_view>

namespace platform {

class KeyValueStore;

/// Texts that the shell leaves for the client, such as the payload of a push notification.
class AppKeyStore {
public:
    explicit AppKeyStore(KeyValueStore& store) : store_(store) {}

    /// Empty when there is none.
    std::string get(std::string_view key) const;
    void set(std::string_view key, std::string_view text);

private:
    KeyValueStore& store_;
};

}
