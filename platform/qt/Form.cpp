// SPDX-License-Identifier: MIT
#include "platform/qt/Form.h"

#include "platform/qt/AccessibleWindow.h"
#include "platform/qt/Application.h"
#include "platform/qt/Control.h"
#include "platform/qt/ErrorNet.h"
#include "platform/qt/FormLoader.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QScrollBar>

// The top-level window: a scroll area, so that a window made smaller than
// its controls offers scroll bars of its own.
class TFormWindow : public QScrollArea {
public:
    explicit TFormWindow(TForm* AForm) : FForm(AForm)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setFocusPolicy(Qt::NoFocus);
        horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
        verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    }

protected:
    bool event(QEvent* Event) override
    {
        const bool handled = QScrollArea::event(Event);
        // Moved to another screen.
        if (Event->type() == QEvent::ScreenChangeInternal)
            Contain([this] { FForm->FollowScreen(); });
        return handled;
    }

    void closeEvent(QCloseEvent* Event) override
    {
        QScrollArea::closeEvent(Event);
        Contain([this] {
            if (Application && Application->MainForm() == FForm)
                Application->Terminate();
        });
    }

private:
    TForm* FForm;
};

TForm::TForm(TComponent* AOwner, std::string AClassName, std::string_view ALayout)
    : TComponent(AOwner), FClassName(std::move(AClassName)), FLayout(ALayout)
{
    auto* window = new TFormWindow(this);
    PresentAsWindow(window);
    FWindow = window;
    FClient = new QWidget;
    FClient->setAutoFillBackground(true);
    window->setWidget(FClient);
}

TForm::~TForm()
{
    if (Application)
        Application->Forget(this);
    FDesign.Controls.clear(); // no layout to follow a screen with from here on
    DestroyComponents(); // the controls' widgets live inside the window
    delete FWindow;
}

void TForm::Build()
{
    TFormLoader(*this).Load();
    if (OnCreate)
        Application->Deliver([this] { OnCreate(this); });
}

void TForm::Show()
{
    // The first control in the tab chain has the focus when the window opens.
    TControl* first = nullptr;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(Components(i)); control && control->TabOrder() >= 0)
            if (!first || control->TabOrder() < first->TabOrder())
                first = control;
    FWindow->show();
    FollowScreen(); // the window may have opened on another screen than the layout was loaded for
    if (first)
        first->SetFocus();
}

void TForm::Close()
{
    FWindow->close();
}

bool TForm::Visible() const
{
    return FWindow->isVisible();
}
