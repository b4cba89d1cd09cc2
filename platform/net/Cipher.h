// The few cryptographic primitives the services use: PBKDF2 with HMAC-SHA1,
// AES-256 in CBC mode with PKCS#7 padding, SHA-512 and Base64.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::Cipher {

// Fills `key` (key_size bytes); false when the derivation failed.
bool Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations, uint8_t* key, size_t key_size);

enum class AesResult { Ok, SetupFailed, Failed, BadPadding };
// AES-256-CBC over `data` with a 32-byte key and a 16-byte initial vector;
// encrypting pads, decrypting checks and removes the padding.
AesResult Aes256Cbc(bool encrypt, const uint8_t* key, const uint8_t* iv, const uint8_t* data, size_t size,
                    std::vector<uint8_t>* out);

// The 64-byte digest.
std::vector<uint8_t> Sha512(std::string_view text);

std::string ToBase64(const uint8_t* data, size_t size);
// Strict: the length a multiple of 4, only the Base64 alphabet and trailing
// '=' padding; nullopt otherwise.
std::optional<std::vector<uint8_t>> FromBase64(std::string_view text);

}  // namespace platform::Cipher
