// Zelvo: decoding of the JPEG welcome pictures with libjpeg.
#include "ui/controls/jpeg_picture.h"

QImage LoadJpegPicture(const QString&) {
    return {};
}
