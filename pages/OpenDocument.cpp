// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/OpenDocument.h"

#include "import/OpenTextFile.h"
#include "pages/WordDocumentImport.h"
#include "pages/types/PageTypes.h"

#include "platform/controls/ContentDialog.h"
#include "platform/errors/Error.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Page.h"
#include "platform/shell/TabView.h"
#include "platform/shell/Window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QVariant>

namespace Orvel_2_5 {

namespace {

// The one spelling of a file's path two opens of it share, through links and "..".
QString sameFile(const QString& path)
{
    // canonicalFilePath gives an empty string for a file that does not exist. The fallback then
    // only tidies the text: a missing "/a/b/../c.txt" becomes "/a/c.txt", with no links followed.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// The frame a new document goes to: target itself when its page holds nothing to keep, else a
// new tab's frame, shown at once.
platform::Frame* frameForNewDocument(platform::Frame* target)
{
    platform::Window* window = platform::Window::Current();
    // A target outside the window's tabs is used whatever it shows; showInNewEditor then asks its
    // page before replacing it.
    if (!window || window->Tabs()->indexOf(target) < 0)
        return target;
    const platform::Page* shown = target->Content();
    if (!shown || shown->isBlank())
        return target;
    auto* frame = new platform::Frame;
    platform::TabView* tabs = window->Tabs();
    // The new frame has no page yet, so showInNewEditor finds nothing to confirm and navigates
    // directly.
    tabs->setCurrentIndex(tabs->addTab(frame));
    return frame;
}

} // namespace

// Goes through the tabs from the left and stops at the first match. Both sides pass through
// sameFile, so a link and its target count as one document.
platform::Page* showTabOfDocument(const QString& path)
{
    platform::Window* window = platform::Window::Current();
    if (!window || path.isEmpty())
        return nullptr;
    const QString wanted = sameFile(path);
    platform::TabView* tabs = window->Tabs();
    for (int i = 0; i < tabs->count(); ++i) {
        auto* frame = qobject_cast<platform::Frame*>(tabs->contentAt(i));
        platform::Page* page = frame ? frame->Content() : nullptr;
        // Pages without a document path are passed over, so a new, unsaved document cannot match.
        if (page && !page->documentPath().isEmpty() && sameFile(page->documentPath()) == wanted) {
            tabs->setCurrentIndex(i);
            return page;
        }
    }
    return nullptr;
}

QCoro::Task<bool> openDocument(platform::Frame* target, QString path, const QObject* owner)
{
    // The coroutine is suspended during reads and questions, and the frame or owner may be
    // destroyed meanwhile. The guarded pointers turn null when that happens.
    const QPointer<platform::Frame> frame(target);
    const QPointer<const QObject> guard(owner);
    // Remembered apart from guard, because a null guard alone could mean either that no owner was
    // given or that it has gone.
    const bool owned = owner != nullptr;
    const auto gone = [&] { return !frame || (owned && !guard); };

    if (showTabOfDocument(path))
        co_return true;

    // Word documents are imported, not read as text; the import asks the same question first.
    if (isWordDocument(path)) {
        std::exception_ptr importFailure;
        try {
            // Nothing has been awaited before this point, so target can still be used directly. A
            // failure to import or to show the result ends as a report and false.
            co_return co_await importWordDocument(target, platform::StorageFile::fromPath(path), owner);
        } catch (...) {
            importFailure = std::current_exception();
        }
        platform::ErrorReporter::report(importFailure);
        co_return false;
    }

    std::optional<textimport::TextFile> file;
    std::exception_ptr failure;
    // co_await is not allowed inside a catch block, so the message is carried out of it and the
    // question is asked below.
    QString binary;
    try {
        file = co_await textimport::readTextFile(owner ? owner : target, path);
    } catch (const platform::BinaryFileError& e) {
        binary = e.Message();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!binary.isEmpty()) {
        // A file that is not text can still be looked at: each byte one character, nothing
        // editable, nothing written back.
        platform::ContentDialog question;
        question.Title(QCoreApplication::translate("OpenDocument", "%1 is not a text file").arg(QFileInfo(path).fileName()));
        question.Content(QCoreApplication::translate("OpenDocument", "%1\n\nIt can be shown anyway, each byte as one Latin-1 character, read-only.").arg(binary));
        question.PrimaryButtonText(QCoreApplication::translate("OpenDocument", "Open Anyway"));
        question.CloseButtonText(QCoreApplication::translate("OpenDocument", "Cancel"));
        // No button is preset, so showing the bytes takes an explicit choice.
        question.DefaultButton(platform::ContentDialogButton::None);
        const platform::ContentDialogResult answer = co_await question.ShowAsync();
        // The page may have gone while the question was open, so a yes alone is not enough.
        if (answer != platform::ContentDialogResult::Primary || gone())
            co_return false;
        try {
            file = co_await textimport::readTextFileAs(owner ? owner : target, path, platform::TextEncoding::latin1(), true);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        // Reported before the check on frame and owner, so a failed read is announced even if the
        // page has gone.
        platform::ErrorReporter::report(failure);
        co_return false;
    }
    if (!file || gone())
        co_return false;
    // Another open of the same file may have finished while this one read it.
    if (showTabOfDocument(path))
        co_return true;
    co_return co_await showInNewEditor(frame, QVariant::fromValue(std::move(*file)), owner);
}

// Chooses the frame, lets the page in it object, then navigates. Each wait is followed by a new
// check of everything the next step uses.
QCoro::Task<bool> showInNewEditor(platform::Frame* target, QVariant parameter, const QObject* owner)
{
    const QPointer<platform::Frame> frame(target);
    const QPointer<const QObject> guard(owner);
    const bool owned = owner != nullptr;
    const auto gone = [&] { return !frame || (owned && !guard); };
    if (gone())
        co_return false;
    const QPointer<platform::Frame> shownIn(frameForNewDocument(frame));
    if (platform::Page* shown = shownIn->Content()) {
        const QPointer<platform::Page> page(shown);
        // The page is asked before anything is replaced; a refusal leaves it in place.
        const bool mayGo = co_await shown->ConfirmLeaveAsync();
        // While the question was open the frame may have gone or moved on to another page. The
        // consent covered only the page that was asked, so a different one must not be replaced.
        if (!mayGo || gone() || !shownIn || shownIn->Content() != page)
            co_return false;
    }
    shownIn->Navigate(&PageTypes::TypePage, parameter);
    co_return true;
}

bool isWordDocument(const QString& path)
{
    // Only the ending of the name counts: "Report.DOCX" is accepted, "report.doc" is not, and the
    // contents are not examined.
    return path.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive);
}

bool isDocumentPath(const QString& arguments)
{
    // Whether the file exists is not checked here; a relative name such as "notes.txt" gives
    // false.
    return !arguments.isEmpty() && QDir::isAbsolutePath(arguments);
}

} // namespace Orvel_2_5
