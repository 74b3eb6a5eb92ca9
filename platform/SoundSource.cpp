#include "platform/SoundSource.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/GuiApp.h"

namespace platform {

struct SoundSource::Input {
    std::unique_ptr<QAudioSource> source;
    QIODevice *stream = nullptr; // owned by the source
};

namespace {

bool anyInput()
{
    return !qEnvironmentVariableIsSet("LUMORAND_NO_SOUND") && ensureGuiApplication() &&
           !QMediaDevices::audioInputs().isEmpty();
}

QAudioDevice findInput(const std::string &code)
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

} // namespace

std::unique_ptr<SoundSource> SoundSource::start(uint32_t rate, uint16_t channels,
                                                const std::string &input, int &error)
{
    error = 0;
    std::unique_ptr<SoundSource> sound(new SoundSource);
    sound->rate = rate;
    sound->channels = channels == 0 ? 1 : channels;
    sound->started = std::chrono::steady_clock::now();
    if (!anyInput())
        return input == "dflt" ? std::move(sound) : nullptr;
    QAudioDevice device = findInput(input);
    if (device.isNull()) {
        error = kNoSuchSoundInput;
        return nullptr;
    }
    QAudioFormat format;
    format.setSampleRate(int(rate));
    format.setChannelCount(sound->channels);
    format.setSampleFormat(QAudioFormat::Int16);
    auto in = std::make_unique<Input>();
    in->source = std::make_unique<QAudioSource>(device, format);
    in->stream = in->source->start();
    if (in->stream == nullptr || in->source->error() != QAudio::NoError) {
        error = int(in->source->error());
        return nullptr;
    }
    sound->input = std::move(in);
    return sound;
}

SoundSource::~SoundSource()
{
    if (input != nullptr)
        input->source->stop();
}

void SoundSource::take(std::vector<int16_t> &samples)
{
    size_t first = samples.size();
    if (input != nullptr) {
        QCoreApplication::processEvents();
        QByteArray bytes = input->stream->readAll();
        size_t n = size_t(bytes.size()) / 2;
        samples.resize(first + n);
        std::memcpy(samples.data() + first, bytes.constData(), n * 2);
    } else {
        // Silence for the time gone by.
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        auto due = uint64_t(elapsed.count() * rate);
        if (due > framesGiven) {
            samples.resize(first + size_t(due - framesGiven) * channels, 0);
            framesGiven = due;
        }
    }
    if (samples.size() == first)
        return;
    int peak = 0;
    for (size_t i = first; i < samples.size(); i++)
        peak = std::max(peak, std::abs(int(samples[i])));
    lastLevel = peak * 255 / 32768;
}

} // namespace platform
