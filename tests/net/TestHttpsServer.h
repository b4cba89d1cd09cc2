// An HTTPS server on 127.0.0.1 for tests, with a throwaway self-signed
// certificate made at start-up (EC P-256, valid for 127.0.0.1 and
// localhost, or only for the names given). It records every request's raw
// target and runs on its own thread until destroyed.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace slidehaul_test {

class TestHttpsServer {
public:
    struct Reply {
        int status = 200;
        std::string body = "ok";
        std::string location;  // sets a Location header when not empty
    };
    // Called with the request's path (without the query).
    using Handler = std::function<Reply(const std::string& path)>;

    // `names` are the certificate's subject alternative names.
    explicit TestHttpsServer(const std::string& directory, Handler handler = nullptr,
                             std::vector<std::string> names = {"IP:127.0.0.1", "DNS:localhost"});
    ~TestHttpsServer();

    bool Running() const;
    int Port() const { return port_; }
    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }
    const std::string& CertificatePath() const { return certificate_path_; }
    std::vector<std::string> Targets();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = -1;
    std::string certificate_path_;
    std::string key_path_;
};

}  // namespace slidehaul_test
