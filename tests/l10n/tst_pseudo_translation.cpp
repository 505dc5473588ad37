// SPDX-License-Identifier: GPL-3.0-or-later
// Under the pseudo-translation (every source text of the catalogues wrapped in ⟦…⟧), every text a
// person reads on a page, in a bar, a menu, a dialog or the status line must come out wrapped: a
// text that does not was written past the translation system, or lupdate has not seen it.
#include "support/EditorTestSupport.h"
#include "support/LaunchedApp.h"
#include "support/QtTestMain.h"
#include "support/TestSupport.h"
#include "pages/ShownPages.h"

#include "app/ProductIdentity.h"
#include "app/RecoveryDialog.h"
#include "editor/TypePage.h"
#include "platform/controls/Image.h"
#include "platform/shell/Translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QDialog>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using testing_support::waitUntil;

namespace {

// Texts that are data rather than words: the names of encodings and line ends, shown as they are
// in every language, and numbers.
bool isData(const QString& text)
{
    static const QStringList names { QStringLiteral("LF"), QStringLiteral("CRLF"), QStringLiteral("CR") };
    // The product's name, the window's title where a page has none of its own.
    if (names.contains(text) || text == Orvel_2_5::productIdentity().displayName)
        return true;
    for (QChar c : text) {
        if (c.isLetter())
            return false;
    }
    return true;
}

class Findings {
public:
    void check(const QString& where, const QString& what, const QString& text)
    {
        if (text.isEmpty() || text.contains(QChar(0x27e6)) || isData(text))
            return;
        missed_.append(QStringLiteral("%1 %2: \"%3\"").arg(where, what, text));
    }

    // Every text of w and of the visible widgets inside it.
    void checkWidget(QWidget* w, const QStringList& dataObjects = {})
    {
        QList<QWidget*> all = w->findChildren<QWidget*>();
        all.prepend(w);
        for (QWidget* c : all) {
            if (!c->isVisibleTo(w->window()) && c != w)
                continue;
            const QString where = c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName();
            if (c->isWindow())
                check(where, QStringLiteral("window title"), c->windowTitle());
            check(where, QStringLiteral("tool tip"), c->toolTip());
            check(where, QStringLiteral("accessible name"), c->accessibleName());
            check(where, QStringLiteral("accessible description"), c->accessibleDescription());
            if (dataObjects.contains(c->objectName()))
                continue;
            if (auto* label = qobject_cast<QLabel*>(c))
                check(where, QStringLiteral("text"), label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(c))
                check(where, QStringLiteral("text"), button->text());
            if (auto* field = qobject_cast<QLineEdit*>(c))
                check(where, QStringLiteral("placeholder"), field->placeholderText());
            if (auto* tabs = qobject_cast<QTabBar*>(c)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    check(where, QStringLiteral("tab"), tabs->tabText(i));
                    check(where, QStringLiteral("tab tool tip"), tabs->tabToolTip(i));
                }
            }
        }
    }

    // A menu's title and its commands, and its submenus' (whose commands may be data).
    void checkMenu(QMenu* menu, bool commandsAreData = false)
    {
        const QString where = menu->objectName();
        check(where, QStringLiteral("title"), menu->title());
        check(where, QStringLiteral("accessible name"), menu->accessibleName());
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            if (QMenu* sub = action->menu()) {
                checkMenu(sub, true);
                continue;
            }
            if (!commandsAreData)
                check(where + QLatin1Char('/') + action->objectName(), QStringLiteral("text"), action->text());
        }
    }

    const QStringList& missed() const { return missed_; }

private:
    QStringList missed_;
};

// A key pressed where the person is: the focused control of the program's window.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == shown_pages::window() ? focus : shown_pages::window(), key, modifiers);
}

QDialog* shownDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class PseudoTranslationTest : public QObject, public editor_testing::EditorPageFixture {
    Q_OBJECT

    // The editor page in the program's window, active, as a person has it.
    void showEditorInWindow()
    {
        shown_pages::showPage(shown_pages::pageNamed("Editor"));
        page_ = qobject_cast<Orvel_2_5::TypePage*>(shown_pages::rootFrame()->Content());
        QVERIFY(page_);
        editor()->setFocus();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(platform::Translations::installFile(QStringLiteral(ORVEL_PSEUDO_QM)), ORVEL_PSEUDO_QM);
        // The catalogue is really the pseudo one: a text known to it comes out wrapped.
        QCOMPARE(QCoreApplication::translate("EditorMenu", "Save"), QStringLiteral("\u27e6Save\u27e7"));
        testing_support::launchApp();
    }
    void cleanup() { editor_testing::cleanUpAfterEditorTest(); }

    void everyTextOfEveryPageIsTranslated_data() { shown_pages::addPageRows(shown_pages::allPages()); }
    void everyTextOfEveryPageIsTranslated()
    {
        QFETCH(QString, page);
        shown_pages::showPage(shown_pages::pageNamed(page));
        Findings findings;
        findings.checkWidget(shown_pages::window(), { QStringLiteral("EncodingButton"), QStringLiteral("LineEndButton") });
        QVERIFY2(findings.missed().isEmpty(), qPrintable(findings.missed().join(QLatin1Char('\n'))));
    }

    void theEditorsBarsMenusAndStatusLineAreTranslated()
    {
        showEditorInWindow();
        Findings findings;

        // Find and replace, with a count and with an invalid pattern.
        QTest::keyClick(editor(), Qt::Key_H, Qt::ControlModifier);
        auto* findBar = page_->findChild<QWidget*>(QStringLiteral("FindBar"));
        QVERIFY(waitUntil([&] { return findBar->isVisible(); }));
        auto* pattern = findBar->findChild<QLineEdit*>(QStringLiteral("FindText"));
        QTest::keyClicks(pattern, QStringLiteral("nothing here"));
        auto* count = findBar->findChild<QLabel*>(QStringLiteral("MatchCount"));
        QVERIFY(waitUntil([&] { return !count->text().isEmpty(); }));
        findings.checkWidget(findBar);
        findBar->findChild<QAbstractButton*>(QStringLiteral("RegularExpression"))->click();
        pattern->setText(QStringLiteral("("));
        QVERIFY(waitUntil([&] { return count->text() != QStringLiteral("\u27e6No matches\u27e7"); }));
        findings.check(QStringLiteral("MatchCount"), QStringLiteral("error"), count->text());
        QTest::keyClick(pattern, Qt::Key_Escape);

        // Go to line, with a wrong line.
        QTest::keyClick(editor(), Qt::Key_L, Qt::ControlModifier);
        auto* goToLine = page_->findChild<QWidget*>(QStringLiteral("GoToLineBar"));
        QVERIFY(waitUntil([&] { return goToLine->isVisible(); }));
        auto* line = goToLine->findChild<QLineEdit*>(QStringLiteral("LineNumber"));
        QTest::keyClicks(line, QStringLiteral("x"));
        QTest::keyClick(line, Qt::Key_Return);
        findings.checkWidget(goToLine);
        QTest::keyClick(line, Qt::Key_Escape);

        // The status line, with a message, and the menus of its buttons and of the editor.
        QTest::keyClick(editor(), Qt::Key_Plus, Qt::ControlModifier);
        auto* status = page_->findChild<QWidget*>(QStringLiteral("StatusLine"));
        findings.checkWidget(status, { QStringLiteral("EncodingButton"), QStringLiteral("LineEndButton") });
        for (const char* name : { "EditorMenu", "EncodingMenu", "LineEndMenu" }) {
            auto* menu = page_->findChild<QMenu*>(QLatin1String(name));
            QVERIFY2(menu, name);
            findings.checkMenu(menu, false);
        }
        QVERIFY2(findings.missed().isEmpty(), qPrintable(findings.missed().join(QLatin1Char('\n'))));
    }

    // With two tabs the bar shows, with a close button on each.
    void theTabsAreTranslated()
    {
        showEditorInWindow();
        press(Qt::Key_T, Qt::ControlModifier);
        auto* bar = shown_pages::window()->findChild<QTabBar*>(QStringLiteral("TabBar"));
        QVERIFY(bar);
        QVERIFY(waitUntil([&] { return bar->isVisible() && bar->count() == 2; }));
        Findings findings;
        findings.checkWidget(shown_pages::window(), { QStringLiteral("EncodingButton"), QStringLiteral("LineEndButton") });
        press(Qt::Key_W, Qt::ControlModifier);
        QVERIFY(waitUntil([&] { return bar->count() == 1; }));
        QVERIFY2(findings.missed().isEmpty(), qPrintable(findings.missed().join(QLatin1Char('\n'))));
    }

    // The offer to recover what the last run left: a new document and a save that did not finish.
    void theRecoveryDialogIsTranslated()
    {
        platform::RecoveryStore::Left unsaved;
        unsaved.path = QStringLiteral("/nonexistent/a.snapshot");
        platform::RecoveryStore::Left interrupted;
        interrupted.path = QStringLiteral("/nonexistent/b.snapshot");
        interrupted.header.file = QStringLiteral("/nonexistent/notes.txt");
        interrupted.interruptedSave = true;
        Orvel_2_5::RecoveryDialog dialog({ unsaved, interrupted });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Findings findings;
        findings.checkWidget(&dialog);
        dialog.reject();
        QVERIFY2(findings.missed().isEmpty(), qPrintable(findings.missed().join(QLatin1Char('\n'))));
    }

    void theEditorsQuestionsAreTranslated()
    {
        showEditorInWindow();
        QTest::keyClicks(editor(), QStringLiteral("text"));
        // Back asks first.
        QTest::mouseClick(image(QStringLiteral("BackButton")), Qt::LeftButton);
        QDialog* dialog = nullptr;
        QVERIFY(waitUntil([&] { return (dialog = shownDialog()) != nullptr; }));
        Findings findings;
        findings.checkWidget(dialog);
        dialog->reject();
        QVERIFY(waitUntil([&] { return shownDialog() == nullptr; }));

        // Closing the changed document's tab asks whether to save it.
        press(Qt::Key_W, Qt::ControlModifier);
        QVERIFY(waitUntil([&] { return (dialog = shownDialog()) != nullptr; }));
        findings.checkWidget(dialog);
        dialog->reject();
        QVERIFY2(findings.missed().isEmpty(), qPrintable(findings.missed().join(QLatin1Char('\n'))));
    }
};

ORVEL_TEST_MAIN(PseudoTranslationTest)
#include "tst_pseudo_translation.moc"
