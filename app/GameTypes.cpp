#include "app/Commands.h"

namespace app {

void RegisterGameTypes() {}

}  // namespace app
