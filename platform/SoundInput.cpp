/*
 * Records 16-bit samples from an audio input chosen by a code. openSoundInput starts the capture,
 * readSoundInput is then called repeatedly to collect what has arrived, and freeSoundInput stops
 * it and ends the ownership the caller was given.
 */
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <cstring>

#include "platform/GuiApp.h"
#include "platform/SoundSource.h"

namespace platform {

struct SoundInput {
    std::unique_ptr<QAudioSource> source;
    QIODevice *stream = nullptr; // owned by the source
};

// Apart from "dflt", the code is matched without regard to case against the start of each device's
// id or description, and the first match wins. No match gives a null device, which openSoundInput
// reports as kNoSuchSoundInput.
static QAudioDevice findInput(const std::string &code)
{
    if (code == "dflt")
        return QMediaDevices::defaultAudioInput();
    QString prefix = QString::fromStdString(code).trimmed();
    for (const QAudioDevice &device : QMediaDevices::audioInputs())
        if (QString::fromUtf8(device.id()).startsWith(prefix, Qt::CaseInsensitive) ||
            device.description().startsWith(prefix, Qt::CaseInsensitive))
            return device;
    return QAudioDevice();
}

bool qt::soundInputsExist()
{
    return !qEnvironmentVariableIsSet("LUMORAND_NO_SOUND") && ensureGuiApplication() &&
           !QMediaDevices::audioInputs().isEmpty();
}

SoundInput *qt::openSoundInput(uint32_t rate, uint16_t channels, const std::string &code, int &error)
{
    QAudioDevice device = findInput(code);
    if (device.isNull()) {
        error = kNoSuchSoundInput;
        return nullptr;
    }
    QAudioFormat format;
    format.setSampleRate(int(rate));
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    auto in = std::make_unique<SoundInput>();
    in->source = std::make_unique<QAudioSource>(device, format);
    // Started without a device of its own, the source answers the stream to read from.
    in->stream = in->source->start();
    if (in->stream == nullptr || in->source->error() != QAudio::NoError) {
        error = int(in->source->error());
        // The unique_ptr frees the half-opened input on this path.
        return nullptr;
    }
    return in.release();
}

void qt::readSoundInput(SoundInput &input, std::vector<int16_t> &samples)
{
    // New samples go after those the caller already holds; nothing is overwritten.
    size_t first = samples.size();
    QCoreApplication::processEvents();
    QByteArray bytes = input.stream->readAll();
    // Counts whole samples: 10 bytes make 5, and no bytes leave the vector as it was.
    size_t n = size_t(bytes.size()) / 2;
    samples.resize(first + n);
    std::memcpy(samples.data() + first, bytes.constData(), n * 2);
}

void qt::freeSoundInput(SoundInput *input)
{
    input->source->stop();
    delete input;
}

} // namespace platform
