/*
 * Makes Ed25519 key pairs, signs bytes and checks signatures with libsodium, which works on raw
 * bytes while callers see only hex text. Keys and signatures that come back in pass through
 * decode, which fixes their length before libsodium reads them.
 */
#include "shell/Signature.h"

#include "shell/detail/Crypto.h"

#include <sodium.h>
#include <stdexcept>

namespace platform {

using crypto::bytesOf;
using crypto::writableBytesOf;

namespace {

// Gives nothing for bad hex or a wrong length: a 32-byte public key must come as exactly 64
// digits.
std::optional<std::string> decode(std::string_view hex, std::size_t size) {
    auto bytes = crypto::fromHex(hex);
    return bytes && bytes->size() == size ? bytes : std::nullopt;
}

}

SigningKeys generateSigningKeys() {
    return deriveSigningKeys(crypto::randomBytes(crypto_sign_SEEDBYTES));
}

SigningKeys deriveSigningKeys(std::string_view seed) {
    // The digest brings seed text of whatever length to the exact size that the key maker reads.
    const std::string seedBytes = crypto::digest(seed, crypto_sign_SEEDBYTES);
    std::string publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
    std::string secretKey(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_seed_keypair(writableBytesOf(publicKey), writableBytesOf(secretKey), bytesOf(seedBytes));
    return {crypto::toHex(publicKey), crypto::toHex(secretKey)};
}

std::string sign(std::string_view bytes, std::string_view secretKey) {
    crypto::start();
    const auto key = decode(secretKey, crypto_sign_SECRETKEYBYTES);
    if (!key) throw std::invalid_argument("malformed signing key");
    std::string signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(writableBytesOf(signature), nullptr, bytesOf(bytes), bytes.size(), bytesOf(*key));
    return crypto::toHex(signature);
}

bool verifySignature(std::string_view bytes, std::string_view signature, std::string_view publicKey) {
    crypto::start();
    const auto key = decode(publicKey, crypto_sign_PUBLICKEYBYTES);
    const auto proof = decode(signature, crypto_sign_BYTES);
    // Malformed hex counts as a failed check here, whereas sign throws for it.
    return key && proof &&
           crypto_sign_verify_detached(bytesOf(*proof), bytesOf(bytes), bytes.size(), bytesOf(*key)) == 0;
}

}
