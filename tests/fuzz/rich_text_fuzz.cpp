// Fuzz target: the rich-text reader of the information and description
// files.
#include "controls/rich_text.h"

#include <QGuiApplication>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QTextDocument doc;
    ParseRichText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), doc);
    return 0;
}
