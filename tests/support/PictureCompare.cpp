/*
 * Copies the surface into a 32-bit QImage and either saves it as the reference or compares it with
 * the saved one. The answer is a message, empty on success. A missing reference, another size and
 * differing pixels each set the message and go on to the shared end, which writes the pictures
 * under pictures-failed in the current directory; a full match returns before that and leaves no
 * files.
 */
#include "tests/support/PictureCompare.h"

#include <QImage>

#include <cstdlib>
#include <filesystem>

#include "platform/Raster.h"

static QImage toImage(const platform::Surface &s)
{
    QImage image(s.getWidth(), s.getHeight(), QImage::Format_RGB32);
    for (int y = 0; y < s.getHeight(); y++)
        for (int x = 0; x < s.getWidth(); x++)
            image.setPixel(x, y, 0xFF000000u | s.getColor(x, y));
    return image;
}

std::string compareWithReference(const platform::Surface &surface, const std::string &dir,
                                 const std::string &name)
{
    std::filesystem::path reference =
        std::filesystem::path(LR_SOURCE_DIR) / "tests" / dir / "pictures" / (name + ".png");
    QImage actual = toImage(surface);
    // Checked before the reference is loaded, so that a first picture can be made where none
    // exists yet.
    if (getenv("LR_UPDATE_PICTURES") != nullptr) {
        std::filesystem::create_directories(reference.parent_path());
        return actual.save(QString::fromStdString(reference.string()), "PNG") ? "" : "cannot write " + reference.string();
    }
    QImage expected(QString::fromStdString(reference.string()));
    std::string problem;
    QImage diff;
    if (expected.isNull()) {
        problem = "no reference picture " + reference.string();
    } else if (expected.size() != actual.size()) {
        problem = "the size differs from " + reference.string();
    } else {
        expected = expected.convertToFormat(QImage::Format_RGB32);
        diff = QImage(actual.size(), QImage::Format_RGB32);
        int changed = 0;
        for (int y = 0; y < actual.height(); y++)
            for (int x = 0; x < actual.width(); x++) {
                QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
                // The top byte is left out: only red, green and blue count.
                if ((a & 0xFFFFFF) != (e & 0xFFFFFF)) {
                    changed++;
                    diff.setPixel(x, y, qRgb(255, 0, 0));
                } else {
                    // Halved and lifted by 128, so that 0 becomes 128 and 255 stays 255: a pale
                    // copy on which red stands out.
                    diff.setPixel(x, y, qRgb(128 + qRed(e) / 2, 128 + qGreen(e) / 2, 128 + qBlue(e) / 2));
                }
            }
        if (changed == 0)
            return "";
        problem = std::to_string(changed) + " pixels differ from " + reference.string();
    }
    std::filesystem::path out = std::filesystem::current_path() / "pictures-failed";
    std::filesystem::create_directories(out);
    std::string actualPath = (out / (name + ".actual.png")).string();
    actual.save(QString::fromStdString(actualPath), "PNG");
    problem += "; actual picture: " + actualPath;
    // Null when the reference is missing or of another size, as no pixels were compared then.
    if (!diff.isNull()) {
        std::string diffPath = (out / (name + ".diff.png")).string();
        diff.save(QString::fromStdString(diffPath), "PNG");
        problem += ", difference: " + diffPath;
    }
    return problem;
}
