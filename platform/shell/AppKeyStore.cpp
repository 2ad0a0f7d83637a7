/*
 * Keeps the shell's texts under one store name of their own, and reads a missing key as empty.
 */
#include "shell/AppKeyStore.h"

#include "shell/KeyValueStore.h"

namespace platform {
namespace {

constexpr std::string_view kStore = "shell/app-keys";

}

std::string AppKeyStore::get(std::string_view key) const {
    return store_.get(kStore, key).value_or("");
}

void AppKeyStore::set(std::string_view key, std::string_view text) {
    store_.set(kStore, key, text);
}

}
