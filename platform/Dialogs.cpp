/*
 * Builds Qt's file, colour, page-setup and print dialogs on the stack and turns their outcome into
 * a DialogAnswer. Each runner first checks that dialogs can be shown, sets the dialog up, then
 * hands it to runDialogUntilClosed. That opens it without blocking and calls the caller's step
 * over and over, so the step must deliver Qt's events or the user cannot close the dialog. Choices
 * are read after the loop, while the dialog object still exists.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPointer>

#include "platform/GuiApp.h"
#include "platform/PrinterSession.h"
#include "platform/Window.h"

namespace platform {

namespace {

// Turns null by itself when the dialog is destroyed, so currentDialog does not hand out a deleted
// one.
QPointer<QDialog> shown;

QWidget *parentWidget(Window *parent)
{
    return parent != nullptr ? static_cast<QWidget *>(parent->nativeObject()) : nullptr;
}

} // namespace

// Shows the dialog without a loop of its own and runs the caller's step
// until it is closed; true when it was accepted.
bool runDialogUntilClosed(QDialog *dialog, bool sheet, const DialogStep &step)
{
    bool done = false, accepted = false;
    QObject::connect(dialog, &QDialog::finished, [&](int code) {
        done = true;
        accepted = code == QDialog::Accepted;
    });
    dialog->setWindowModality(sheet ? Qt::WindowModal : Qt::ApplicationModal);
    // A step may open another dialog; the outer one becomes the current one again when the inner
    // one closes.
    QPointer<QDialog> previous = shown;
    shown = dialog;
    dialog->open();
    // A dialog hidden without sending finished also ends the loop, and then counts as not
    // accepted.
    while (!done && !dialog->isHidden())
        step();
    shown = previous;
    return accepted;
}

namespace {

DialogAnswer runFileDialog(const FileDialogRequest &request, QFileDialog::FileMode mode, bool save,
                           std::string &path, const DialogStep &step)
{
    // Cleared first, so the caller finds an empty path unless the answer is Chosen.
    path.clear();
    if (!dialogsAvailable())
        return DialogAnswer::Failed;
    QFileDialog dialog(parentWidget(request.parent));
    // Qt's own dialog: the same on every desktop, and it runs inside our
    // event wait (a desktop portal's would not).
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!request.prompt.empty()) {
        dialog.setWindowTitle(QString::fromStdString(request.prompt));
        dialog.setLabelText(QFileDialog::LookIn, QString::fromStdString(request.prompt));
    }
    if (!request.folder.empty())
        dialog.setDirectory(QString::fromStdString(request.folder));
    if (save && !request.defaultName.empty())
        dialog.selectFile(QString::fromStdString(request.defaultName));
    if (!request.types.empty()) {
        QStringList patterns;
        for (const std::string &t : request.types)
            patterns << QString::fromStdString(t);
        // Joined with spaces the patterns form one filter: *.txt and *.md become "*.txt *.md", and
        // files of both kinds show together.
        dialog.setNameFilter(patterns.join(' '));
    }
    if (!runDialogUntilClosed(&dialog, request.parent != nullptr, step))
        return DialogAnswer::Cancelled;
    QStringList files = dialog.selectedFiles();
    // Accepting with nothing selected is reported as Cancelled, since there is no last item to
    // take.
    if (files.isEmpty())
        return DialogAnswer::Cancelled;
    // With several items the last one counts.
    path = files.last().toStdString();
    return DialogAnswer::Chosen;
}

} // namespace

// Widgets need a QApplication: with a plain QGuiApplication a window system may be there, but
// making a dialog would abort the program.
bool qt::dialogsAvailable()
{
    return hasGuiApplication() && qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

DialogAnswer runOpenDialog(const FileDialogRequest &request, std::string &path, const DialogStep &step)
{
    return runFileDialog(request, QFileDialog::ExistingFile, false, path, step);
}

DialogAnswer runFolderDialog(const FileDialogRequest &request, std::string &path, const DialogStep &step)
{
    return runFileDialog(request, QFileDialog::Directory, false, path, step);
}

DialogAnswer runSaveDialog(const FileDialogRequest &request, std::string &path, const DialogStep &step)
{
    return runFileDialog(request, QFileDialog::AnyFile, true, path, step);
}

DialogAnswer runColorDialog(const std::string &prompt, uint8_t rgb[3], const DialogStep &step)
{
    if (!dialogsAvailable())
        return DialogAnswer::Failed;
    QColorDialog dialog(QColor(rgb[0], rgb[1], rgb[2]));
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(QString::fromStdString(prompt));
    if (!runDialogUntilClosed(&dialog, false, step))
        return DialogAnswer::Cancelled;
    QColor c = dialog.selectedColor();
    if (!c.isValid())
        return DialogAnswer::Cancelled;
    // Written only on this path, so after Cancelled or Failed the caller's colour is unchanged.
    rgb[0] = uint8_t(c.red());
    rgb[1] = uint8_t(c.green());
    rgb[2] = uint8_t(c.blue());
    return DialogAnswer::Chosen;
}

DialogAnswer runPageSetupDialog(const DialogStep &step)
{
    if (!dialogsAvailable())
        return DialogAnswer::Failed;
    QPageSetupDialog dialog(sessionPrinter());
    return runDialogUntilClosed(&dialog, false, step) ? DialogAnswer::Chosen : DialogAnswer::Cancelled;
}

DialogAnswer runPrintDialog(bool sheet, Window *parent, const DialogStep &step)
{
    if (!dialogsAvailable() || sessionPrinter() == nullptr)
        return DialogAnswer::Failed;
    QPrintDialog dialog(sessionPrinter(), parentWidget(parent));
    // The dialog is run as a sheet only when there is a parent to attach it to.
    return runDialogUntilClosed(&dialog, sheet && parent != nullptr, step) ? DialogAnswer::Chosen : DialogAnswer::Cancelled;
}

void *currentDialog()
{
    return shown.data();
}

} // namespace platform
