/*
 * Uses strict comparisons, so a pointer exactly on either threshold stays put; the first entry
 * never scrolls up and the last never scrolls down.
 */
#include "app/filelist/DragScroll.h"

namespace tarnwick::app {

DragScroll dragScrollFor(int pointerY, int upBelow, int downAbove, int index, int count) {
    if (pointerY < upBelow) {
        return index > 1 ? DragScroll::Up : DragScroll::None;
    }
    if (pointerY > downAbove) {
        return index + 1 <= count ? DragScroll::Down : DragScroll::None;
    }
    return DragScroll::None;
}

}  // namespace tarnwick::app
