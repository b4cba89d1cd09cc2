#include "app/Commands.h"

namespace app {

void RegisterRenderTypes() {}

}  // namespace app
