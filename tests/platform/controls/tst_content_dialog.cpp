// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestApplication.h"
#include "support/QtTestMain.h"

#include "platform/controls/ContentDialog.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/shell/Window.h"

#include "support/TestSupport.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace platform;
using platform_testing::TestApplication;

// Makes the result type known to QVariant, so that it can be a test data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(platform::ContentDialogResult)

namespace {

// Answers the dialog the way a person would once it shows, from inside the event loop that
// awaits it.
void answerWhenShown(QObject* context, std::function<void(QDialog*)> answer)
{
    // The callback is queued now and runs once the awaiting event loop turns, so this must be
    // called before the dialog is awaited. It is dropped if context is destroyed first. What the
    // answer captures by reference has to live until then, and the answer is not called if no
    // dialog appears.
    QTimer::singleShot(0, context, [answer] {
        if (auto* dialog = testing_support::waitForWindow<QDialog>(QStringLiteral("ContentDialog")))
            answer(dialog);
    });
}

} // namespace

// Shows real dialogs and answers them from inside the loop that awaits them: a test arms
// answerWhenShown(), then runs ShowAsync() to its end and compares the result. Each test gets a
// fresh application object and an activated window.
class ContentDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Keeps a reported error from opening a dialog of its own, which would wait for an answer
        // nobody gives.
        ErrorReporter::instance().setShowsDialog(false);
        app_ = std::make_unique<TestApplication>();
        Window::Current()->Activate();
    }
    void cleanup()
    {
        app_.reset();
        // Objects handed to deleteLater() normally go when an event loop runs. Delivering those
        // events here removes them before the next test sets up its application.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void theAnswerIsTheButtonChosen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<ContentDialogResult>("expected");
        QTest::newRow("primary button") << QStringLiteral("primary") << ContentDialogResult::Primary;
        QTest::newRow("secondary button") << QStringLiteral("secondary") << ContentDialogResult::Secondary;
        // Enter is sent to the dialog and not to a button, so this row checks which answer is the
        // default.
        QTest::newRow("Enter takes the primary answer") << QStringLiteral("enter") << ContentDialogResult::Primary;
        QTest::newRow("Escape answers nothing") << QStringLiteral("escape") << ContentDialogResult::None;
        QTest::newRow("closing the window answers nothing") << QStringLiteral("close") << ContentDialogResult::None;
    }

    void theAnswerIsTheButtonChosen()
    {
        QFETCH(QString, how);
        QFETCH(ContentDialogResult, expected);
        ContentDialog dialog;
        dialog.Title(QStringLiteral("Warning"));
        dialog.Content(QStringLiteral("Your changes will not be saved."));
        dialog.PrimaryButtonText(QStringLiteral("Continue"));
        dialog.SecondaryButtonText(QStringLiteral("Cancel"));
        // Tracks the dialog without owning it, so the end of the test can see it being deleted.
        QPointer<QDialog> shown;
        QStringList texts;
        QObject context;
        answerWhenShown(&context, [&](QDialog* d) {
            shown = d;
            // The labels are read before the answer is given, because the dialog starts to go away
            // with it.
            for (auto* label : d->findChildren<QLabel*>())
                texts << label->text();
            if (how == QLatin1String("primary"))
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("PrimaryButton")), Qt::LeftButton);
            else if (how == QLatin1String("secondary"))
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("SecondaryButton")), Qt::LeftButton);
            else if (how == QLatin1String("enter"))
                QTest::keyClick(d, Qt::Key_Return);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->close();
        });

        const ContentDialogResult result = testing_support::runTask(dialog.ShowAsync());

        QCOMPARE(result, expected);
        QVERIFY(texts.contains(QStringLiteral("Warning")));
        QVERIFY(texts.contains(QStringLiteral("Your changes will not be saved.")));
        // The parent is read before the wait below, which ends only when the dialog has been
        // deleted.
        QCOMPARE(shown->parentWidget(), Window::Current());
        QVERIFY(testing_support::waitUntil([&] { return shown.isNull(); }));
    }

    void withoutSecondaryTextThereIsOneButton()
    {
        ContentDialog dialog;
        dialog.Content(QStringLiteral("Saved."));
        dialog.PrimaryButtonText(QStringLiteral("OK"));
        // Starts at a value no count can have, so the final 0 proves that the callback ran and
        // found no such button.
        int secondaries = -1;
        QObject context;
        answerWhenShown(&context, [&](QDialog* d) {
            secondaries = int(d->findChildren<QPushButton*>(QStringLiteral("SecondaryButton")).size());
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("PrimaryButton")), Qt::LeftButton);
        });
        QCOMPARE(testing_support::runTask(dialog.ShowAsync()), ContentDialogResult::Primary);
        QCOMPARE(secondaries, 0);
    }

    void twoDialogsInTurnEachGetTheirOwnAnswer()
    {
        ContentDialog dialog;
        dialog.PrimaryButtonText(QStringLiteral("Yes"));
        dialog.SecondaryButtonText(QStringLiteral("No"));
        QObject context;
        answerWhenShown(&context, [](QDialog* d) { QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("SecondaryButton")), Qt::LeftButton); });
        QCOMPARE(testing_support::runTask(dialog.ShowAsync()), ContentDialogResult::Secondary);
        // Armed only after the first dialog was answered, so that it cannot pick that one up.
        // Expecting None shows that the same object does not keep Secondary from its first
        // showing.
        answerWhenShown(&context, [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
        QCOMPARE(testing_support::runTask(dialog.ShowAsync()), ContentDialogResult::None);
    }

private:
    std::unique_ptr<TestApplication> app_;
};

ORVEL_TEST_MAIN(ContentDialogTest)
#include "tst_content_dialog.moc"
