#include "services/AES.h"

#include <memory>

#include <openssl/evp.h>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace Pebblin::Cryptography {

namespace {

constexpr int KEY_BYTES = 32;
constexpr int IV_BYTES = 16;
constexpr int PBKDF2_ITERATIONS = 1000;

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

Keys Derive(const std::string& password, const std::string& salt, const std::string& initial_vector) {
    Keys keys{};
    const std::string p = Material(password, "aes_default_password");
    const std::string s = Material(salt, "aes_default_salt");
    const std::string v = Material(initial_vector, "aes_default_iv");
    if (v.size() != IV_BYTES) throw CipherError("AES: the initial vector must be 16 bytes");
    if (PKCS5_PBKDF2_HMAC_SHA1(p.data(), static_cast<int>(p.size()), reinterpret_cast<const unsigned char*>(s.data()),
                               static_cast<int>(s.size()), PBKDF2_ITERATIONS, KEY_BYTES, keys.key) != 1)
        throw CipherError("AES: key derivation failed");
    std::copy(v.begin(), v.end(), keys.iv);
    return keys;
}

using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::vector<uint8_t> Run(bool encrypt, const uint8_t* data, size_t size, const Keys& keys) {
    ContextPtr context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) throw CipherError("AES: no cipher context");
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keys.key, keys.iv, encrypt ? 1 : 0) != 1)
        throw CipherError("AES: cipher set-up failed");
    std::vector<uint8_t> out(size + IV_BYTES);
    int written = 0, final_written = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, data, static_cast<int>(size)) != 1)
        throw CipherError("AES: cipher failed");
    if (EVP_CipherFinal_ex(context.get(), out.data() + written, &final_written) != 1)
        throw CipherError(encrypt ? "AES: cipher failed" : "AES: padding is invalid and cannot be removed");
    out.resize(static_cast<size_t>(written + final_written));
    return out;
}

std::string ToBase64(const std::vector<uint8_t>& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::vector<uint8_t> FromBase64(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) throw CipherError("AES: the input is not a valid Base-64 string");
    for (char c : text) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
                  c == '=';
        if (!ok) throw CipherError("AES: the input is not a valid Base-64 string");
    }
    std::vector<uint8_t> out(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) throw CipherError("AES: the input is not a valid Base-64 string");
    size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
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
    if (cipher_bytes.empty() || cipher_bytes.size() % IV_BYTES != 0)
        throw CipherError("AES: the input data is not a complete block");
    Keys keys = Derive(password, salt, initial_vector);
    std::vector<uint8_t> plain = Run(false, cipher_bytes.data(), cipher_bytes.size(), keys);
    return std::string(plain.begin(), plain.end());
}

}  // namespace Pebblin::Cryptography
