/*
 * Seals each secret with one random key and keeps it in a file named by the hash of its name, in
 * the same folder as the key file. Only set() creates the key, when no usable one is found; get()
 * merely reads it.
 */
#include "shell/ProtectedStorage.h"

#include "shell/Files.h"
#include "shell/detail/Crypto.h"
#include "shell/detail/Disk.h"
#include "shell/detail/Log.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr const char* kKeyFile = "key";

}

ProtectedStorage::ProtectedStorage(std::string_view folder, bool durableWrites)
    : folder_(disk::folderPath(folder)), durableWrites_(durableWrites) {}

std::string ProtectedStorage::get(std::string_view key) const {
    const auto sealed = disk::read(pathOf(key));
    if (!sealed) return {};
    const auto sealingKey = readSealingKey();
    // A value whose sealing key is missing or has the wrong size is reported like one that fails
    // to unseal.
    const auto secret = sealingKey ? crypto::unseal(*sealed, *sealingKey) : std::nullopt;
    if (!secret) logError("the protected value \"{}\" is damaged", key);
    return secret.value_or("");
}

bool ProtectedStorage::set(std::string_view key, std::string_view secret) {
    try {
        const auto known = readSealingKey();
        // A new key is on disk before the secret sealed with it is written, so a failure in
        // between cannot leave a secret without its key.
        const std::string sealed = crypto::seal(secret, known ? *known : makeSealingKey());
        disk::replace(pathOf(key), sealed, {.durable = durableWrites_, .ownerOnly = true});
        return true;
    } catch (const std::system_error& error) {
        logError("cannot save the protected value \"{}\": {}", key, error.code().message());
        return false;
    }
}

bool ProtectedStorage::remove(std::string_view key) {
    std::error_code error;
    // A file that was not there sets no error, so removing an unknown key returns true.
    fs::remove(pathOf(key), error);
    if (error) logError("cannot remove the protected value \"{}\": {}", key, error.message());
    return !error;
}

std::string ProtectedStorage::pathOf(std::string_view key) const {
    return folder_ + hashName(key);
}

std::optional<std::string> ProtectedStorage::readSealingKey() const {
    auto key = disk::read(folder_ + kKeyFile);
    return key && key->size() == crypto::kSealingKeySize ? key : std::nullopt;
}

std::string ProtectedStorage::makeSealingKey() {
    fs::create_directories(folder_);
    // The folder is closed to other users before the key is written into it.
    fs::permissions(folder_, fs::perms::owner_all);
    std::string key = crypto::randomBytes(crypto::kSealingKeySize);
    disk::replace(folder_ + kKeyFile, key, {.durable = durableWrites_, .ownerOnly = true});
    return key;
}

}
