#include "app/AppPause.h"

#include "app/Runtime.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "services/SavedData.h"

namespace app {

void AppPause::Set(bool on) {
    if (on == paused) return;
    paused = on;
    if (paused) {
        platform::Log::Info("App paused");
        // Autosave counts frame time, which stops here: what is pending is written now.
        if (Pebblin::SavedData::has_modifications) Pebblin::SavedData::Save();
        volume_before = platform::Audio::MasterVolume();
        platform::Audio::SetMasterVolume(0.0f);
    } else {
        platform::Log::Info("App resumed");
        platform::Audio::SetMasterVolume(volume_before);
    }
    // The services root hands it to the ad layer.
    Runtime::ApplicationPause(paused);
}

}  // namespace app
