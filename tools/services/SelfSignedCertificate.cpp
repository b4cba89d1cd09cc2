/*
 * Generates a P-256 key, builds an X.509 certificate around it, signs the certificate with that
 * same key and writes both as PEM files. The steps run in a fixed order, since the signature
 * covers the fields and extensions set before it. A failure returns false with a message in the
 * error string, which must not be null.
 */
#include "tools/services/SelfSignedCertificate.h"

#include <cstdio>
#include <memory>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace services_server {

namespace {

struct FileCloser {
    // unique_ptr skips the deleter for a null pointer, so a failed fopen never reaches fclose.
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool AddExtension(X509* certificate, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate because it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension) return false;
    // X509_add_ext stores its own copy, so the extension is freed here whether or not it was
    // added. Position -1 appends it.
    bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

}  // namespace

bool WriteSelfSignedCertificate(const std::string& certificate_path, const std::string& key_path,
                                const std::vector<std::string>& names, std::string* error) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    if (!key || !certificate) {
        *error = "cannot make a key";
        return false;
    }
    X509* cert = certificate.get();
    // Versions count from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting an hour in the past tolerates a client whose clock runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key.get());
    X509_NAME* subject = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("slidehaul-services"), -1, -1, 0);
    X509_set_issuer_name(cert, subject);
    std::string san;
    for (const std::string& name : names) san += (san.empty() ? "" : ",") + name;
    if (!AddExtension(cert, NID_subject_alt_name, san) || !AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE")) {
        *error = "bad subject alternative names: " + san;
        return false;
    }
    if (X509_sign(cert, key.get(), EVP_sha256()) <= 0) {
        *error = "cannot sign the certificate";
        return false;
    }
    File certificate_file(std::fopen(certificate_path.c_str(), "w"));
    if (!certificate_file || !PEM_write_X509(certificate_file.get(), cert)) {
        *error = "cannot write " + certificate_path;
        return false;
    }
    File key_file(std::fopen(key_path.c_str(), "w"));
    // With no cipher or passphrase given, the key is written as plain PEM and loads without a
    // prompt. Both files are closed, and so flushed, by the time the function returns.
    if (!key_file || !PEM_write_PrivateKey(key_file.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr)) {
        *error = "cannot write " + key_path;
        return false;
    }
    return true;
}

}  // namespace services_server
