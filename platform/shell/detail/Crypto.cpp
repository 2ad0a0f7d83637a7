/*
 * Keeps hex, random, hash and secret-box work on strings by passing their bytes to libsodium.
 * seal() puts a fresh nonce in front of the box and unseal() takes it from there, so a sealed
 * string needs only its key to be opened. The random, hash and sealing functions run start()
 * first, seal() through randomBytes().
 */
#include "shell/detail/Crypto.h"

#include <sodium.h>
#include <stdexcept>

namespace platform::crypto {

static_assert(kSealingKeySize == crypto_secretbox_KEYBYTES);

void start() {
    static const bool started = sodium_init() >= 0;
    if (!started) throw std::runtime_error("libsodium cannot start");
}

std::string toHex(std::string_view bytes) {
    // sodium_bin2hex also writes a closing zero, so 3 bytes need 6 digits and 1 more, which is
    // popped off below.
    std::string hex(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytesOf(bytes), bytes.size());
    hex.pop_back();
    return hex;
}

std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.empty()) return std::string();
    std::string bytes(hex.size() / 2, '\0');
    std::size_t size = 0;
    if (sodium_hex2bin(writableBytesOf(bytes), bytes.size(), hex.data(), hex.size(), " \r\n", &size, nullptr) != 0)
        return std::nullopt;
    // Skipped blanks and line ends leave the buffer too long: "0a", CR, LF, "0b" is 6 characters,
    // so 3 bytes were set aside and 2 are kept.
    bytes.resize(size);
    return bytes;
}

std::string randomBytes(std::size_t count) {
    start();
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

std::string digest(std::string_view bytes, std::size_t size) {
    start();
    std::string hash(size, '\0');
    crypto_generichash(writableBytesOf(hash), size, bytesOf(bytes), bytes.size(), nullptr, 0);
    return hash;
}

std::string seal(std::string_view plain, std::string_view key) {
    const std::string nonce = randomBytes(crypto_secretbox_NONCEBYTES);
    std::string box(plain.size() + crypto_secretbox_MACBYTES, '\0');
    crypto_secretbox_easy(writableBytesOf(box), bytesOf(plain), plain.size(), bytesOf(nonce), bytesOf(key));
    return nonce + box;
}

std::optional<std::string> unseal(std::string_view sealed, std::string_view key) {
    start();
    // A shorter input cannot hold a nonce and a tag, and the subtraction below would wrap.
    if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    const std::string_view box = sealed.substr(crypto_secretbox_NONCEBYTES);
    std::string plain(box.size() - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(writableBytesOf(plain), bytesOf(box), box.size(), bytesOf(sealed), bytesOf(key)) !=
        0)
        return std::nullopt;
    return plain;
}

}
