// SPDX-License-Identifier: MIT
#include "platform/qt/Form.h"

#include "platform/qt/AccessibleWindow.h"
#include "platform/qt/Application.h"
#include "platform/qt/Control.h"
#include "platform/qt/ErrorNet.h"
#include "platform/qt/FormLoader.h"

#include "platform/qt/DisplayScale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// The window system's frame around the client area of the stored outer size.
constexpr int FrameWidth = 4;
constexpr int CaptionHeight = 19;

QColor ToQColor(TColor Color)
{
    if (Color == clBtnFace)
        return QApplication::palette().color(QPalette::Button);
    return QColor((Color >> 16) & 0xFF, (Color >> 8) & 0xFF, Color & 0xFF);
}

} // namespace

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

TForm::TForm(const TOwnerKey& Key, std::string AClassName, std::string ALayout)
    : TComponent(Key), FClassName(std::move(AClassName)), FLayout(std::move(ALayout))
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
    if (FForgetReference)
        FForgetReference();
    if (Application)
        Application->Forget(this);
    FDesign.Controls.clear(); // no layout to follow a screen with from here on
    DestroyComponents(); // the controls' widgets live inside the window
    delete FWindow;
}

void TForm::Build()
{
    TFormLoader(*this).Load(FLayout);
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

void TForm::SetCaption(const std::string& Value)
{
    FCaption = Value;
    FWindow->setWindowTitle(QString::fromStdString(Value));
}

void TForm::SetColor(TColor Value)
{
    FColor = Value;
    QPalette palette = FClient->palette();
    palette.setColor(QPalette::Window, ToQColor(Value));
    FClient->setPalette(palette);
}

void TForm::SetOuterWidth(int Value)
{
    FClientWidth = std::max(0, Value - 2 * FrameWidth);
}

void TForm::SetOuterHeight(int Value)
{
    FClientHeight = std::max(0, Value - 2 * FrameWidth - CaptionHeight);
}

bool TForm::BindField(TComponent& Control)
{
    const auto field = FFields.find(Control.Name);
    return field != FFields.end() && field->second(&Control);
}

std::vector<std::string> TForm::FieldNames() const
{
    std::vector<std::string> names;
    for (const auto& field : FFields)
        names.push_back(field.first);
    return names;
}

const TNotifyEvent* TForm::FindHandler(const std::string& AName) const
{
    const auto handler = FHandlers.find(AName);
    return handler == FHandlers.end() ? nullptr : &handler->second;
}

void TForm::Loaded()
{
    TComponent::Loaded();
    FDesign.FontHeight = FFont.Height;
    FDesign.PixelsPerInch = FPixelsPerInch;
    FDesign.TextHeight = FTextHeight;
    FDesign.ClientWidth = FClientWidth;
    FDesign.ClientHeight = FClientHeight;
    FDesign.Controls.clear();
    std::vector<TControl*> chain;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(Components(i))) {
            FDesign.Controls.push_back({c, c->Left(), c->Top(), c->Width(), c->Height()});
            if (c->TabOrder() >= 0)
                chain.push_back(c);
        }
    ScaleTo(PixelsPerInchOf(FWindow->screen(), DeviceRatioOf(FWindow)));
    SetCaption(FCaption); // the defaults too, for a layout without them
    SetColor(FColor);

    std::stable_sort(chain.begin(), chain.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1]->Widget(), chain[i]->Widget());

    // The stored place is in device pixels, whatever the density.
    FWindow->move(ToLogical(FLeft, FRatio), ToLogical(FTop, FRatio));
}
