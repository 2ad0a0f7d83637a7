#pragma once

#include <string>
#include <string_view>

namespace platform {

/// An Ed25519 key pair. Keys and signatures are all written as hex text.
struct SigningKeys {
    std::string publicKey;
    std::string secretKey;
};

SigningKeys generateSigningKeys();
/// The same pair for the same seed text, and so only as secret as that text.
SigningKeys deriveSigningKeys(std::string_view seed);

/// The detached signature. Throws std::invalid_argument for a malformed key.
std::string sign(std::string_view bytes, std::string_view secretKey);
bool verifySignature(std::string_view bytes, std::string_view signature, std::string_view publicKey);

}
