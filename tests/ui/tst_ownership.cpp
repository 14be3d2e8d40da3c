// SPDX-License-Identifier: MIT
// Who makes, owns and frees the platform's objects: controls only by their
// form, forms only by the application (built once), one application at a
// time, and the references CreateForm fills cleared when their form dies.
#include "platform/base/numbers/Exception.h"
#include "platform/qt/QtPeer.h"
#include "platform/forms/application/Application.h"
#include "platform/forms/objects/Button.h"
#include "platform/forms/objects/Form.h"
#include "platform/forms/objects/Image.h"
#include "platform/forms/objects/Label.h"
#include "platform/forms/objects/ScrollBar.h"
#include "ui/Unit1.h"

#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <type_traits>

namespace {

// An owned component's constructor takes a key only its owner's Make can
// create; nothing else (an owner pointer, a Qt parent) makes one.
template <class T> constexpr bool MadeOnlyByItsOwner()
{
    return !std::is_constructible_v<T, TComponent*> && !std::is_constructible_v<T, TComponent*, QWidget*> &&
           !std::is_default_constructible_v<T>;
}
static_assert(MadeOnlyByItsOwner<TImage>());
static_assert(MadeOnlyByItsOwner<TLabel>());
static_assert(MadeOnlyByItsOwner<TButton>());
static_assert(MadeOnlyByItsOwner<TScrollBar>());
static_assert(MadeOnlyByItsOwner<TForm1>());
static_assert(!std::is_default_constructible_v<TComponent::TOwnerKey>);
static_assert(!std::is_constructible_v<TComponent::TOwnerKey, TComponent&>);
static_assert(!std::is_copy_constructible_v<TComponent::TOwnerKey>);

// Building is CreateForm's, right after it makes the form: never a second time.
template <class T> concept Buildable = requires(T& Form) { Form.Build(); };
static_assert(!Buildable<TForm>);
static_assert(!Buildable<TForm1>);

// A form whose constructor overwrites and frees the caller's layout
// buffer before the build reads the layout.
class TScribbledForm : public TForm {
public:
    TScribbledForm(const TOwnerKey& Key, std::string& Layout) : TForm(Key, "TScribbledForm", Layout)
    {
        Layout.assign(Layout.size(), '#');
        std::string().swap(Layout);
    }
};

} // namespace

class TestOwnership : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void controlsAreMadeByTheirFormInsideItsClientArea();
    void freedFormClearsTheReferenceCreateFormFilled();
    void secondApplicationIsRefused();
    void formKeepsItsOwnLayoutBytes();

private:
    std::unique_ptr<TApplication> FApplication;
};

void TestOwnership::cleanup()
{
    FApplication.reset();
    QCOMPARE(Application, nullptr);
    QCOMPARE(Form1, nullptr); // freed with its owner
}

void TestOwnership::controlsAreMadeByTheirFormInsideItsClientArea()
{
    // Check that Make on a form gives a control the form owns, in its client area, and that no other owner can.
    FApplication = std::make_unique<TApplication>();
    FApplication->Initialize();
    Application->CreateForm(Form1);
    const int before = Form1->ComponentCount();
    TLabel& label = Form1->Make<TLabel>();
    QCOMPARE(label.Owner(), Form1);
    QCOMPARE(Form1->ComponentCount(), before + 1);
    QCOMPARE(Form1->Components(before), &label);
    QCOMPARE(QtWidget(label)->parentWidget(), QtClientArea(*Form1));
    delete &label; // freed directly, it leaves its owner
    QCOMPARE(Form1->ComponentCount(), before);

    const int owned = Application->ComponentCount();
    QVERIFY_THROWS_EXCEPTION(EInvalidOperation, Application->Make<TButton>());
    QCOMPARE(Application->ComponentCount(), owned);
}

void TestOwnership::freedFormClearsTheReferenceCreateFormFilled()
{
    // Check that Form1 becomes null when its form dies, whether freed directly or with the application.
    FApplication = std::make_unique<TApplication>();
    FApplication->Initialize();
    Application->CreateForm(Form1);
    QVERIFY(Form1);
    QCOMPARE(Application->MainForm(), Form1);
    delete Form1;
    QCOMPARE(Form1, nullptr);
    QCOMPARE(Application->MainForm(), nullptr);

    Application->CreateForm(Form1);
    QVERIFY(Form1);
    // cleanup frees the application, and Form1 with it
}

void TestOwnership::secondApplicationIsRefused()
{
    // Check that a second application object raises EInvalidOperation and leaves the first one in place.
    FApplication = std::make_unique<TApplication>();
    TApplication* const first = Application;
    try {
        TApplication second;
        QFAIL("a second application object was made");
    } catch (const EInvalidOperation& E) {
        QVERIFY2(E.Message().find("application object") != std::string::npos, E.what());
    }
    QCOMPARE(Application, first);
}

void TestOwnership::formKeepsItsOwnLayoutBytes()
{
    // Check that the form builds from its own copy of the layout when the caller's buffer is gone before the build.
    FApplication = std::make_unique<TApplication>();
    FApplication->Initialize();
    std::string layout = "object Scribbled: TScribbledForm\n  Caption = 'a caption longer than any short string'\nend\n";
    TScribbledForm* form = nullptr;
    Application->CreateForm(form, layout);
    QVERIFY(layout.empty());
    QVERIFY(form);
    QCOMPARE(QString::fromStdString(form->Caption()), QStringLiteral("a caption longer than any short string"));
    delete form;
    QCOMPARE(form, nullptr);
}

QTEST_MAIN(TestOwnership)
#include "tst_ownership.moc"
