// SPDX-License-Identifier: MIT
// The promises the handlers are written against: a change made by code runs
// its handler at once, inside the caller; an error escaping a handler nested
// in another is shown once and stops the outer one too; one escaping any
// other callback of the platform is shown once and the window goes on; a
// silenced bar is silenced only while it is being set.
#include "geometry/ViewState.h"
#include "platform/base/numbers/Exception.h"
#include "platform/qt/QtPeer.h"
#include "platform/forms/application/Application.h"
#include "tests/support/HandlerProbes.h"
#include "tests/support/KubikTest.h"
#include "tests/support/TryChecks.h"
#include "tests/support/RandomInput.h"
#include "ui/Unit1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keys go through the window and the application's focus, as typed ones do.
void Press(Qt::Key Key)
{
    QTest::keyClick(QtWindow(*Form1)->windowHandle(), Key);
}

QScrollBar* Widget(TScrollBar* B)
{
    return qobject_cast<QScrollBar*>(QtWidget(*B));
}

// How the size bar is moved to 500 (from 10, distance 200): every way must
// have re-ranged the distance bar, and run its handler, before it returns.
enum class TSizeChange { SetPosition, DistanceRange, EndKey };

// Errors from code reach the caller: returned here as text for the test to report.
QString Apply(TSizeChange How)
{
    try {
        switch (How) {
        case TSizeChange::SetPosition: Form1->ScrollBar5->SetPosition(500); break;
        case TSizeChange::DistanceRange: ApplyDistanceRange(500); break;
        case TSizeChange::EndKey: Press(Qt::Key_End); break;
        }
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// Callbacks of the platform other than a bar's or button's handler, each
// made to fail.
enum class TCallback { Description, DensityChange };

// Asks for the picture's description as a screen reader does.
QString Description()
{
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(QtWidget(*Form1->Image1));
    return picture ? picture->text(QAccessible::Description) : QStringLiteral("(no accessible picture)");
}

} // namespace

Q_DECLARE_METATYPE(TSizeChange)
Q_DECLARE_METATYPE(TCallback)

class TestContracts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void codeMadeChangeRunsItsHandlerInsideTheCaller_data();
    void codeMadeChangeRunsItsHandlerInsideTheCaller();
    void errorInANestedHandlerIsShownOnceAndStopsTheOuterOne();
    void errorInAPlatformCallbackIsShownOnceAndTheWindowGoesOn_data();
    void errorInAPlatformCallbackIsShownOnceAndTheWindowGoesOn();
    void aThrowingSilencedChangeLeavesTheBarLive();
    void silencingNests();

private:
    std::unique_ptr<TBoxWatcher> FBoxes;
};

void TestContracts::init()
{
    OpenWatchedWindow(FBoxes);
}

void TestContracts::cleanup()
{
    CloseWatchedWindow(FBoxes);
}

void TestContracts::codeMadeChangeRunsItsHandlerInsideTheCaller_data()
{
    QTest::addColumn<TSizeChange>("how");
    QTest::newRow("ScrollBar5 set by code") << TSizeChange::SetPosition;
    QTest::newRow("ApplyDistanceRange(500)") << TSizeChange::DistanceRange;
    QTest::newRow("End on ScrollBar5") << TSizeChange::EndKey;
}

void TestContracts::codeMadeChangeRunsItsHandlerInsideTheCaller()
{
    // Check that the distance bar moved by a new range has run ScrollBar4Change by the time the call returns,
    // inside the size handler where there is one, with no event processed in between.
    QFETCH(TSizeChange, how);
    Form1->ScrollBar5->SetFocus();
    QCOMPARE(Distance, 200);

    bool insideSize = false;
    TChangeCounter sizeRuns(Form1->ScrollBar5);
    const TNotifyEvent sizeHandler = Form1->ScrollBar5->OnChange;
    Form1->ScrollBar5->OnChange = [&](TObject* Sender) {
        insideSize = true;
        sizeHandler(Sender);
        insideSize = false;
    };
    std::vector<bool> distanceInsideSize;
    TChangeCounter distanceRuns(Form1->ScrollBar4);
    distanceRuns.After = [&] { distanceInsideSize.push_back(insideSize); };

    const QString error = Apply(how);
    // Read before anything else can run: no wait, no event loop.
    const std::vector<int> ran = distanceRuns.Positions;
    const Integer distance = Distance;
    const std::string label = Form1->Label10->Caption();
    const QString stale = StaleFrame();
    Form1->ScrollBar5->OnChange = sizeHandler;

    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(ran, std::vector<int>{871});
    QCOMPARE(distance, 871);
    QCOMPARE(label, std::string("871"));
    QVERIFY2(stale.isEmpty(), qPrintable(stale));
    if (how == TSizeChange::DistanceRange)
        QCOMPARE(distanceInsideSize, std::vector<bool>{false});
    else
        QCOMPARE(distanceInsideSize, std::vector<bool>{true});
}

void TestContracts::errorInANestedHandlerIsShownOnceAndStopsTheOuterOne()
{
    // Check that an error from ScrollBar4Change run inside ScrollBar5Change gives one stop box with its text,
    // no drawing after it, and a window that still agrees with itself.
    Form1->ScrollBar5->SetFocus();
    TDrawRecorder drawing;
    std::size_t drawnByInner = 0;
    const TNotifyEvent distanceHandler = Form1->ScrollBar4->OnChange;
    Form1->ScrollBar4->OnChange = [&](TObject* Sender) {
        distanceHandler(Sender);
        drawnByInner = drawing.States.size();
        throw Exception("inner failure");
    };

    Press(Qt::Key_End);
    Form1->ScrollBar4->OnChange = distanceHandler;

    const std::vector<TSeenBox> seen = std::exchange(FBoxes->Seen, {});
    QCOMPARE(seen.size(), std::size_t{1});
    QCOMPARE(seen.front().Icon, int(QMessageBox::Critical));
    QCOMPARE(seen.front().Text, QStringLiteral("inner failure"));
    QCOMPARE(seen.front().Title, QString::fromStdString(Application->Title()));
    QVERIFY(drawnByInner > 0);
    QCOMPARE(drawing.States.size(), drawnByInner);
    QCOMPARE(CubeSize, 500);
    QCOMPARE(Distance, 871);
    const QString inconsistency = Inconsistency();
    QVERIFY2(inconsistency.isEmpty(), qPrintable(inconsistency));
}

void TestContracts::errorInAPlatformCallbackIsShownOnceAndTheWindowGoesOn_data()
{
    QTest::addColumn<TCallback>("callback");
    QTest::newRow("description read through accessibility") << TCallback::Description;
    QTest::newRow("OnAfterMonitorDpiChanged on a denser screen") << TCallback::DensityChange;
}

void TestContracts::errorInAPlatformCallbackIsShownOnceAndTheWindowGoesOn()
{
    // Check that an error escaping a callback the platform runs outside a control's handler never reaches Qt:
    // one stop box with its text, and the window answers the next key with the right frame.
    QFETCH(TCallback, callback);
    if (callback == TCallback::Description) {
        const auto describe = Form1->Image1->OnDescribe;
        Form1->Image1->OnDescribe = []() -> std::string { throw Exception("callback failed"); };
        // A reader asks again while the error's box is up. The watcher is
        // busy in this answer, so a second box is answered (and counted) here.
        bool askedAgain = false;
        QString again = QStringLiteral("(not asked)");
        int secondBoxes = 0;
        FBoxes->Answer = [&] {
            QWidget* first = QApplication::activeModalWidget();
            if (!std::exchange(askedAgain, true)) {
                QTimer closer;
                QObject::connect(&closer, &QTimer::timeout, [&] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (box && box != first && box->isVisible()) {
                        ++secondBoxes;
                        box->button(QMessageBox::Ok)->click();
                    }
                });
                closer.start(10);
                again = Description();
            }
            if (auto* box = qobject_cast<QMessageBox*>(first))
                box->button(QMessageBox::Ok)->click();
        };
        const QString failed = Description();
        FBoxes->Answer = nullptr;
        Form1->Image1->OnDescribe = describe;
        QCOMPARE(failed, QString()); // what a picture with no description gives
        QVERIFY(askedAgain);
        QCOMPARE(secondBoxes, 0);
        QCOMPARE(again, QString());
        QCOMPARE(Description(), QString::fromStdString(DescribeView()));
    } else {
        QScreen* dense = ScreenNamed(QStringLiteral("dense"));
        QVERIFY2(dense, "the screens of screens.json are not there");
        const auto redraw = Form1->OnAfterMonitorDpiChanged;
        Form1->OnAfterMonitorDpiChanged = [redraw](TObject* Sender, int Old, int New) {
            redraw(Sender, Old, New);
            throw Exception("callback failed");
        };
        MoveOntoScreen(dense);
        KUBIK_TRY_COMPARE(Form1->PixelsPerInch(), 144);
        Form1->OnAfterMonitorDpiChanged = redraw;
    }

    const std::vector<TSeenBox> seen = std::exchange(FBoxes->Seen, {});
    QCOMPARE(seen.size(), std::size_t{1});
    QCOMPARE(seen.front().Icon, int(QMessageBox::Critical));
    QCOMPARE(seen.front().Text, QStringLiteral("callback failed"));
    QCOMPARE(seen.front().Title, QString::fromStdString(Application->Title()));

    QtWindow(*Form1)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(QtWindow(*Form1)));
    Form1->ScrollBar1->SetFocus();
    Press(Qt::Key_Right);
    QCOMPARE(AngleX, 1);
    const QString inconsistency = Inconsistency();
    QVERIFY2(inconsistency.isEmpty(), qPrintable(inconsistency));
}

void TestContracts::aThrowingSilencedChangeLeavesTheBarLive()
{
    // Check that a change that throws while the bar is silenced leaves it reporting the user's next change,
    // from the keys and from the bar's own mouse handling. The throw leaves the silence from our side of it:
    // Qt's signal code cannot pass an exception on in every Qt build (32-bit ARM's abort).
    TScrollBar* bar = Form1->ScrollBar1;
    bar->SetFocus();
    QVERIFY_THROWS_EXCEPTION(Exception, RunSilenced(*bar, [bar] {
        bar->SetRange(0, 300);
        throw Exception("range refused");
    }));
    QCOMPARE(bar->Max(), 300);
    QCOMPARE(Widget(bar)->maximum(), 300);

    TChangeCounter runs(bar);
    Press(Qt::Key_Right);
    QCOMPARE(runs.Positions, std::vector<int>{1});
    QCOMPARE(AngleX, 1);
    // The bar moves itself on a click on its arrow, and says so only while it is not silenced.
    QTest::mouseClick(Widget(bar), Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center());
    QCOMPARE(runs.Positions, (std::vector<int>{1, 2}));
    QCOMPARE(AngleX, 2);
}

void TestContracts::silencingNests()
{
    // Check that a bar set again while it is being set reports each change once: the inner setting must not
    // end the outer one's silence.
    TScrollBar* bar = Form1->ScrollBar1;
    TChangeCounter runs(bar);
    bool once = true;
    const QMetaObject::Connection nested = QObject::connect(Widget(bar), &QScrollBar::rangeChanged, [&] {
        if (std::exchange(once, false))
            bar->SetPosition(50);
    });
    bar->SetParams(100, 0, 300);
    QObject::disconnect(nested);

    QCOMPARE(runs.Positions, (std::vector<int>{50, 100}));
    QCOMPARE(bar->Position(), 100);
    QCOMPARE(AngleX, 100);
}

QTEST_MAIN(TestContracts)
#include "tst_contracts.moc"
