// The fixed colours of the drawing primitives and the HUD.
#pragma once

#include "platform/geometry.h"
#include "platform/graphic_context.h"

inline constexpr platform::Colorf kHudBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr platform::Colorf kHudWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr platform::Colorf kHudGrey{0.50196f, 0.50196f, 0.50196f, 1.0f};  // outlines
// The HUD boxes over the map (state panel, map information, notice bar) fade from dark
// grey to black. They are nearly opaque: on a translucent light grey the map showed
// through, and white, orange and red texts did not read over light ground.
inline constexpr platform::Colorf kFrameGrey{0.094f, 0.094f, 0.094f, 0.902f};
inline constexpr platform::Colorf kFrameBlack{0.0f, 0.0f, 0.0f, 0.902f};
inline constexpr platform::Colorf kMarkerRed{1.0f, 0.0f, 0.0f, 1.0f};
// Pale khaki: the side panel's information texts and the help pages.
inline constexpr platform::Colorf HUD_TEXT_COLOUR{0.8f, 0.8f, 0.7f, 1.0f};
inline constexpr platform::Gradient kPanelGradient{kFrameGrey, kFrameGrey, kFrameBlack, kFrameBlack};
// Red on those boxes and in the message box: pure red stays below 4.5 : 1 on anything
// but black, so their red texts take this lighter red.
inline constexpr platform::Colorf kHudRed{1.0f, 0.45f, 0.45f, 1.0f};

// Inks of the pale plate behind the large panels and the help pages. The HUD's bright
// red, orange, yellow, green and white do not read on it, so the panels write them in
// these darker shades of the same hues, which keep 4.5 : 1 on the plate and on the order
// of battle's grey row bands. Black and blue read as they are.
inline constexpr platform::Colorf kPlateRed{0.45f, 0.0f, 0.0f, 1.0f};
inline constexpr platform::Colorf kPlateOrange{0.33f, 0.13f, 0.0f, 1.0f};
inline constexpr platform::Colorf kPlateYellow{0.22f, 0.2f, 0.0f, 1.0f};
inline constexpr platform::Colorf kPlateGreen{0.0f, 0.4f, 0.0f, 1.0f};
// A panel row under the pointer that cannot be picked: a pale red, on which the inks
// still read (a strong red veiled them).
inline constexpr platform::Colorf kPlateRefusedRow{1.0f, 0.6f, 0.6f, 0.392f};
// In place of white: the specification panel's figures and captions.
inline constexpr platform::Colorf kPlateFigure{0.05f, 0.15f, 0.45f, 1.0f};
inline constexpr platform::Colorf kPlateBlue{0.0f, 0.0f, 1.0f, 1.0f};
