// SPDX-License-Identifier: MIT
#pragma once
// Kubik's bar, value label and picture built from stock Qt widgets, the
// yardstick for a bar change: a QScrollBar in the application's style, a
// QLabel for the value and a QLabel showing the picture as a pixmap, at
// Form1's places. Its bar's handler does ScrollBar1Change's work: it sets
// AngleX, shows the value, draws the same DrawCube frame into a bitmap of
// its own and copies that into the pixmap.
#include <QLabel>
#include <QScrollBar>
#include <QWidget>

#include <memory>

class TImage;

class TStockForm {
public:
    // Needs Form1, for the places and the picture's size.
    TStockForm();
    ~TStockForm();

    QWidget* Window() { return &FWindow; }
    QScrollBar* Bar() { return FBar; }
    // The last frame shown, as the pixmap holds it.
    QImage Picture() const;

private:
    void Change(int Value);
    QWidget FWindow;
    QScrollBar* FBar;
    QLabel* FValue;
    QLabel* FPicture;
    // DrawCube draws on Form1->Image1; during the handler that is this
    // never-shown image of Form1's, so the real window's picture is left
    // alone. Freed here, as Form1 outlives the stock form.
    std::unique_ptr<TImage> FImage;
};
