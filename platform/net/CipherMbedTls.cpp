// The same primitives over mbed TLS's crypto library, for builds without
// OpenSSL.
#include <algorithm>

#include <mbedtls/aes.h>
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>
#include <mbedtls/sha512.h>

#include "platform/net/Cipher.h"

namespace platform::Cipher {

// The 1 in the setup call asks for the HMAC buffers that PBKDF2 needs. A failed setup skips the
// derivation, and the context is freed on either path.
bool Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations, uint8_t* key, size_t key_size) {
    mbedtls_md_context_t md;
    mbedtls_md_init(&md);
    bool ok = mbedtls_md_setup(&md, mbedtls_md_info_from_type(MBEDTLS_MD_SHA1), 1) == 0 &&
              mbedtls_pkcs5_pbkdf2_hmac(&md, reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                                        reinterpret_cast<const unsigned char*>(salt.data()), salt.size(),
                                        static_cast<unsigned int>(iterations), static_cast<uint32_t>(key_size), key) == 0;
    mbedtls_md_free(&md);
    return ok;
}

AesResult Aes256Cbc(bool encrypt, const uint8_t* key, const uint8_t* iv, const uint8_t* data, size_t size,
                    std::vector<uint8_t>* out) {
    constexpr size_t BLOCK = 16;
    // CBC output is whole blocks and padding makes it at least one, so any other length cannot be
    // decrypted. This is reported before `out` is touched.
    if (!encrypt && (size == 0 || size % BLOCK != 0)) return AesResult::BadPadding;
    mbedtls_aes_context aes;
    mbedtls_aes_init(&aes);
    // AES decryption needs its own key schedule, so the direction matters here as well as in the
    // crypt call.
    const int setup = encrypt ? mbedtls_aes_setkey_enc(&aes, key, 256) : mbedtls_aes_setkey_dec(&aes, key, 256);
    if (setup != 0) {
        mbedtls_aes_free(&aes);
        return AesResult::SetupFailed;
    }
    // mbed TLS overwrites the vector as it chains from block to block, so it works on a copy and
    // the caller's stays as it was.
    unsigned char chain[BLOCK];
    std::copy(iv, iv + BLOCK, chain);
    std::vector<uint8_t> input(data, data + size);
    if (encrypt) {
        // The padding is 1 to 16 bytes, each holding the count. 20 bytes get 12 bytes of value 12;
        // 16 bytes get a whole extra block, so the last byte is a count in every case.
        const size_t pad = BLOCK - size % BLOCK;
        input.insert(input.end(), pad, static_cast<uint8_t>(pad));
    }
    out->assign(input.size(), 0);
    const int run = mbedtls_aes_crypt_cbc(&aes, encrypt ? MBEDTLS_AES_ENCRYPT : MBEDTLS_AES_DECRYPT, input.size(), chain,
                                          input.data(), out->data());
    mbedtls_aes_free(&aes);
    if (run != 0) return AesResult::Failed;
    if (!encrypt) {
        // The last byte tells how many to remove. It must be 1 to 16 and all the bytes it covers
        // must repeat it; a wrong key usually shows up here.
        const uint8_t pad = out->back();
        if (pad == 0 || pad > BLOCK) return AesResult::BadPadding;
        for (size_t i = out->size() - pad; i < out->size(); ++i)
            if ((*out)[i] != pad) return AesResult::BadPadding;
        out->resize(out->size() - pad);
    }
    return AesResult::Ok;
}

std::vector<uint8_t> Sha512(std::string_view text) {
    std::vector<uint8_t> digest(64);
    // The final 0 selects SHA-512 rather than SHA-384. A failure gives an empty vector, not 64
    // zeros.
    if (mbedtls_sha512_ret(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(), 0) != 0) return {};
    return digest;
}

}  // namespace platform::Cipher
