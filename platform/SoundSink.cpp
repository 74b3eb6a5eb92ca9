#include "platform/SoundSink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QMediaDevices>

#include "platform/GuiApp.h"

namespace platform {

struct SoundSink::Output {
    QByteArray pcm; // 16-bit host-order samples
    QBuffer buffer;
    std::unique_ptr<QAudioSink> sink;
};

// One sample of the block as a 16-bit value.
static int16_t sampleAt(const uint8_t *p, const SoundLayout &layout)
{
    if (layout.sampleBytes == 1)
        return int16_t((int(p[0]) - 128) * 256);
    int high = layout.littleEndian ? layout.sampleBytes - 1 : 0;
    int next = layout.littleEndian ? high - 1 : 1;
    return int16_t(uint16_t(p[high] << 8 | p[next]));
}

static QByteArray toPcm16(const uint8_t *data, size_t size, const SoundLayout &layout)
{
    size_t count = size / layout.sampleBytes;
    QByteArray pcm(qsizetype(count * 2), Qt::Uninitialized);
    auto *out = reinterpret_cast<int16_t *>(pcm.data());
    for (size_t i = 0; i < count; i++)
        out[i] = sampleAt(data + i * layout.sampleBytes, layout);
    return pcm;
}

// The default output device, when sound can be heard at all.
static QAudioDevice outputDevice()
{
    if (qEnvironmentVariableIsSet("LUMORAND_NO_SOUND") || !ensureGuiApplication())
        return QAudioDevice();
    return QMediaDevices::defaultAudioOutput();
}

std::unique_ptr<SoundSink> SoundSink::start(const uint8_t *data, size_t size, const SoundLayout &layout,
                                            int volume)
{
    if (layout.channels == 0 || layout.rate == 0 || layout.sampleBytes < 1 || layout.sampleBytes > 4)
        return nullptr;
    std::unique_ptr<SoundSink> sound(new SoundSink);
    sound->seconds = double(size) / (double(layout.rate) * layout.channels * layout.sampleBytes);
    QAudioDevice device = outputDevice();
    if (!device.isNull()) {
        QAudioFormat format;
        format.setSampleRate(layout.rate);
        format.setChannelCount(layout.channels);
        format.setSampleFormat(QAudioFormat::Int16);
        if (device.isFormatSupported(format)) {
            auto output = std::make_unique<Output>();
            output->pcm = toPcm16(data, size, layout);
            output->buffer.setBuffer(&output->pcm);
            output->sink = std::make_unique<QAudioSink>(device, format);
            // The whole sound fits the sink's buffer, so it plays to its
            // end between the engine's polls.
            output->sink->setBufferSize(output->pcm.size());
            output->sink->setVolume(volume / 100.0 * defaultSoundVolume() / 100.0);
            sound->output = std::move(output);
        }
    }
    sound->begin();
    return sound;
}

void SoundSink::begin()
{
    started = std::chrono::steady_clock::now();
    if (output == nullptr)
        return;
    output->sink->stop();
    output->buffer.close();
    output->buffer.open(QIODevice::ReadOnly);
    output->sink->start(&output->buffer);
    if (output->sink->error() != QAudio::NoError)
        output.reset(); // the device failed: keep time without it
}

SoundSink::~SoundSink()
{
    if (output != nullptr)
        output->sink->stop();
}

bool SoundSink::busy()
{
    if (output != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
    return remaining() > 0;
}

double SoundSink::remaining() const
{
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    return elapsed.count() < seconds ? seconds - elapsed.count() : 0;
}

bool SoundSink::restart()
{
    begin();
    return true;
}

} // namespace platform
