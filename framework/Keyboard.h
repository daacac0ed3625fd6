#pragma once

namespace fw::Keyboard {

// The Option key of the original platform is the Alt key here.
bool AltKey();

}  // namespace fw::Keyboard
