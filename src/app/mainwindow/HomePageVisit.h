#pragma once

#include "app/support/Dialogs.h"

namespace tarnwick::app {

// A fraction in [0, 1) from a generator seeded with the seconds since midnight.
double randomFractionFromClock();

// True on the one draw in a hundred (n = 7 of 1..100) that visits the home page.
bool drawsHomePageVisit(double randomFraction);

// Opens the maker's home page through the desktop when the draw says so.
void HomePageVisit(Dialogs& dialogs, double randomFraction);

}  // namespace tarnwick::app
