/*
 * Converts a block of samples to 16 bits once and plays it from memory through a Qt audio sink.
 * openSoundOutput only prepares the output; startSoundOutput begins it and can be called again to
 * play from the top.
 */
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QMediaDevices>

#include "platform/GuiApp.h"
#include "platform/SoundSink.h"

namespace platform {

// The buffer points at pcm and the sink reads from the buffer, so the object must stay where it
// was allocated. Members are destroyed in reverse order, the sink first, so keep this order.
struct SoundOutput {
    QByteArray pcm; // 16-bit host-order samples
    QBuffer buffer;
    std::unique_ptr<QAudioSink> sink;
};

// One sample of the block as a 16-bit value.
static int16_t sampleAt(const uint8_t *p, const SoundLayout &layout)
{
    // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    if (layout.sampleBytes == 1)
        return int16_t((int(p[0]) - 128) * 256);
    // Wider samples keep their two most significant bytes: with 3 bytes these are p[2] and p[1] in
    // little-endian order, p[0] and p[1] in big-endian.
    int high = layout.littleEndian ? layout.sampleBytes - 1 : 0;
    int next = layout.littleEndian ? high - 1 : 1;
    return int16_t(uint16_t(p[high] << 8 | p[next]));
}

static QByteArray toPcm16(const uint8_t *data, size_t size, const SoundLayout &layout)
{
    // Bytes at the end that do not fill a sample are left out.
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

SoundOutput *qt::openSoundOutput(const uint8_t *data, size_t size, const SoundLayout &layout, int volume)
{
    QAudioDevice device = outputDevice();
    if (device.isNull())
        return nullptr;
    QAudioFormat format;
    format.setSampleRate(layout.rate);
    format.setChannelCount(layout.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return nullptr;
    auto *output = new SoundOutput;
    output->pcm = toPcm16(data, size, layout);
    output->buffer.setBuffer(&output->pcm);
    output->sink = std::make_unique<QAudioSink>(device, format);
    // The whole sound fits the sink's buffer, so it plays to its end
    // between the engine's polls.
    output->sink->setBufferSize(output->pcm.size());
    // Both volumes are percentages and multiply: 50 with a default of 80 gives 0.4.
    output->sink->setVolume(volume / 100.0 * defaultSoundVolume() / 100.0);
    return output;
}

bool qt::startSoundOutput(SoundOutput &output)
{
    // Stopping the sink before closing its buffer, then opening the buffer again, puts reading
    // back at the first byte.
    output.sink->stop();
    output.buffer.close();
    output.buffer.open(QIODevice::ReadOnly);
    output.sink->start(&output.buffer);
    return output.sink->error() == QAudio::NoError;
}

void qt::freeSoundOutput(SoundOutput *output)
{
    output->sink->stop();
    delete output;
}

void qt::pumpSoundOutput()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
}

} // namespace platform
