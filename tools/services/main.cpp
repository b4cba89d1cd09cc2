// slidehaul-services: serves configuration documents and records what the
// game sends, over HTTPS on this machine. See the README.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "tools/services/ServicesServer.h"

namespace {

// Volatile sig_atomic_t is the type a signal handler may portably write, so the handler does this
// one store and the loop at the end of main does the rest. That loop looks every 100 ms, which
// bounds how late a stop is noticed.
volatile std::sig_atomic_t stop_requested = 0;

void OnSignal(int) { stop_requested = 1; }

std::string RandomText(int length) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // The distribution includes both ends and sizeof counts the terminating NUL: 62 characters
    // make 63 bytes, so the last index picked is 61, the '9'. With -1 instead, NUL bytes could get
    // into the text.
    std::uniform_int_distribution<int> pick(0, sizeof(alphabet) - 2);
    std::string text;
    for (int i = 0; i < length; ++i) text.push_back(alphabet[pick(device)]);
    return text;
}

// Points the game's settings file at this server; keys it does not know
// (cipher settings, say) are kept from an existing file.
bool WriteGameSettings(const std::string& path, const services_server::ServicesServer& server, std::string* error) {
    // The server must have been started before this: with port 0 the real number is known only
    // once it listens, and every address below is built from it.
    const std::string port = std::to_string(server.Port());
    nlohmann::json settings = nlohmann::json::object();
    if (std::ifstream existing(path); existing) {
        // With exceptions off, a malformed or empty file parses to a discarded value, which is no
        // object either. Such a file is refused before anything is written, so its contents stay
        // as they were.
        settings = nlohmann::json::parse(existing, nullptr, false);
        if (!settings.is_object()) {
            *error = path + " is not a JSON object";
            return false;
        }
    }
    settings["app_config_primary_url"] = "https://primary.localhost:" + port + "/";
    settings["app_config_secondary_url"] = "https://secondary.localhost:" + port + "/";
    settings["events_base_url"] = server.BaseUrl();
    settings["ga_collect_url"] = server.BaseUrl() + "/collect";
    settings["house_ads_url"] = server.HouseAdsUrl();
    // Made absolute so that the path still holds when the game runs from another working
    // directory.
    settings["http_ca_file"] = std::filesystem::absolute(server.CertificatePath()).string();
    // The cached configuration is enciphered with the build's cipher
    // settings; a local settings file without them gets throw-away ones.
    for (auto [key, length] : {std::pair{"aes_default_password", 50}, std::pair{"aes_default_salt", 50},
                               std::pair{"aes_default_iv", 16}}) {
        // Only missing keys are filled, so a second run on the same file keeps the values of the
        // first and a configuration cached under them stays readable.
        if (!settings.contains(key)) settings[key] = RandomText(length);
    }
    std::ofstream file(path);
    if (!(file << settings.dump(2) << "\n")) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    services_server::Options options;
    std::string body = "document";
    std::string game_settings;
    std::string record_file;
    std::vector<std::string> extra_names;
    CLI::App cli{"slidehaul-services: configuration documents and a record of event, tracker and analytics requests"};
    cli.add_option("--port", options.port, "Port to listen on; 0 picks a free one")->check(CLI::Range(0, 65535));
    cli.add_option("--root", options.root, "Directory of the documents served as /<bundle id>.<platform>.json")
        ->required()
        ->check(CLI::ExistingDirectory);
    cli.add_option("--cert", options.certificate_file, "PEM certificate (default: a throw-away one)")->check(CLI::ExistingFile);
    cli.add_option("--key", options.key_file, "PEM private key of --cert")->check(CLI::ExistingFile);
    cli.add_option("--cert-dir", options.certificate_dir, "Where the throw-away certificate is written (default: the temp directory)");
    cli.add_option("--host", options.host, "Address to listen on (default 127.0.0.1)");
    cli.add_option("--name", extra_names, "More subject alternative names for the throw-away certificate (DNS:x, IP:y)");
    cli.add_flag("--fill-endpoints", options.fill_endpoints,
                 "Give served documents this server's event-tracking and ad-tracker addresses where theirs are empty");
    cli.add_option("--delay-ms", options.behaviour.delay_ms, "Answer configuration requests after this many milliseconds")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--fail-status", options.behaviour.status, "Answer configuration requests with this HTTP status")
        ->check(CLI::Range(100, 599));
    cli.add_option("--body", body, "Configuration body: document, html, truncated or empty")
        ->check(CLI::IsMember({"document", "html", "truncated", "empty"}));
    cli.add_option("--record", record_file,
                   "Append every request received as a JSON line to FILE; kept across restarts of the server");
    cli.add_option("--game-settings", game_settings, "Write a settings file for slidehaul --settings that points at this server");
    // Returns from main on --help or a bad argument, so the code below sees only options that
    // passed their checks.
    CLI11_PARSE(cli, argc, argv);
    // Added to the default names, not put in their place: the settings file relies on
    // primary.localhost and secondary.localhost being covered.
    options.names.insert(options.names.end(), extra_names.begin(), extra_names.end());
    using Body = services_server::Behaviour::Body;
    // The IsMember check has already limited the word to four, so the last branch stands for
    // "document" alone.
    options.behaviour.body = body == "html" ? Body::Html : body == "truncated" ? Body::Truncated
                           : body == "empty"  ? Body::Empty : Body::Document;

    services_server::ServicesServer server;
    std::ofstream record;
    if (!record_file.empty()) {
        // A message an earlier run took is a duplicate when it comes again.
        std::vector<std::string> taken;
        // On a first run the file does not exist; getline then fails at once and the list stays
        // empty.
        std::ifstream earlier(record_file);
        for (std::string line; std::getline(earlier, line);) {
            nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
            // A line cut short by a killed run parses to a discarded value and is skipped. Only
            // status 200 counts as taken: a message answered 503, say, was not accepted, so its
            // next attempt must pass as new.
            if (entry.is_object() && entry.value("status", 0) == 200 && entry.value("event_id", "") != "")
                taken.push_back(entry["event_id"].get<std::string>());
        }
        // Handed over before Start, so that even the first request is compared with the earlier
        // ids.
        server.RememberTaken(taken);
        // Opened for appending, which leaves in place the earlier lines that the next run will
        // read again.
        record.open(record_file, std::ios::app);
        if (!record) {
            std::fprintf(stderr, "slidehaul-services: cannot write %s\n", record_file.c_str());
            return 1;
        }
    }
    std::mutex out;
    // Set before Start so that no request goes unreported. It runs on server threads, and the
    // mutex keeps each line whole on both stdout and the record.
    server.SetListener([&out, &record](const services_server::Request& request) {
        std::lock_guard<std::mutex> lock(out);
        const std::string line = request.ToJsonLine();
        std::printf("%s\n", line.c_str());
        // Flushed per line, since stdout into a pipe is otherwise held back in a buffer and a
        // reader would see requests late.
        std::fflush(stdout);
        if (record.is_open()) record << line << "\n" << std::flush;
    });
    std::string error;
    if (!server.Start(options, &error)) {
        std::fprintf(stderr, "slidehaul-services: %s\n", error.c_str());
        return 1;
    }
    if (!game_settings.empty() && !WriteGameSettings(game_settings, server, &error)) {
        std::fprintf(stderr, "slidehaul-services: %s\n", error.c_str());
        return 1;
    }
    {
        // Printed only once the server listens and any settings file is written, so a script can
        // wait for this line and read the chosen port from it. The lock is needed because requests
        // may already be printing.
        nlohmann::json ready = {{"event", "listening"}, {"port", server.Port()}, {"base_url", server.BaseUrl()},
                                {"certificate", server.CertificatePath()}};
        std::lock_guard<std::mutex> lock(out);
        std::printf("%s\n", ready.dump().c_str());
        std::fflush(stdout);
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!stop_requested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Stopped while the mutex and the record still exist, because the listener uses both by
    // reference.
    server.Stop();
    return 0;
}
