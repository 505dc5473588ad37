#include "TypePage.h"

#include "DocumentKind.h"
#include "FindBar.h"
#include "FormatButtonStates.h"
#include "SaveFileTypes.h"
#include "StatusLine.h"

#include "Application.h"
#include "ContentDialog.h"
#include "Error.h"
#include "ErrorReporter.h"
#include "FileIO.h"
#include "FileSavePicker.h"
#include "Frame.h"
#include "TextCharacterFormat.h"
#include "TextDocument.h"
#include "TextRange.h"

#include <QBoxLayout>
#include <QPointer>

namespace Orvel_2_5 {

namespace {

// The layout that holds widget; the bars of the page go above and below the editor in it.
QBoxLayout& boxAround(QWidget& widget)
{
    auto* box = widget.parentWidget() ? qobject_cast<QBoxLayout*>(widget.parentWidget()->layout()) : nullptr;
    if (!box || box->indexOf(&widget) < 0)
        throw platform::Error(QStringLiteral("The editor of TypePage.xaml is not in a box layout of its own"));
    return *box;
}

} // namespace

TypePage::TypePage()
{
    InitializeComponent();
    applyDocumentKind(QString());
    QBoxLayout& box = boxAround(*Editor);
    findBar_ = new FindBar(*Editor, *this);
    statusLine_ = new StatusLine(*Editor);
    box.insertWidget(box.indexOf(Editor), findBar_);
    findBar_->placeInTabOrderBefore(Editor);
    // The bar's own line shows the new count at once; what was done is said where it stays a while.
    connect(findBar_, &FindBar::replacedAll, statusLine_, [line = statusLine_](int count) {
        line->showMessage(count == 1 ? QStringLiteral("Replaced 1 match") : QStringLiteral("Replaced %1 matches").arg(count));
    });
    box.insertWidget(box.indexOf(Editor) + 1, statusLine_);
}

FindBar* TypePage::findBar() const
{
    return findBar_;
}

StatusLine* TypePage::statusLine() const
{
    return statusLine_;
}

void TypePage::applyDocumentKind(const QString& fileName)
{
    DocumentKind::forFileName(fileName).applyTo(*Editor);
}

void TypePage::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    platform::Application::LoadComponent(this, platform::Uri(QStringLiteral("ms-appx:///TypePage.xaml")));
}

void TypePage::Connect(int connectionId, QObject* target)
{
    using namespace platform;
    switch (connectionId) {
    case 1:
        Editor = cast<RichEditBox>(target);
        break;
    case 2:
        cast<Button>(target)->Click += handler(this, &TypePage::Strikethrough_Click);
        showFormatOn(FormatButtonStates::Strikethrough, cast<Button>(target));
        break;
    case 3:
        cast<Button>(target)->Click += handler(this, &TypePage::Underline_Click);
        showFormatOn(FormatButtonStates::Underline, cast<Button>(target));
        break;
    case 4:
        cast<Button>(target)->Click += handler(this, &TypePage::Italic_Click);
        showFormatOn(FormatButtonStates::Italic, cast<Button>(target));
        break;
    case 5:
        cast<Button>(target)->Click += handler(this, &TypePage::Bold_Click);
        showFormatOn(FormatButtonStates::Bold, cast<Button>(target));
        break;
    case 6:
        MenuNotClosed = cast<Button>(target);
        break;
    case 7:
        MenuButton = cast<Button>(target);
        break;
    case 8:
        DiskImage = cast<Image>(target);
        DiskImage->Tapped += handler(this, &TypePage::DiskImage_Tapped);
        break;
    case 9:
        BackButton = cast<Image>(target);
        BackButton->Tapped += handler(this, &TypePage::BackButton_Tapped);
        break;
    default:
        break;
    }
    _contentLoaded = true;
}

void TypePage::showFormatOn(int format, QAbstractButton* button)
{
    if (!formatStates_)
        formatStates_ = new FormatButtonStates(*Editor, this);
    formatStates_->watch(FormatButtonStates::Format(format), button);
}

platform::IComponentConnector* TypePage::GetBindingConnector(int, QObject*)
{
    return nullptr;
}

void TypePage::OnNavigatedTo(platform::NavigationEventArgs& e)
{
    Editor->setFocus(Qt::OtherFocusReason);
    if (!e.Parameter.isValid())
        return;
    if (e.Parameter.metaType() != QMetaType::fromType<QString>()) {
        platform::ErrorReporter::report(QStringLiteral("The editor was opened with a value of type %1 where it takes a text; it starts empty")
                                            .arg(QLatin1String(e.Parameter.metaType().name())));
        return;
    }
    connect(Editor, &platform::RichEditBox::plainTextLoaded, this, &TypePage::textLoaded, Qt::UniqueConnection);
    Editor->loadPlainText(e.Parameter.toString());
}

void TypePage::Bold_Click(QObject*, platform::RoutedEventArgs&)
{
    const auto format = Editor->Document()->Selection()->CharacterFormat();
    format->Bold(platform::switchedEffect(format->Bold()));
}

void TypePage::Italic_Click(QObject*, platform::RoutedEventArgs&)
{
    const auto format = Editor->Document()->Selection()->CharacterFormat();
    format->Italic(platform::switchedEffect(format->Italic()));
}

void TypePage::Underline_Click(QObject*, platform::RoutedEventArgs&)
{
    const auto format = Editor->Document()->Selection()->CharacterFormat();
    format->Underline(platform::switchedUnderline(format->Underline()));
}

void TypePage::Strikethrough_Click(QObject*, platform::RoutedEventArgs&)
{
    const auto format = Editor->Document()->Selection()->CharacterFormat();
    format->Strikethrough(platform::switchedEffect(format->Strikethrough()));
}

platform::FireAndForget TypePage::BackButton_Tapped(QObject*, platform::TappedRoutedEventArgs)
{
    // The page can be gone by the time the user answers.
    const QPointer<TypePage> page(this);

    platform::ContentDialog dialog;
    dialog.Title(QStringLiteral("Warning"));
    dialog.Content(QStringLiteral("Modifications will not be saved."));
    dialog.PrimaryButtonText(QStringLiteral("Continue"));
    dialog.SecondaryButtonText(QStringLiteral("Cancel"));

    const platform::ContentDialogResult result = co_await dialog.ShowAsync();
    if (!page || result != platform::ContentDialogResult::Primary)
        co_return;
    if (platform::Frame* frame = page->Frame())
        frame->Navigate(&PageTypes::MainOrv1Menu);
}

platform::FileSavePicker TypePage::savePicker()
{
    platform::FileSavePicker picker;
    picker.SuggestedStartLocation(platform::PickerLocationId::DocumentsLibrary);
    for (const SaveFileType& type : saveFileTypes())
        picker.FileTypeChoices().Insert(QLatin1String(type.label), QStringList { QLatin1String(type.extension) });
    picker.SuggestedFileName(QStringLiteral("Orvel Text"));
    return picker;
}

platform::FireAndForget TypePage::DiskImage_Tapped(QObject*, platform::TappedRoutedEventArgs)
{
    // The page can be left while the dialog is open; the write then goes on without it.
    const QPointer<TypePage> page(this);

    const platform::FileSavePicker picker = savePicker();
    const std::shared_ptr<platform::StorageFile> file = co_await picker.PickSaveFileAsync();
    if (!file || !page)
        co_return;
    // Taken now, after the dialog: what was typed while it was open is saved too.
    const QString text = page->Editor->Document()->GetText(platform::TextGetOptions::None);
    co_await platform::FileIO::WriteTextAsync(file, text);
    if (page)
        page->applyDocumentKind(file->Path());
}

} // namespace Orvel_2_5
