/*
 * Builds a QMessageBox on the stack for each call and blocks in its nested event loop until it
 * closes.
 */
#include "platform/qt/MessageBox.h"

#include "platform/qt/Application.h"

#include <QMessageBox>

void MessageBox(const std::string& Text, const std::string& Caption, TMessageBoxIcon Icon)
{
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(Caption));
    box.setText(QString::fromStdString(Text));
    // HTML tags in Text show as typed; Qt's default would detect rich text.
    box.setTextFormat(Qt::PlainText);
    switch (Icon) {
    case mbNoIcon: box.setIcon(QMessageBox::NoIcon); break;
    case mbStop: box.setIcon(QMessageBox::Critical); break;
    case mbInformation: box.setIcon(QMessageBox::Information); break;
    case mbWarning: box.setIcon(QMessageBox::Warning); break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // No parent: Qt centres a parentless box on the screen.
    box.exec();
}

void ShowMessage(const std::string& Text)
{
    // Application is dereferenced here, so it must exist before the first call.
    MessageBox(Text, Application->Title(), mbNoIcon);
}
