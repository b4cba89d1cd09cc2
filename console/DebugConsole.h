// The hidden console for testers. Seven taps in a row on the hidden spot
// show the unlock field for 15 seconds; the unlock phrase (its SHA-512 digest
// is the setting "debug_console_key_sha512") opens the console, which stays
// open across launches until "close". Without that setting the console
// cannot be opened at all. It captures the platform log into its Logs tab
// and runs named commands typed into its field.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/DebugConsoleCommand.h"
#include "console/Input.h"
#include "platform/core/Component.h"

namespace Pebblin {
class IntegrationTestController;
}

namespace Pebblin::Utils::Debug::Console {

class DebugConsole : public platform::Component {
public:
    static constexpr const char* KEY_SAVED_STATE = "debug_console_enabled";
    static constexpr int CLICK_THRESHOLD = 7;
    static constexpr double INPUT_ACTIVATION_LIMIT = 15.0;
    // The setting holding the expected digest: 128 lowercase hexadecimal characters.
    static constexpr const char* KEY_SETTING = "debug_console_key_sha512";

    static inline DebugConsole* instance = nullptr;

    Input input;
    Console console;
    std::string txtGameInfo;
    std::map<std::string, DebugConsoleCommand> command_list;
    std::map<std::string, DebugConsoleCommand> locked_command_list;
    bool console_active = false;
    bool input_active = false;
    double input_timeout = 0.0;

    DebugConsole();
    ~DebugConsole() override;

    static void RegisterType();
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update(float dt) override;
    void LateUpdate(float dt) override;
    void OnDisable() override;
    void OnDestroy() override;

    static void AddCommand(const std::string& name, const std::string& description,
                           std::function<void(const std::string&)> callback, bool enable_on_locked_console);
    static ConsoleTab* AddTab(const std::string& name, std::unique_ptr<ConsoleTab> tab);
    static void RemoveTab(const std::string& name);
    // Null: nothing; else every version followed by "\n" into the Versions tab.
    static void AddSDKVersion(const std::vector<std::string>* package_versions);
    static void UpdateLastAdInfo(const std::string& ad_network, const std::string& ad_type, bool reward_given);
    static std::string LastAdInfoText(const std::string& ad_network, const std::string& ad_type, bool reward_given);

    // The field's end of editing.
    void onInputFieldChange(const std::string& text);
    void TryShow();
    // The desk key: shows the unlock field as the tap sequence does.
    void OpenUnlockField();
    void Show();
    void Close(const std::string& text);
    void ListAllCommands(const std::string& text);
    // An unlock digest is set: the console can be opened.
    bool CanUnlock() const { return !key_digest.empty(); }
    IntegrationTestController* IntegrationTests() const { return integration_tests.get(); }

private:
    void ShowUnlockField();
    std::string key_digest;
    bool duplicate = false;
    bool view_installed = false;
    int log_listener = 0;
    std::unique_ptr<IntegrationTestController> integration_tests;
};

}  // namespace Pebblin::Utils::Debug::Console
