/*
 * Resolves which transform CellObject reads its wall axes from.
 */
#include "board/CellPart.h"

#include "platform/core/GameObject.h"

namespace board {

platform::Transform* CellPart::RotatingTransform() const { return rotating_cont_transform ? rotating_cont_transform : transform(); }

}  // namespace board
