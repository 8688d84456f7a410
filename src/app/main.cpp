#include <QApplication>

#include "app/mainwindow/Form1.h"
#include "app/mainwindow/HomePageVisit.h"
#include "app/support/QtDialogs.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    tarnwick::app::QtDialogs dialogs;
    tarnwick::app::Form1 form(
        {dialogs, QApplication::applicationDirPath(), tarnwick::app::randomFractionFromClock});
    dialogs.setOwner(&form);
    form.Form_Load();
    form.show();
    return QApplication::exec();
}
