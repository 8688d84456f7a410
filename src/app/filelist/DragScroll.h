#pragma once

namespace tarnwick::app {

enum class DragScroll { None, Up, Down };

// Where the list scrolls while an entry is being moved: toward the entry before `index` (1 to
// `count`) when the pointer is above `upBelow`, toward the one after it when the pointer is below
// `downAbove`; between the two, both included, it stays.
DragScroll dragScrollFor(int pointerY, int upBelow, int downAbove, int index, int count);

}  // namespace tarnwick::app
