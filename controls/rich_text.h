// Zelvo: a small reader for the rich-text (RTF) subset of the program's own
// information and description files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTextDocument>

// Reads the rich-text file at `path` into `doc`. Returns false when the file
// is missing or unreadable; `doc` is then left untouched. A readable file
// that is not rich text is shown as plain Windows-1252 text.
bool LoadRichTextFile(const QString& path, QTextDocument& doc);

// Replaces the contents of `doc` with the text of `rtf`. Understands groups,
// paragraphs (\par, \pard), line breaks and tabs, bold, italic, underline,
// font size (\fsN), Windows-1252 escapes (\'hh), Unicode escapes (\uN with
// \ucN) and the escaped characters \\ \{ \}. Destinations it does not know
// (font and colour tables, style sheets, document information, \* groups)
// are skipped. Malformed input gives a best-effort text, never a crash.
// Returns false, leaving `doc` untouched, when `rtf` does not start like a
// rich-text document ("{\rtf").
bool ParseRichText(const QByteArray& rtf, QTextDocument& doc);
