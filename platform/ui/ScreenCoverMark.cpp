/*
 * Hands the component to ScreenCover in OnEnable and withdraws the same pointer in OnDisable,
 * keeping no other state.
 */
#include "platform/ui/ScreenCoverMark.h"

#include "platform/core/TypeBuilder.h"
#include "platform/input/ScreenCover.h"

namespace platform {

void ScreenCoverMark::RegisterType() { TypeBuilder<ScreenCoverMark>("ScreenCoverMark"); }

void ScreenCoverMark::OnEnable() { ScreenCover::Add(this); }

void ScreenCoverMark::OnDisable() { ScreenCover::Remove(this); }

}  // namespace platform
