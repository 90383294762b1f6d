// Tests of the JPEG welcome-picture loader.
#include "support/ui_test_support.h"

#include "controls/jpeg_picture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include <jpeglib.h>

namespace {

// Joins the build-time data directory, a "/" and the name. ZELVO_DATA_DIR must expand to a string
// literal so that it joins the "/" literal at compile time.
QString DataFile(const char* name) {
    return QStringLiteral(ZELVO_DATA_DIR "/") + name;
}

// Gives an empty array when the file cannot be opened. A missing data file therefore produces
// empty left()/mid() slices in the bad-file rows instead of failing here.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opens and every byte is written. An empty array writes 0 bytes, 0 == 0
// holds, and the result is a zero-length file; the "zero length" row relies on this.
bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Writes a 2 x 1 Adobe CMYK JPEG with libjpeg: a red and a blue pixel, stored
// inverted as Adobe does (255 = no ink).
QByteArray CmykJpeg() {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error manager must be attached before jpeg_create_compress. The standard manager ends
    // the process on a fatal libjpeg error, so a failed encode stops the test run rather than
    // returning bad bytes.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the output buffer itself. buffer and size are only valid once
    // jpeg_finish_compress has run.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 2;
    info.image_height = 1;
    info.input_components = 4;
    // The input colour space must be set before jpeg_set_defaults, because the defaults pick the
    // stored colour space and component layout from it.
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    // Quality 100 keeps the two colours close enough for the tolerance of 8 that cmykBecomesRgb
    // allows.
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Two pixels of four components each. Under the inverted rule, pixel 0 (C 255, M 0, Y 0, K
    // 255) has no cyan or black and full magenta and yellow, which is red. Pixel 1 (C 0, M 0, Y
    // 255, K 255) has full cyan and magenta, which is blue.
    unsigned char line[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    JSAMPROW row = line;
    jpeg_write_scanlines(&info, &row, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied out before the buffer is freed, because libjpeg's memory destination
    // leaves the buffer to the caller, who frees it with free.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

// Compares red, green and blue only, so alpha never matters. Example: (250, 3, 0) against (255, 0,
// 0) with tolerance 8 passes, since 5 ≤ 8 and 3 ≤ 8.
bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

class JpegPictureTest : public QObject {
    Q_OBJECT
  private slots:
    void shippedPicturesDecode_data();
    void shippedPicturesDecode();
    void grayscaleKeepsOneChannel();
    void cmykBecomesRgb();
    void badFilesGiveNullImage_data();
    void badFilesGiveNullImage();

  private:
    // One temporary directory lives as long as the test object and is shared by every slot. Each
    // slot writes under its own file name, and the bad-file rows are told apart by their data tag.
    QTemporaryDir dir_;
};

void JpegPictureTest::shippedPicturesDecode_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << "WelcomeUK.jpg";
    QTest::newRow("Danish") << "WelcomeDK.jpg";
}

// Qt's own JPEG plug-in is an independent decoder to compare against.
void JpegPictureTest::shippedPicturesDecode() {
    QFETCH(QString, name);
    // The name is turned back into Latin-1 bytes because DataFile takes a C string.
    const QImage image = LoadJpegPicture(DataFile(name.toLatin1().constData()));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(640, 400));
    // Built from a path, QImage uses Qt's image reader, so this reference comes from a different
    // decoder than LoadJpegPicture.
    const QImage reference(DataFile(name.toLatin1().constData()));
    QVERIFY(!reference.isNull());
    // Samples rows 0, 37, …, 370 (11 rows) and columns 0, 53, …, 636 (13 columns), 143 points in
    // all. The tolerance of 2 per channel allows for rounding differences between the two
    // decoders.
    for (int y = 0; y < 400; y += 37)
        for (int x = 0; x < 640; x += 53)
            QVERIFY2(Near(image.pixel(x, y), reference.pixel(x, y), 2),
                     qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
}

void JpegPictureTest::grayscaleKeepsOneChannel() {
    QImage gray(32, 16, QImage::Format_Grayscale8);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            gray.scanLine(y)[x] = x < 16 ? 40 : 200;
    const QString path = dir_.filePath("gray.jpg");
    // Qt writes the JPEG here, so the file is a one-channel JPEG that did not come from the loader
    // under test.
    QVERIFY(gray.save(path, "JPEG", 100));
    const QImage image = LoadJpegPicture(path);
    // The loader must keep a one-channel picture as Format_Grayscale8 and not widen it to RGB.
    QCOMPARE(image.format(), QImage::Format_Grayscale8);
    QCOMPARE(image.size(), QSize(32, 16));
    // Columns 4 and 28 lie well inside the two halves, away from the step at column 16 where
    // compression blurs the values. That is why a tolerance of 3 is enough.
    QVERIFY(std::abs(qGray(image.pixel(4, 8)) - 40) <= 3);
    QVERIFY(std::abs(qGray(image.pixel(28, 8)) - 200) <= 3);
}

void JpegPictureTest::cmykBecomesRgb() {
    const QString path = dir_.filePath("cmyk.jpg");
    QVERIFY(WriteAll(path, CmykJpeg()));
    const QImage image = LoadJpegPicture(path);
    QCOMPARE(image.size(), QSize(2, 1));
    // The CMYK input must come out as RGB, with the inverted Adobe values turned back into red and
    // blue.
    QVERIFY2(Near(image.pixel(0, 0), qRgb(255, 0, 0), 8), "red pixel");
    QVERIFY2(Near(image.pixel(1, 0), qRgb(0, 0, 255), 8), "blue pixel");
}

void JpegPictureTest::badFilesGiveNullImage_data() {
    const QByteArray good = ReadAll(DataFile("WelcomeUK.jpg"));
    // The bytes come from a fixed formula, so every run sees the same garbage. Each byte lies in
    // 0..250: i = 0 gives 13, and i = 1 gives 7932 % 251 = 151.
    QByteArray garbage(4096, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
    // Both broken-header variants start from the first 200 bytes of a good file. Appending
    // good.mid(200) restores the full length with only one byte changed.
    QByteArray badHeader = good.left(200);
    badHeader[2] = '\x00'; // breaks the first marker after SOI
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("create");
    // create is false, so no file is written and the loader gets a path that does not exist.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("zero length") << QByteArray() << true;
    // Only the two-byte start-of-image marker, with nothing after it.
    QTest::newRow("start of image only") << good.left(2) << true;
    QTest::newRow("header only") << good.left(600) << true;
    QTest::newRow("truncated half") << good.left(good.size() / 2) << true;
    // Cuts off the last two bytes, where the end-of-image marker sits.
    QTest::newRow("truncated before end marker") << good.left(good.size() - 2) << true;
    QTest::newRow("broken marker") << badHeader + good.mid(200) << true;
    QTest::newRow("garbage") << garbage << true;
    QTest::newRow("text") << QByteArray("This is not a picture.\r\n") << true;
}

void JpegPictureTest::badFilesGiveNullImage() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, create);
    // The data tag goes into the name, so each row writes its own file in the shared directory.
    const QString path = dir_.filePath(QString("bad-%1.jpg").arg(QTest::currentDataTag()));
    if (create) QVERIFY(WriteAll(path, bytes));
    // Every kind of failure, from a missing path to a truncated stream, must show up as a null
    // image rather than as a crash or a partial picture.
    QVERIFY(LoadJpegPicture(path).isNull());
}

ZELVO_TEST_MAIN(JpegPictureTest)
#include "jpeg_picture_test.moc"
