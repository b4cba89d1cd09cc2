/*
 * Enciphers and deciphers text or bytes with a key derived from a password and salt. The public
 * calls come down to Derive, which turns the three texts into key and vector bytes, and Run, which
 * does one pass of the cipher; the text forms add Base64 on the outside. The last derived key is
 * shared between calls behind a mutex. Failures leave as CipherError, so no call returns a partial
 * result.
 */
#include "services/AES.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/Cipher.h"

namespace Pebblin::Cryptography {

namespace {

constexpr int KEY_BYTES = 32;
constexpr int IV_BYTES = 16;
// In effect part of the stored format: another count derives another key, and data enciphered
// earlier would no longer open.
constexpr int PBKDF2_ITERATIONS = 1000;

// Returns the caller's text, or the named setting when that text is empty, so an empty password
// cannot be asked for as such. The error names the setting, not a value.
std::string Material(const std::string& given, const char* setting) {
    if (!given.empty()) return given;
    std::string value = platform::Settings::GetString(setting);
    if (value.empty()) {
        std::string message = std::string("AES: the build setting \"") + setting + "\" is missing";
        platform::Log::Error(message);
        throw CipherError(message);
    }
    return value;
}

struct Keys {
    uint8_t key[KEY_BYTES];
    uint8_t iv[IV_BYTES];
};

// A key takes a thousand hashing rounds to derive, and the game asks for
// the same password and salt over and over (every cached configuration
// opened or sealed): the last key derived is kept with what it came from.
struct LastKey {
    std::mutex lock;
    bool valid = false;
    std::string password, salt;
    uint8_t key[KEY_BYTES];
};

// Holds the lock through the derivation as well, so a second thread asking for the same pair waits
// and then reuses the key, and the copy out cannot mix two keys.
void DeriveKey(const std::string& password, const std::string& salt, uint8_t* key) {
    static LastKey last;
    std::lock_guard<std::mutex> hold(last.lock);
    if (!last.valid || last.password != password || last.salt != salt) {
        // The derivation writes straight into last.key; with valid off, a failed run cannot leave
        // a half-written key that the old password and salt would still match.
        last.valid = false;
        if (!platform::Cipher::Pbkdf2HmacSha1(password, salt, PBKDF2_ITERATIONS, last.key, KEY_BYTES))
            throw CipherError("AES: key derivation failed");
        last.password = password;
        last.salt = salt;
        last.valid = true;
    }
    std::memcpy(key, last.key, KEY_BYTES);
}

Keys Derive(const std::string& password, const std::string& salt, const std::string& initial_vector) {
    Keys keys{};
    const std::string p = Material(password, "aes_default_password");
    const std::string s = Material(salt, "aes_default_salt");
    const std::string v = Material(initial_vector, "aes_default_iv");
    // Counts bytes, not characters, and guards the copy into the 16-byte iv: 16 ASCII letters
    // pass, while 16 accented letters of two UTF-8 bytes each make 32 and throw.
    if (v.size() != IV_BYTES) throw CipherError("AES: the initial vector must be 16 bytes");
    DeriveKey(p, s, keys.key);
    std::copy(v.begin(), v.end(), keys.iv);
    return keys;
}

std::vector<uint8_t> Run(bool encrypt, const uint8_t* data, size_t size, const Keys& keys) {
    std::vector<uint8_t> out;
    switch (platform::Cipher::Aes256Cbc(encrypt, keys.key, keys.iv, data, size, &out)) {
        case platform::Cipher::AesResult::Ok: return out;
        case platform::Cipher::AesResult::SetupFailed: throw CipherError("AES: cipher set-up failed");
        case platform::Cipher::AesResult::Failed: throw CipherError("AES: cipher failed");
        case platform::Cipher::AesResult::BadPadding: throw CipherError("AES: padding is invalid and cannot be removed");
    }
    throw CipherError("AES: cipher failed");
}

std::string ToBase64(const std::vector<uint8_t>& bytes) { return platform::Cipher::ToBase64(bytes.data(), bytes.size()); }

std::vector<uint8_t> FromBase64(const std::string& text) {
    auto bytes = platform::Cipher::FromBase64(text);
    if (!bytes) throw CipherError("AES: the input is not a valid Base-64 string");
    return *bytes;
}

}  // namespace

std::string AES::Encrypt(const std::string& plain_text, const std::string& password, const std::string& salt,
                         const std::string& initial_vector) {
    return ToBase64(EncryptToBytes(plain_text, password, salt, initial_vector));
}

std::vector<uint8_t> AES::EncryptToBytes(const std::string& plain_text, const std::string& password,
                                         const std::string& salt, const std::string& initial_vector) {
    Keys keys = Derive(password, salt, initial_vector);
    return Run(true, reinterpret_cast<const uint8_t*>(plain_text.data()), plain_text.size(), keys);
}

std::vector<uint8_t> AES::EncryptToBytes(const std::vector<uint8_t>& plain_bytes, const std::string& password,
                                         const std::string& salt, const std::string& initial_vector) {
    Keys keys = Derive(password, salt, initial_vector);
    return Run(true, plain_bytes.data(), plain_bytes.size(), keys);
}

std::string AES::Decrypt(const std::string& cipher_text, const std::string& password, const std::string& salt,
                         const std::string& initial_vector) {
    return Decrypt(FromBase64(cipher_text), password, salt, initial_vector);
}

std::string AES::Decrypt(const std::vector<uint8_t>& cipher_bytes, const std::string& password, const std::string& salt,
                         const std::string& initial_vector) {
    // Padding adds a whole block when the text already ends on one, so enciphered data is at least
    // 16 bytes and a multiple of 16: 32 passes, 20 throws before a key is derived.
    if (cipher_bytes.empty() || cipher_bytes.size() % IV_BYTES != 0)
        throw CipherError("AES: the input data is not a complete block");
    Keys keys = Derive(password, salt, initial_vector);
    std::vector<uint8_t> plain = Run(false, cipher_bytes.data(), cipher_bytes.size(), keys);
    return std::string(plain.begin(), plain.end());
}

}  // namespace Pebblin::Cryptography
