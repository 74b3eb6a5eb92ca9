// The recording settings dialog: rate, sample size, channels and
// compressor in lists, OK and Cancel.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>

#include "platform/Dialogs.h"

namespace platform {

namespace {

// The rates recordRate takes.
constexpr uint32_t kRates[] = {8000, 11025, 11127, 22050, 22255, 32000, 44100, 48000};

// A list of choices, each with its value, the one holding value chosen;
// a value none holds is added under its own label.
QComboBox *choices(QDialog *dialog, const char *name, const std::vector<std::pair<QString, QVariant>> &items,
                   const QVariant &value)
{
    // The dialog is the parent and deletes the list.
    auto box = new QComboBox(dialog);
    box->setObjectName(name);
    for (const auto &[label, v] : items)
        box->addItem(label, v);
    // Looks for the value, not the label, so items and value should hold the same type; the
    // callers below use unsigned numbers or strings for both.
    int at = box->findData(value);
    if (at < 0) {
        // A rate of 16000, say, is not in kRates: it appears as "16000", is chosen, and comes back
        // unchanged on OK.
        box->addItem(value.toString(), value);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
    return box;
}

} // namespace

// Settings are written only after OK; when the answer is Failed or Cancelled they keep their old
// values.
DialogAnswer runSoundSettingsDialog(SoundSettings &settings, const std::vector<SoundCompressorChoice> &compressors,
                                    const DialogStep &step)
{
    if (!dialogsAvailable())
        return DialogAnswer::Failed;
    // Lives on the stack, so its lists can still be read after it closes and go when the function
    // returns.
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Sound Settings"));
    std::vector<std::pair<QString, QVariant>> rates, kinds;
    // Three decimals keep close rates apart: 22050 shows as 22.050 kHz and 22255 as 22.255 kHz.
    for (uint32_t r : kRates)
        rates.emplace_back(QString::number(r / 1000.0, 'f', 3) + QStringLiteral(" kHz"), QVariant(uint(r)));
    // The user sees the name, while the code travels as the item's data. With no compressors
    // given, the list holds just the current setting.
    for (const SoundCompressorChoice &c : compressors)
        kinds.emplace_back(QString::fromStdString(c.name), QString::fromStdString(c.code));
    QComboBox *compression = choices(&dialog, "compression", kinds, QString::fromStdString(settings.compression));
    QComboBox *rate = choices(&dialog, "rate", rates, uint(settings.rate));
    QComboBox *size = choices(&dialog, "sampleSize", {{"8 bit", 8u}, {"16 bit", 16u}}, uint(settings.sampleBits));
    QComboBox *channels = choices(&dialog, "channels", {{"Mono", 1u}, {"Stereo", 2u}}, uint(settings.channels));
    auto buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // The buttons do not close the dialog by themselves; these connections turn OK and Cancel into
    // its result.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("Compressor:"), compression);
    form->addRow(QStringLiteral("Rate:"), rate);
    form->addRow(QStringLiteral("Size:"), size);
    form->addRow(QStringLiteral("Use:"), channels);
    form->addRow(buttons);
    if (!runDialogUntilClosed(&dialog, false, step))
        return DialogAnswer::Cancelled;
    // Reads the data of each chosen item, so the labels can be reworded without changing what is
    // stored.
    settings.compression = compression->currentData().toString().toStdString();
    settings.rate = rate->currentData().toUInt();
    settings.sampleBits = uint16_t(size->currentData().toUInt());
    settings.channels = uint16_t(channels->currentData().toUInt());
    return DialogAnswer::Chosen;
}

} // namespace platform
