/*
 * Implements the test server: the constructor makes a key and a certificate, writes both as PEM
 * files, loads them into an httplib SSL server, binds a free port and starts a thread that serves
 * it. The request handler records each target under a mutex, then answers with what the test's
 * handler returns. If a step of the start-up fails, the constructor returns early and Running()
 * stays false. The destructor stops the server and waits for its thread.
 */
#include "tests/net/TestHttpsServer.h"

#include <thread>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace slidehaul_test {

namespace {

// Creates a fresh P-256 key and a certificate signed with it, and writes them to two files.
// Returns false if the key cannot be made, signing fails or a file cannot be written.
bool MakeCertificate(const std::string& certificate_path, const std::string& key_path,
                     const std::vector<std::string>& names) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) return false;
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from an hour ago, so a small clock difference does not make it "not yet valid", until
    // 24 hours from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("slidehaul test"), -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate self-signed. A client
    // trusts it by loading this very file as its CA.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    std::string san;
    for (const auto& n : names) san += (san.empty() ? "" : ",") + n;
    for (auto [nid, value] : {std::pair<int, std::string>{NID_subject_alt_name, san},
                              {NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
        if (extension) {
            // Adds a copy, so the extension is still ours to free.
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
    }
    // Signing comes after every field and extension is set, because the signature covers them all.
    // It returns the signature's size, or zero on failure.
    bool ok = X509_sign(certificate, key, EVP_sha256()) > 0;
    FILE* out = std::fopen(certificate_path.c_str(), "w");
    // The chain stops at the first failure, so a null file is never written to, and once something
    // has failed `ok` stays false.
    ok = ok && out && PEM_write_X509(out, certificate);
    if (out) std::fclose(out);
    out = std::fopen(key_path.c_str(), "w");
    ok = ok && out && PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (out) std::fclose(out);
    X509_free(certificate);
    EVP_PKEY_free(key);
    return ok;
}

}  // namespace

// Keeps httplib out of the header. The serving thread works on this struct through a raw pointer,
// so it must stay alive until that thread is joined. The mutex guards `targets`, which the server
// side fills and the tests read.
struct TestHttpsServer::Impl {
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::string> targets;
};

TestHttpsServer::TestHttpsServer(const std::string& directory, Handler handler, std::vector<std::string> names)
    : impl_(std::make_unique<Impl>()) {
    certificate_path_ = directory + "/test-cert.pem";
    key_path_ = directory + "/test-key.pem";
    if (!MakeCertificate(certificate_path_, key_path_, names)) return;
    impl_->server = std::make_unique<httplib::SSLServer>(certificate_path_.c_str(), key_path_.c_str());
    if (!impl_->server->is_valid()) return;
    // One request per connection, so stopping never waits on an idle keep-alive.
    impl_->server->set_keep_alive_max_count(1);
    impl_->server->set_read_timeout(1, 0);
    Impl* impl = impl_.get();
    impl_->server->Get(".*", [impl, handler](const httplib::Request& request, httplib::Response& response) {
        {
            // Held only for the push, so the test's handler runs without the lock and may take its
            // time.
            std::lock_guard<std::mutex> lock(impl->mutex);
            impl->targets.push_back(request.target);
        }
        Reply reply = handler ? handler(request.path) : Reply{};
        response.status = reply.status;
        if (!reply.location.empty()) response.set_header("Location", reply.location);
        response.set_content(reply.body, "text/plain");
    });
    // Binding happens here and not on the thread, so the port is known as soon as the constructor
    // returns.
    port_ = impl_->server->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return;
    impl_->thread = std::thread([impl] { impl->server->listen_after_bind(); });
}

TestHttpsServer::~TestHttpsServer() {
    // stop() makes listen_after_bind return, which lets the join finish. Both come before `impl_`
    // is freed, since the thread still uses it. After a failed start there may be no server or no
    // thread, hence the checks.
    if (impl_->server) impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

bool TestHttpsServer::Running() const { return impl_->server && port_ > 0; }

std::vector<std::string> TestHttpsServer::Targets() {
    // Returns a copy made under the lock, so the caller can read it while requests still come in.
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->targets;
}

}  // namespace slidehaul_test
