// Zelvo: a small reader for the rich-text subset of the program's own files.
#include "ui/controls/rich_text.h"

bool LoadRichTextFile(const QString&, QTextDocument&) {
    return false;
}

bool ParseRichText(const QByteArray&, QTextDocument&) {
    return false;
}
