// Zelvo: decoding of the JPEG welcome pictures with libjpeg.
#pragma once

#include <QImage>
#include <QString>

// Decodes the JPEG file at `path`. RGB, grayscale and CMYK files are
// supported. A missing, unreadable, truncated or corrupt file gives a null
// QImage; a decoding error never ends the process.
QImage LoadJpegPicture(const QString& path);
