// Static calls on named classes, the activity and its context, and named
// messages back to the game through the receiver's own method table.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/native/CallRecorder.h"
#include "platform/native/MainThreadQueue.h"
#include "platform/native/NativeBridge.h"

using platform::CallRecorder;
using platform::MainThreadQueue;
using platform::NativeBridge;
using platform::NativeValue;

namespace {

// Gives the tests three outcomes to choose by method name: "fail" throws, "first" hands back its
// first argument so the test can see that values cross the bridge unchanged, and any other name
// returns an empty value. "first" without arguments also returns an empty value.
class EchoClass : public platform::NativeClass {
public:
    NativeValue CallStatic(const std::string& method, const std::vector<NativeValue>& args) override {
        if (method == "fail") throw platform::NativeError("java.lang.IllegalStateException: no");
        if (method == "first") return args.empty() ? NativeValue{} : args[0];
        return {};
    }
};

// The bridge, the queue and the recorder are static and shared by the whole process, so they are
// cleared both before and after each test. Otherwise a receiver or a queued message could reach
// the next test.
class NativeBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        NativeBridge::Reset();
        MainThreadQueue::Clear();
        CallRecorder::Clear();
        // The listener holds this fixture's `this`, so TearDown has to remove it by its handle
        // before the fixture is destroyed.
        handle = platform::Log::AddListener([this](platform::LogLevel, std::string_view l) { log.emplace_back(l); });
    }
    void TearDown() override {
        platform::Log::RemoveListener(handle);
        NativeBridge::Reset();
        MainThreadQueue::Clear();
        CallRecorder::Clear();
    }
    std::vector<std::string> log;
    int handle = 0;
};

TEST_F(NativeBridgeTest, StaticCallsReachTheNamedClassAndAreRecorded) {
    NativeBridge::RegisterClass("com.example.Echo", std::make_shared<EchoClass>());
    NativeValue got = NativeBridge::CallStatic("com.example.Echo", "first", {int32_t{5}, true, std::string("x")});
    EXPECT_EQ(std::get<int32_t>(got), 5);
    EXPECT_THROW(NativeBridge::CallStatic("com.example.Echo", "fail"), platform::NativeError);
    EXPECT_THROW(NativeBridge::CallStatic("com.example.Missing", "init"), platform::NativeError);
    std::vector<std::string> calls;
    for (const auto& c : CallRecorder::Calls()) calls.push_back(c.ToString());
    // A call is recorded whatever becomes of it: the one that throws and the one on an
    // unregistered class are both here. Arguments are printed bare, without quotes around the
    // string.
    EXPECT_EQ(calls, (std::vector<std::string>{"com.example.Echo.first(5, true, x)", "com.example.Echo.fail()",
                                               "com.example.Missing.init()"}));
}

TEST_F(NativeBridgeTest, TheContextComesFromTheCurrentActivity) {
    auto activity = NativeBridge::CurrentActivity();
    ASSERT_TRUE(activity);
    EXPECT_EQ(NativeBridge::CurrentActivity(), activity) << "one activity";
    auto context = NativeBridge::ApplicationContext(activity);
    EXPECT_TRUE(context);
    EXPECT_EQ(context.kind, "context");
    // An empty activity yields an empty context instead of an error, so callers test the result.
    EXPECT_FALSE(NativeBridge::ApplicationContext({}));
    NativeBridge::SetActivityAvailable(false);
    EXPECT_FALSE(NativeBridge::CurrentActivity());
}

TEST_F(NativeBridgeTest, MessagesRunTheReceiversOwnMethodOnTheMainThreadOnly) {
    std::vector<std::string> got;
    NativeBridge::AddReceiver("Pebblin", {{"OnLoaded", [&](const std::string& m) { got.push_back("loaded " + m); }}});
    // A second component of the same object answers its own method.
    const NativeBridge::MethodTable tools = {{"OnTool", [&](const std::string& m) { got.push_back("tool " + m); }}};
    // Adding under a name already in use extends the receiver and keeps the first table. `tools`
    // is a named variable because RemoveReceiver needs the same table again below.
    NativeBridge::AddReceiver("Pebblin", tools);
    NativeBridge::SendMessage("Pebblin", "OnTool", "t");
    NativeBridge::SendMessage("Pebblin", "OnLoaded", "video");
    NativeBridge::SendMessage("Pebblin", "Destroy", "");        // not in its table
    NativeBridge::SendMessage("Elsewhere", "OnLoaded", "x");    // no such receiver
    EXPECT_TRUE(got.empty()) << "nothing before the queue is drained";
    MainThreadQueue::Drain();
    EXPECT_EQ(got, (std::vector<std::string>{"tool t", "loaded video"}));
    // Undeliverable messages leave a log line and nothing else: neither throws or keeps the others
    // from being delivered.
    EXPECT_EQ(log, (std::vector<std::string>{"NativeBridge: Pebblin has no method Destroy",
                                             "NativeBridge: no object Elsewhere to receive OnLoaded"}));
    NativeBridge::SendMessage("Pebblin", "OnLoaded", "late");
    NativeBridge::SendMessage("Pebblin", "OnTool", "late");
    // Both "late" messages were sent while both tables were present. Removing only `tools` leaves
    // OnLoaded answerable, so the drain delivers "loaded late" and drops the OnTool message: the
    // method is looked up at delivery, not at sending.
    NativeBridge::RemoveReceiver("Pebblin", tools);
    MainThreadQueue::Drain();
    EXPECT_EQ(got, (std::vector<std::string>{"tool t", "loaded video", "loaded late"})) << "a method taken away before delivery gets nothing";
}

}  // namespace
