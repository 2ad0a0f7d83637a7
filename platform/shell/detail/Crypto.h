#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Thin wrappers that let the shell keep bytes in strings.
namespace platform::crypto {

inline constexpr std::size_t kSealingKeySize = 32;

std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view hex);

std::string randomBytes(std::size_t count);
/// `size` is 16 to 64 bytes.
std::string digest(std::string_view bytes, std::size_t size);

std::string seal(std::string_view plain, std::string_view key);
std::optional<std::string> unseal(std::string_view sealed, std::string_view key);

/// Must precede any direct use of libsodium.
void start();

inline const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

inline unsigned char* writableBytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

}
