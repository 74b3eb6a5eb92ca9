// The sound device's half of the sound sink, a module loaded only when a
// sound is played, so that Qt Multimedia (and its audio back ends) stay
// out of every run that makes no sound: a sine tone on the default audio
// output, played without waiting for it.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kSampleRate = 22050;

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

// True when the tone went to a device.
extern "C" __attribute__((visibility("default"))) bool lumorandPlayTone(int pitch, int durationMs,
                                                                          int loudness)
{
    if (QCoreApplication::instance() == nullptr || durationMs <= 0)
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
    int count = int(int64_t(kSampleRate) * durationMs / 1000);
    QByteArray samples(qsizetype(count) * 2, '\0');
    double amplitude = 32767.0 * std::clamp(loudness, 0, 100) / 100.0;
    auto *out = reinterpret_cast<int16_t *>(samples.data());
    for (int i = 0; i < count; i++)
        out[i] = int16_t(amplitude * std::sin(2 * M_PI * std::max(pitch, 1) * i / kSampleRate));
    new Tone(device, format, samples);
    return true;
}
