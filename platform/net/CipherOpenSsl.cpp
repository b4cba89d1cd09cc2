/*
 * Provides key derivation, AES and SHA-512 through OpenSSL's EVP functions. Failures come back as
 * false, an AesResult or an empty digest, and nothing is thrown for them here.
 */
#include <memory>

#include <openssl/evp.h>

#include "platform/net/Cipher.h"

namespace platform::Cipher {

bool Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations, uint8_t* key, size_t key_size) {
    return PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                                  reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                                  iterations, static_cast<int>(key_size), key) == 1;
}

AesResult Aes256Cbc(bool encrypt, const uint8_t* key, const uint8_t* iv, const uint8_t* data, size_t size,
                    std::vector<uint8_t>* out) {
    using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
    // The unique_ptr frees the context on every return below.
    ContextPtr context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) return AesResult::SetupFailed;
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1)
        return AesResult::SetupFailed;
    // Leaves room for one block of padding: 16 bytes encrypt to 32. The real length is set at the
    // end.
    out->assign(size + 16, 0);
    int written = 0, final_written = 0;
    if (EVP_CipherUpdate(context.get(), out->data(), &written, data, static_cast<int>(size)) != 1) return AesResult::Failed;
    // The last block is written after what the update produced. When decrypting, OpenSSL checks
    // the padding here, so a failure, including a length that is not whole blocks, counts as
    // BadPadding.
    if (EVP_CipherFinal_ex(context.get(), out->data() + written, &final_written) != 1)
        return encrypt ? AesResult::Failed : AesResult::BadPadding;
    out->resize(static_cast<size_t>(written + final_written));
    return AesResult::Ok;
}

std::vector<uint8_t> Sha512(std::string_view text) {
    // Sized for OpenSSL's largest digest, then cut to the length reported, 64 for SHA-512.
    std::vector<uint8_t> digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (!EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha512(), nullptr)) return {};
    digest.resize(length);
    return digest;
}

}  // namespace platform::Cipher
