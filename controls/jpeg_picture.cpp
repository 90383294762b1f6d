// Zelvo: decoding of the JPEG welcome pictures with libjpeg.
#include "controls/jpeg_picture.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// Far larger than any picture the program ships; a header that claims more is
// taken as corrupt rather than as a request for gigabytes of memory.
constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;
constexpr JDIMENSION MaxSide = 16384;

// libjpeg's default error handler prints and calls exit(). Ours jumps back to
// the decoding function, which cleans up and reports failure.
struct JumpingErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void FailDecoding(j_common_ptr info) {
    auto* manager = reinterpret_cast<JumpingErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

// A warning (premature end of data, corrupt entropy data) means libjpeg would
// quietly fill the rest of the picture with grey; a half-grey welcome page
// is worse than an empty one, so every warning fails the decoding too.
// Trace messages (level > 0) are ignored and nothing is printed.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0) FailDecoding(info);
}

void SilentOutput(j_common_ptr) {}

QImage::Format FormatFor(J_COLOR_SPACE outSpace) {
    switch (outSpace) {
    case JCS_GRAYSCALE:
        return QImage::Format_Grayscale8;
    case JCS_RGB:
        return QImage::Format_RGB888;
    case JCS_CMYK:
        return QImage::Format_RGB32;
    default:
        return QImage::Format_Invalid;
    }
}

// Turns one scan line of CMYK bytes into 0xffRRGGBB pixels in place (same
// width: four bytes each). Adobe writes CMYK inverted (0 = full ink).
void CmykToRgb32(uchar* line, JDIMENSION width, bool inverted) {
    auto* pixels = reinterpret_cast<QRgb*>(line);
    for (JDIMENSION x = 0; x < width; ++x) {
        const uchar* p = line + 4 * x;
        int c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        pixels[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

// Decodes into *image. Keeps no C++ object of its own between setjmp and a
// possible longjmp: the image lives in the caller and is only reached through
// the pointer, so an error jump leaves nothing half-destroyed.
bool Decode(const QByteArray& data, QImage* image) {
    jpeg_decompress_struct info;
    JumpingErrorManager manager;
    info.err = jpeg_std_error(&manager.pub);
    manager.pub.error_exit = FailDecoding;
    manager.pub.emit_message = OnMessage;
    manager.pub.output_message = SilentOutput;
    jpeg_create_decompress(&info);
    if (setjmp(manager.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        info.out_color_space = JCS_CMYK;
    else if (info.num_components == 1)
        info.out_color_space = JCS_GRAYSCALE;
    else
        info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const QImage::Format format = FormatFor(info.out_color_space);
    const bool sane = format != QImage::Format_Invalid && info.output_width > 0 &&
                      info.output_height > 0 && info.output_width <= MaxSide &&
                      info.output_height <= MaxSide;
    if (sane)
        *image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                        format);
    if (!sane || image->isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            jpeg_destroy_decompress(&info);
            return false;
        }
        if (info.out_color_space == JCS_CMYK)
            CmykToRgb32(row, info.output_width, info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage LoadJpegPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > MaxFileBytes)
        return {};
    const QByteArray data = file.readAll();
    if (data.isEmpty()) return {};
    QImage image;
    if (!Decode(data, &image)) return {};
    return image;
}
