// SPDX-License-Identifier: MIT
#pragma once
// Shared by the window tests: a fresh main window per test, the picture it
// holds, and a watcher that answers modal boxes.
#include "platform/base/raster/Bitmap.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QScreen;
class TLabel;
class TScrollBar;

// Makes the application object once, and a fresh Form1 with the view state
// and tables zeroed as at program start; the window is not shown.
void StartKubik();
// StartKubik, then shows the window and waits until it is exposed.
void ShowKubik();
// Frees Form1 and clears the view state.
void StopKubik();

// The bars 1..5 (X, Y, Z, distance, size), as the form's tab order has them,
// and the label showing each value, found from the form's captions.
TScrollBar* Bar(int Index);
TLabel* ValueLabel(int Index);

// The test platform's screen of that name (see screens.json), or null.
QScreen* ScreenNamed(const QString& Name);
// Moves the window onto Screen at the same place within it, as a user drags
// it there. Only a move does this on every Qt: a bare QWindow::setScreen
// lasts on Qt 6.11 only until the resize the new density makes, which puts
// the window back on the screen that holds its frame.
void MoveOntoScreen(QScreen* Screen);

// Image1's bitmap; fails the test if the canvas was never used.
const TBitmap& Picture();
// Empty when the two pictures are equal; otherwise their sizes or the
// first pixel that differs.
QString PictureDifference(const TBitmap& Actual, const TBitmap& Expected);
// The picture a fresh DrawCube(CubeSize) gives for the current state,
// drawn into Image1 and then restored, so the window is left as it was.
TBitmap FreshFrame();

// What a modal box showed.
struct TSeenBox {
    QString Title;
    QString Text;
    int Icon = -1; // QMessageBox::Icon
    int ButtonCount = 0;
    QString ButtonText;
};

// Answers every modal message box that opens while it lives by pressing
// its OK button (or running Answer instead), and records what it saw.
class TBoxWatcher : public QObject {
public:
    TBoxWatcher();
    std::vector<TSeenBox> Seen;
    std::function<void()> Answer; // runs instead of pressing OK, once per box

private:
    void Poll();
    QTimer FTimer;
};
