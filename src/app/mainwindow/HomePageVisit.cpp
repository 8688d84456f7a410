/*
 * Opens the home page on one draw in a hundred, the draw being a fraction in [0, 1) that the
 * caller supplies.
 */
#include "app/mainwindow/HomePageVisit.h"

#include <random>

#include <QTime>

#include "app/support/ProductInfo.h"

namespace tarnwick::app {
namespace {

constexpr int kVisitingDraw = 7;

}  // namespace

double randomFractionFromClock() {
    std::minstd_rand generator(QTime::currentTime().msecsSinceStartOfDay() / 1000);
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

bool drawsHomePageVisit(double randomFraction) {
    // A fraction of 0.065 scales to 6, plus one is 7, so only fractions from about 0.06 up to 0.07
    // visit.
    return static_cast<int>(randomFraction * 100) + 1 == kVisitingDraw;
}

void HomePageVisit(Dialogs& dialogs, double randomFraction) {
    if (drawsHomePageVisit(randomFraction)) {
        dialogs.openUrl(QUrl(QString::fromLatin1(kHomePage)));
    }
}

}  // namespace tarnwick::app
