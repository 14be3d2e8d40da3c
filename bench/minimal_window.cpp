// SPDX-License-Identifier: MIT
// The plainest Qt Widgets window, the yardstick for Kubik's start-up and key
// latency: one window, one label, a 409x297 white area where Kubik has its
// picture. Every key press toggles a black pixel in the middle of the area
// and asks for the area to be repainted, so the change can be seen.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace {

class TWhiteArea : public QWidget {
public:
    using QWidget::QWidget;
    void Toggle()
    {
        FMarked = !FMarked;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (FMarked) {
            painter.setPen(Qt::black);
            painter.drawPoint(width() / 2, height() / 2);
        }
    }

private:
    bool FMarked = false;
};

class TWindow : public QWidget {
public:
    TWindow()
    {
        setWindowTitle(QStringLiteral("minimal"));
        setFocusPolicy(Qt::StrongFocus);
        // Kubik's window, client area and picture at 96 dpi.
        move(93, 101);
        setFixedSize(521, 440);
        auto* label = new QLabel(QStringLiteral("Minimal"), this);
        label->move(0, 16);
        FArea = new TWhiteArea(this);
        FArea->setGeometry(88, 136, 409, 297);
    }

protected:
    void keyPressEvent(QKeyEvent*) override { FArea->Toggle(); }
    bool focusNextPrevChild(bool) override { return false; } // Tab is a key like the others

private:
    TWhiteArea* FArea;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TWindow window;
    window.show();
    return QApplication::exec();
}
