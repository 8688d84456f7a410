#pragma once

namespace tarnwick::app::PointerCode {

// The main window's pointer: while it is busy, hover feedback leaves it alone and the file list
// refuses to remove entries.
inline constexpr int kDefault = 0;
inline constexpr int kBusy = 11;
inline constexpr int kHand = 99;

}  // namespace tarnwick::app::PointerCode
