#pragma once
// Reading a file that a user or another file named, and why it was not read,
// as a line of the interface language that names the file ("%NAME: файл не
// существует", "%NAME: это именованный канал (FIFO), а не обычный файл").
// The open is OpenReadableFile's (platform/readable_file.h): it never waits
// and takes only a regular file.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

#include "platform/readable_file.h"

// The line for a refused open; empty for an open file.
std::string ReadRefusalText(const QString& fileName, const TReadableFile& opened);

// The line for a file that is there and was opened, but whose reading failed
// ("%NAME: файл не открывается для чтения").
std::string ReadFailureText(const QString& fileName);

// A file without the signature its kind begins with ("%NAME: в начале
// файла нет подписи EXPBATCH").
std::string ReadSignatureText(const QString& fileName, const char* signature);

// A file whose reading stopped at a line it could not take (lines from 1).
std::string ReadLineText(const QString& fileName, int32_t line);

// Files read whole are bounded: a larger one is refused, not pulled into
// memory.
inline constexpr qint64 kNamedFileReadLimit = qint64(64) << 20;

// Reads the whole file into `bytes`. False when it could not be read:
// `reason` (may be null) gets the line, `refusal` (may be null) the open's
// refusal (None when the open worked and the reading failed or the file is
// larger than `limit`).
bool ReadNamedFile(const QString& fileName, QByteArray& bytes, std::string* reason = nullptr,
                   TReadableFileRefusal* refusal = nullptr, qint64 limit = kNamedFileReadLimit);
