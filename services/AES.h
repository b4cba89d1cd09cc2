// AES-256-CBC with PKCS#7 padding; the key comes from PBKDF2-HMAC-SHA1
// (1000 iterations, 32 bytes) over the password and salt, the initial vector
// is the 16 UTF-8 bytes of its text. An empty password, salt or initial
// vector is replaced by the build's default from the settings
// "aes_default_password", "aes_default_salt" and "aes_default_iv"; those
// values are never logged. Failures throw CipherError.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Pebblin::Cryptography {

class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AES {
public:
    static std::string Encrypt(const std::string& plain_text, const std::string& password = "",
                               const std::string& salt = "", const std::string& initial_vector = "");
    static std::vector<uint8_t> EncryptToBytes(const std::string& plain_text, const std::string& password = "",
                                               const std::string& salt = "", const std::string& initial_vector = "");
    static std::vector<uint8_t> EncryptToBytes(const std::vector<uint8_t>& plain_bytes, const std::string& password = "",
                                               const std::string& salt = "", const std::string& initial_vector = "");
    // From the Base64 text Encrypt returns.
    static std::string Decrypt(const std::string& cipher_text, const std::string& password = "",
                               const std::string& salt = "", const std::string& initial_vector = "");
    static std::string Decrypt(const std::vector<uint8_t>& cipher_bytes, const std::string& password = "",
                               const std::string& salt = "", const std::string& initial_vector = "");
};

}  // namespace Pebblin::Cryptography
