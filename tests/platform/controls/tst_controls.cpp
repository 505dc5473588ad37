// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/Button.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/controls/Image.h"
#include "platform/controls/ScrollViewer.h"
#include "platform/controls/TextBlock.h"

#include "support/QtTestMain.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QTest>

using namespace platform;

// Drives the platform controls as a user would, with simulated clicks and key presses on real
// widgets, and checks how often their events are raised and what state they are left in. Qt Test
// finds the tests as private slots and runs one that has a matching _data slot once for each row
// of its table. The widgets are built anew inside each test, so a count or a selection never
// carries over. Those that depend on focus or layout first wait for the window to be exposed.
class ControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the setting holds for all of them; a dialog would leave
    // an unattended run waiting for an answer.
    void initTestCase() { ErrorReporter::instance().setShowsDialog(false); }

    // A text block remembers its heights by width: every change that lays its text out
    // differently must give the height a fresh label has, never the one remembered.
    void aTextBlocksHeightFollowsWhatItIsLaidOutBy_data()
    {
        QTest::addColumn<QString>("change");
        // Each string is both the row's name and the value the test branches on. A new change
        // needs its own branch there, since a name that matches none is handled as rich text.
        for (const char* change : { "text", "font", "margins", "indent", "no wrapping", "rich text" })
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void aTextBlocksHeightFollowsWhatItIsLaidOutBy()
    {
        QFETCH(QString, change);
        const QString words = QStringLiteral("Orvel works on this computer only. There is no account and nothing to sign in to.");
        TextBlock block;
        QLabel label;
        // The casts give the list a single element type. As QLabel's setters are not virtual,
        // calling them through QLabel* runs QLabel's own code, even if TextBlock had functions of
        // the same name.
        for (QLabel* l : { static_cast<QLabel*>(&block), &label }) {
            l->setWordWrap(true);
            l->setText(words);
        }
        const int width = 160;
        // This first measurement gives the block a height to remember for 160. Without it the
        // comparisons after the change could not catch a stale one.
        QCOMPARE(block.heightForWidth(width), label.heightForWidth(width));
        for (QLabel* l : { static_cast<QLabel*>(&block), &label }) {
            if (change == QLatin1String("text")) {
                l->setText(words + QLatin1Char(' ') + words);
            } else if (change == QLatin1String("font")) {
                QFont larger = l->font();
                larger.setPointSizeF(larger.pointSizeF() * 2);
                l->setFont(larger);
            } else if (change == QLatin1String("margins")) {
                // The side margins take 60 of the 160 pixels, so the words wrap into more lines,
                // and the top and bottom margins add 20 to the height.
                l->setContentsMargins(30, 10, 30, 10);
            } else if (change == QLatin1String("indent")) {
                l->setIndent(60);
            } else if (change == QLatin1String("no wrapping")) {
                l->setWordWrap(false);
            } else {
                l->setTextFormat(Qt::RichText);
                l->setText(QStringLiteral("<h1>") + words + QStringLiteral("</h1>"));
            }
        }
        // 160 was measured before the change and 80 was not, so both a remembered width and a new
        // one are checked.
        QCOMPARE(block.heightForWidth(width), label.heightForWidth(width));
        QCOMPARE(block.heightForWidth(width / 2), label.heightForWidth(width / 2));
    }

    void controlsAnswerTheMouseAndTheKeyboard_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key"); // 0: a mouse click
        QTest::addColumn<int>("events");
        for (const QString& control : { QStringLiteral("button"), QStringLiteral("image") }) {
            QTest::addRow("%s, mouse click", qPrintable(control)) << control << 0 << 1;
            QTest::addRow("%s, Space", qPrintable(control)) << control << int(Qt::Key_Space) << 1;
            QTest::addRow("%s, Return", qPrintable(control)) << control << int(Qt::Key_Return) << 1;
            QTest::addRow("%s, keypad Enter", qPrintable(control)) << control << int(Qt::Key_Enter) << 1;
            QTest::addRow("%s, a letter", qPrintable(control)) << control << int(Qt::Key_A) << 0;
        }
    }

    void controlsAnswerTheMouseAndTheKeyboard()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, events);
        QWidget window;
        window.resize(200, 100);
        QAbstractButton* target = nullptr;
        int raised = 0;
        if (control == QLatin1String("button")) {
            auto* button = new Button(&window);
            button->setText(QStringLiteral("Skip"));
            // QCOMPARE returns only from the handler. A wrong sender therefore also leaves raised
            // too low, and the count at the end fails as well.
            button->Click += [&raised, button](QObject* sender, RoutedEventArgs&) { QCOMPARE(sender, button); ++raised; };
            target = button;
        } else {
            auto* image = new Image(&window);
            image->Tapped += [&raised, image](QObject* sender, TappedRoutedEventArgs&) { QCOMPARE(sender, image); ++raised; };
            target = image;
        }
        // A click without a position lands in the middle of the widget, so the target needs a real
        // area.
        target->resize(120, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        target->setFocus();
        // Focus arrives only once the window is active, which the window system decides in its own
        // time.
        QVERIFY(testing_support::waitUntil([&] { return target->hasFocus(); }));

        if (key == 0)
            QTest::mouseClick(target, Qt::LeftButton);
        else
            QTest::keyClick(target, Qt::Key(key));

        QCOMPARE(raised, events);
        // Tests the one bit, since a policy such as StrongFocus holds TabFocus along with others.
        QVERIFY(target->focusPolicy() & Qt::TabFocus);
    }

    void disabledControlsRaiseNothing()
    {
        Button button;
        int raised = 0;
        button.Click += [&](QObject*, RoutedEventArgs&) { ++raised; };
        // The handler is already attached, so a count of zero means that the disabled button held
        // the events back.
        button.setEnabled(false);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::keyClick(&button, Qt::Key_Space);
        QCOMPARE(raised, 0);
    }

    void textBlockRaisesSelectionChangedOnlyWhenTheSelectionChanges()
    {
        TextBlock text;
        text.setText(QStringLiteral("alpha beta gamma"));
        text.resize(300, 40);
        text.show();
        QVERIFY(QTest::qWaitForWindowExposed(&text));
        int raised = 0;
        text.SelectionChanged += [&](QObject*, RoutedEventArgs&) { ++raised; };

        // Only read so far: no selection, no focus, no text control of its own.
        QVERIFY(!text.isSelectable());
        QCOMPARE(text.focusPolicy(), Qt::NoFocus);
        // The first press makes it selectable and focused, and selects nothing yet.
        QTest::mouseClick(&text, Qt::LeftButton, Qt::NoModifier, QPoint(4, 10));
        QVERIFY(text.isSelectable());
        QVERIFY(text.hasFocus());
        QCOMPARE(raised, 0);

        // Ctrl+A relies on the focus and the selectable state that the click above brought about.
        QTest::keyClick(&text, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(raised, 1);
        QCOMPARE(text.selectedText(), QStringLiteral("alpha beta gamma"));
        // Selecting the same range again is no change.
        QTest::keyClick(&text, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(raised, 1);
        // A key that does not move the selection is no change either.
        QTest::keyClick(&text, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(raised, 1);
        QCOMPARE(text.text(), QStringLiteral("alpha beta gamma"));
    }

    void scrollViewerLetsItsContentFollowItsWidth()
    {
        ScrollViewer viewer;
        auto* content = new TextBlock;
        // Turns 400 letters into 100 groups of three, each followed by a space. The spaces give
        // the text places to wrap; one unbroken run would have none.
        content->setText(QString(400, QLatin1Char('w')).replace(QLatin1String("wwww"), QLatin1String("www ")));
        viewer.setWidget(content);
        viewer.resize(300, 200);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        // The layout may settle after the window appears, so the width is polled rather than read
        // once.
        QVERIFY(testing_support::waitUntil([&] { return content->width() <= viewer.viewport()->width(); }));
        // A content width of zero would also have met the condition above.
        QVERIFY(content->width() > 0);
    }
};

ORVEL_TEST_MAIN(ControlsTest)
#include "tst_controls.moc"
