// SPDX-License-Identifier: GPL-3.0-or-later
// Tavrel: the moon-bounce libration calculator.

#include <QApplication>

#include "QtMessageBoxesDialog.h"
#include "Unit1.h"
#include "WindowCoordinator.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrel"));
    QApplication::setApplicationVersion(QStringLiteral(TAVREL_VERSION));

    // The Qt boxes are installed before any window exists, so messages raised while windows are
    // created already use them. Until SetOwner runs, MessageOwner picks among the visible windows.
    QtMessageBoxes boxes;
    SetMessages(&boxes);

    int result = 0;
    {
        // The inner scope destroys the windows while boxes is still installed, so messages raised
        // during their teardown still reach the screen.
        WindowCoordinator windows;
        windows.CreateWindows();
        boxes.SetOwner(windows.MainWindow());
        windows.MainWindow()->show();
        result = QApplication::exec();
    }
    // Uninstalling before boxes is destroyed on return keeps Messages() from returning a dangling
    // pointer; later messages go to the scripted fallback.
    SetMessages(nullptr);
    return result;
}
