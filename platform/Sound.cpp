#include "platform/Sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/GuiApp.h"

namespace platform {

namespace {

constexpr int kSampleRate = 22050;
constexpr int kLongestToneMs = 10000;

std::chrono::steady_clock::time_point busyUntil;

// One tone on the device: the sink and its samples go when it is done.
class Tone : public QObject {
public:
    Tone(const QAudioDevice &device, const QAudioFormat &format, QByteArray samples)
        : sink(device, format), data(std::move(samples)), buffer(&data)
    {
        buffer.open(QIODevice::ReadOnly);
        connect(&sink, &QAudioSink::stateChanged, this, [this](QAudio::State s) {
            if (s == QAudio::IdleState || s == QAudio::StoppedState)
                deleteLater();
        });
        sink.start(&buffer);
    }
    QAudioSink sink;
    QByteArray data;
    QBuffer buffer;
};

} // namespace

bool playTone(int pitch, int durationMs, int loudness)
{
    durationMs = std::clamp(durationMs, 0, kLongestToneMs);
    busyUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(durationMs);
    if (durationMs == 0 || !ensureGuiApplication())
        return false;
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return false;
    int count = kSampleRate * durationMs / 1000;
    QByteArray samples(count * 2, '\0');
    double amplitude = 32767.0 * std::clamp(loudness, 0, 100) / 100.0;
    auto *out = reinterpret_cast<int16_t *>(samples.data());
    for (int i = 0; i < count; i++)
        out[i] = int16_t(amplitude * std::sin(2 * M_PI * std::max(pitch, 1) * i / kSampleRate));
    new Tone(device, format, samples);
    return true;
}

bool soundBusy()
{
    return std::chrono::steady_clock::now() < busyUntil;
}

} // namespace platform
