// The fixed colours of the drawing primitives and the HUD.
#pragma once

#include "platform/geometry.h"
#include "platform/graphic_context.h"

inline constexpr platform::Colorf kHudBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr platform::Colorf kHudWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr platform::Colorf kHudGrey{0.50196f, 0.50196f, 0.50196f, 1.0f};  // outlines
inline constexpr platform::Colorf kFrameGrey{0.66275f, 0.66275f, 0.66275f, 0.58824f};
inline constexpr platform::Colorf kFrameBlack{0.0f, 0.0f, 0.0f, 0.58824f};
inline constexpr platform::Colorf kMarkerRed{1.0f, 0.0f, 0.0f, 1.0f};
// Pale khaki: the side panel's information texts and the help pages.
inline constexpr platform::Colorf HUD_TEXT_COLOUR{0.8f, 0.8f, 0.7f, 1.0f};
// The HUD boxes fade from translucent grey at the top to translucent black at the bottom.
inline constexpr platform::Gradient kPanelGradient{kFrameGrey, kFrameGrey, kFrameBlack, kFrameBlack};
