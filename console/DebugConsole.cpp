/*
 * Runs the console from unlocking to closing, with a single live instance that the static
 * functions go through. Awake builds the tabs and connects the log, package version and frame rate
 * hooks; Start registers the built-in commands and restores an open console. Update counts taps,
 * opens the unlock field and times it out, while LateUpdate advances the tabs. Entered text either
 * unlocks the console, runs a command or closes the field, and the open state is saved for the
 * next launch.
 */
#include "console/DebugConsole.h"

#include "analytics/SceneFPSTracker.h"
#include "console/ActionButton.h"
#include "console/ConsoleText.h"
#include "console/ConsoleView.h"
#include "console/ContentAds.h"
#include "console/ContentIntegrationTest.h"
#include "console/ContentSDKDebugging.h"
#include "console/ContentStats.h"
#include "console/ContentText.h"
#include "console/IntegrationTestController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/TypeBuilder.h"
#include "services/PackageVersions.h"
#include "services/SavedData.h"
#include "services/SystemUtils.h"

namespace Pebblin::Utils::Debug::Console {

namespace {
// Levels other than error and warning are all shown as ordinary lines.
int LogTypeOf(platform::LogLevel level) {
    switch (level) {
        case platform::LogLevel::Error: return LOG_ERROR;
        case platform::LogLevel::Warning: return LOG_WARNING;
        default: return LOG_LOG;
    }
}
}  // namespace

DebugConsole::DebugConsole() = default;
// Clears the pointer only if it is this object, so destroying a duplicate does not detach the real
// console.
DebugConsole::~DebugConsole() {
    if (instance == this) instance = nullptr;
}

void DebugConsole::RegisterType() { platform::TypeBuilder<DebugConsole>("DebugConsole"); }

void DebugConsole::Awake() {
    if (instance && instance != this) {
        // Removed at its start, once the engine's set-up walk is over.
        duplicate = true;
        return;
    }
    // Set before the hooks below are connected, because the version receiver reaches the tabs
    // through this pointer.
    instance = this;
    const std::string digest = platform::Settings::GetString(KEY_SETTING);
    // Only a well-formed digest is taken over; an empty setting is passed over without a warning.
    if (ConsoleText::IsDigest(digest)) {
        key_digest = digest;
    } else if (!digest.empty()) {
        platform::Log::Warning(std::string("Debug console: the setting ") + KEY_SETTING +
                               " is not 128 lowercase hexadecimal characters; the console stays locked");
    }
    // The console owns each tab; the typed pointers kept here are borrowed, for direct access.
    // Each cast matches the type created in the same statement.
    console.content_ads = static_cast<ContentAds*>(console.AddTab("Ads", std::make_unique<ContentAds>("Ads")));
    console.content_versions = static_cast<ContentText*>(console.AddTab("Versions", std::make_unique<ContentText>("Versions", false)));
    console.content_logs = static_cast<ContentText*>(console.AddTab("Logs", std::make_unique<ContentText>("Logs", false)));
    console.content_stats = static_cast<ContentStats*>(console.AddTab("Stats", std::make_unique<ContentStats>("Stats")));
    console.content_sdk_debugging =
        static_cast<ContentSDKDebugging*>(console.AddTab("SDK Debugging", std::make_unique<ContentSDKDebugging>("SDK Debugging")));
    console.content_sdk_debugging_logs =
        static_cast<ContentText*>(console.AddTab("SDK Debugging Logs", std::make_unique<ContentText>("SDK Debugging Logs", true)));
    console.content_integration_tests = static_cast<ContentIntegrationTest*>(
        console.AddTab("Integration tests", std::make_unique<ContentIntegrationTest>("Integration tests")));
    // Makes the switch tab the instance that new service lines ask about their visibility, and
    // adds switches for services already registered.
    console.content_sdk_debugging->Init();
    integration_tests = std::make_unique<IntegrationTestController>();
    integration_tests->Awake();
    SceneFPSTracker::console_open = [] { return instance && instance->console_active; };
    // The build's package versions into the Versions tab, one block per package.
    PackageVersions::console_receiver = [](const std::vector<PackageVersion>& list) {
        std::vector<std::string> lines;
        for (const PackageVersion& entry : list) lines.push_back(entry.ToString());
        AddSDKVersion(&lines);
    };
    // Called after the receiver is set, so it is in place for any versions delivered during this
    // call.
    PackageVersions::Init();
}

// A listener id of 0 means none is registered, so enabling twice does not log each line twice.
void DebugConsole::OnEnable() {
    if (duplicate || log_listener) return;
    log_listener = platform::Log::AddListener([this](platform::LogLevel level, std::string_view line) {
        console.HandleLog(line, "", LogTypeOf(level));
    });
}

// The listener holds a pointer to this object and has to be removed before the object goes away.
void DebugConsole::OnDisable() {
    if (log_listener) platform::Log::RemoveListener(log_listener);
    log_listener = 0;
}

void DebugConsole::Start() {
    if (duplicate) {
        platform::Engine::Destroy(this);
        return;
    }
    AddCommand("close", "Closes console", [](const std::string& text) {
        if (instance) instance->Close(text);
    }, false);
    AddCommand("help", "List of all commands", [](const std::string& text) {
        if (instance) instance->ListAllCommands(text);
    }, false);
    input_timeout = 0.0;
    console_active = false;
    input_active = false;
    console.shown = false;
    input.SetActive(false);
    // A saved value above 0 means the console was left open, so it reopens without the phrase,
    // provided unlocking is possible. The input is activated separately because Show does not do
    // it.
    if (CanUnlock() && SavedData::GetInt(KEY_SAVED_STATE, 0) > 0) {
        Show();
        input.SetActive(true);
    }
}

void DebugConsole::Update(float dt) {
    if (duplicate) return;
    if (console_active) {
        // A frame of 0.02 seconds gives 50; a zero frame time gives 0 instead of a division by
        // zero.
        const float fps = dt > 0.0f ? 1.0f / dt : 0.0f;
        txtGameInfo = "Game ID: " + SystemUtils::GetBundleID() + "\nScene ID: " + platform::Engine::ActiveScene().name +
                      "\nFPS: " + ConsoleText::Shortest(fps);
    }
    // Comes before TryShow so that the tap count is up to date when it is compared with the
    // threshold.
    ActionButton::Update();
    TryShow();
    // Only an unanswered unlock field times out. After unlocking, input_active stays set, so the
    // check of console_active is what keeps the open console from closing.
    if (input_active && !console_active) {
        input_timeout -= dt;
        if (input_timeout <= 0.0) Close("");
    }
    // Tried again each frame until it succeeds, since the renderer may appear later.
    if (!view_installed) view_installed = ConsoleView::Install(this);
}

void DebugConsole::LateUpdate(float dt) {
    if (duplicate) return;
    // After the services' step, so what they logged in this frame is trimmed
    // before anything is drawn.
    console.Update(dt);
    if (integration_tests) integration_tests->Update(dt);
}

// The view and the service hook are let go while the tabs still exist. A duplicate returns early,
// so it cannot disconnect the real console.
void DebugConsole::OnDestroy() {
    if (instance != this) return;
    ConsoleView::Uninstall();
    if (console.content_sdk_debugging) console.content_sdk_debugging->Release();
    instance = nullptr;
    SceneFPSTracker::console_open = nullptr;
    ActionButton::Reset();
}

// Registering a name again replaces the earlier command. A command allowed while locked goes into
// both lists, so it also works, and is listed by help, once the console is open.
void DebugConsole::AddCommand(const std::string& name, const std::string& description,
                              std::function<void(const std::string&)> callback, bool enable_on_locked_console) {
    if (!instance) return;
    DebugConsoleCommand command{name, description, std::move(callback)};
    if (enable_on_locked_console) instance->locked_command_list[name] = command;
    instance->command_list[name] = std::move(command);
}

// Without a console the result is null and the tab passed in is destroyed.
ConsoleTab* DebugConsole::AddTab(const std::string& name, std::unique_ptr<ConsoleTab> tab) {
    return instance ? instance->console.AddTab(name, std::move(tab)) : nullptr;
}

void DebugConsole::RemoveTab(const std::string& name) {
    if (instance) instance->console.RemoveTab(name);
}

void DebugConsole::AddSDKVersion(const std::vector<std::string>* package_versions) {
    if (!package_versions || !instance) return;
    std::string text;
    for (const std::string& version : *package_versions) text += version + "\n";
    instance->console.LogVersion(text);
}

// Used for both pushed and recorded ads, so the tab can compare whole texts to tell whether the
// last ad changed.
std::string DebugConsole::LastAdInfoText(const std::string& ad_network, const std::string& ad_type, bool reward_given) {
    return "Last completed ad info:\nAd network: " + ad_network + "\nAd type: " + ad_type + "\nReward given: " +
           (reward_given ? "True" : "False") + "\n";
}

void DebugConsole::UpdateLastAdInfo(const std::string& ad_network, const std::string& ad_type, bool reward_given) {
    if (instance && instance->console.content_ads)
        instance->console.content_ads->UpdateLastAdInfo(LastAdInfoText(ad_network, ad_type, reward_given));
}

// With the console open, text is looked up as a command; with only the field open, the phrase is
// tried first, then the commands allowed while locked.
void DebugConsole::onInputFieldChange(const std::string& entered) {
    // The field is cleared first: the text may be the unlock phrase.
    const std::string text = entered;
    input.Clear();
    // The first word selects the command, but the callback gets the whole text: "help ads" runs
    // "help" with "help ads". Without a space the whole text is the word.
    const std::string word = text.substr(0, text.find(' '));
    if (console_active) {
        if (word.empty()) return;
        auto command = command_list.find(word);
        if (command != command_list.end()) {
            if (command->second.commandCallback) command->second.commandCallback(text);
            return;
        }
        // The phrase typed again into the open console is not echoed back.
        if (CanUnlock() && ConsoleText::SameDigest(ConsoleText::Sha512Hex(text), key_digest)) return;
        if (console.content_logs)
            console.content_logs->AddLog("Command '" + word + "' not found, use 'help' to get all commands", LOG_LOG);
        return;
    }
    // Text arriving while the field is inactive is dropped, so it can neither unlock nor run
    // anything.
    if (!input.active) return;
    // The whole text is hashed, not just its first word, so a phrase may contain spaces.
    if (CanUnlock() && ConsoleText::SameDigest(ConsoleText::Sha512Hex(text), key_digest)) {
        Show();
        return;
    }
    auto locked = locked_command_list.find(word);
    if (locked != locked_command_list.end()) {
        if (locked->second.commandCallback) locked->second.commandCallback(text);
        return;
    }
    // Anything else counts as a failed attempt and closes the field.
    Close(text);
}

// The taps are cleared before the field opens, so the same sequence cannot open it again after it
// closes.
void DebugConsole::TryShow() {
    if (input_active || ActionButton::actions_couted < CLICK_THRESHOLD) return;
    ActionButton::Reset();
    ShowUnlockField();
}

void DebugConsole::OpenUnlockField() {
    if (input_active || console_active) return;
    ActionButton::Reset();
    ShowUnlockField();
}

void DebugConsole::ShowUnlockField() {
    // Nothing could be unlocked from it.
    if (!CanUnlock()) return;
    input.SetActive(true);
    input_timeout = INPUT_ACTIVATION_LIMIT;
    input_active = true;
}

void DebugConsole::Show() {
    if (console_active) return;
    console_active = true;
    console.shown = true;
    // Saved at once, so the next launch reopens the console even if this one ends without Close.
    SavedData::SetInt(KEY_SAVED_STATE, 1);
}

// Shared by the close command, the timeout and a wrong phrase. Clearing the taps keeps earlier
// ones from counting towards the next opening.
void DebugConsole::Close(const std::string&) {
    ActionButton::Reset();
    console_active = false;
    input_active = false;
    console.shown = false;
    input.SetActive(false);
    SavedData::SetInt(KEY_SAVED_STATE, 0);
}

// Builds the list as one log entry, so it takes a single place under the row limit of the Logs
// tab.
void DebugConsole::ListAllCommands(const std::string&) {
    std::string text = "List of all available commands:";
    for (const auto& [name, command] : command_list) text += "\n'" + name + "' - " + command.description;
    if (console.content_logs) console.content_logs->AddLog(text, LOG_LOG);
}

}  // namespace Pebblin::Utils::Debug::Console
