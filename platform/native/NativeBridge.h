// The game's way to the phone's native side, in the shape the phone gives
// it: static calls on classes named by text with boxed arguments, the
// engine's current activity and its application context, and named
// callback messages from native code to a named scene object, delivered on
// the main thread. On the desktop the classes are host stand-ins of our own
// registered here; every call is recorded.
//
// Messages are dispatched through the table of methods the receiving object
// registered for itself: a name that comes from native code selects an
// entry of that table or nothing, it never names code to run.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/native/NativeValue.h"

namespace platform {

// An error raised on the native side (a missing class or method, an
// exception in the native code); it propagates to the caller.
class NativeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A native class reachable by name.
class NativeClass {
public:
    virtual ~NativeClass() = default;
    virtual NativeValue CallStatic(const std::string& method, const std::vector<NativeValue>& args) = 0;
};

class NativeBridge {
public:
    using Handler = std::function<void(const std::string& message)>;
    using MethodTable = std::map<std::string, Handler>;

    static void RegisterClass(const std::string& class_name, std::shared_ptr<NativeClass> native_class);
    static void UnregisterClass(const std::string& class_name);
    static bool HasClass(const std::string& class_name);
    // Raises NativeError when there is no such class.
    static NativeValue CallStatic(const std::string& class_name, const std::string& method, std::vector<NativeValue> args = {});

    // The engine player's "currentActivity"; none while the app has none.
    static NativeObject CurrentActivity();
    // The activity's "getApplicationContext"(); none without an activity.
    static NativeObject ApplicationContext(const NativeObject& activity);
    static void SetActivityAvailable(bool available);
    // A handle for a native object a host class makes.
    static NativeObject MakeObject(const std::string& kind);

    // The receiving side: methods an object answers, added to what its other
    // components registered (as a message reaches every component of the
    // object that has the method), and taken away by name.
    static void AddReceiver(const std::string& object_name, MethodTable methods);
    static void RemoveReceiver(const std::string& object_name, const MethodTable& methods);
    // Native side: posted to the main-thread queue; on delivery the method of
    // the named object's table runs, or the message is dropped (and logged).
    static void SendMessage(const std::string& object_name, const std::string& method, const std::string& message);

    static void Reset();
};

}  // namespace platform
