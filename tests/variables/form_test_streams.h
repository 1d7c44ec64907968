#pragma once
// Streams for the tests of stored forms: the bytes a writer produced, a
// reader over exactly given bytes, and a text reader over one text.

#include <QString>

#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"

// Runs `write` on a growable memory stream and gives the bytes written.
template <class F>
std::string WrittenBytes(F write) {
  TLocalMemIO io;
  io.Create(0, 0);
  write(static_cast<TBaseIO*>(&io));
  return std::string(io.Buffer() ? io.Buffer() : "", static_cast<size_t>(io.GetPosition()));
}

// A stream that holds exactly the given bytes (its size is their count).
class TBytesStream {
 public:
  explicit TBytesStream(std::string bytes) : bytes_(std::move(bytes)) {
    io_.Attach(bytes_.data(), static_cast<int32_t>(bytes_.size()));
  }
  TBaseIO* io() { return &io_; }
  int32_t Position() { return io_.GetPosition(); }

 private:
  std::string bytes_;
  TLocalMemIO io_;
};

// A text reader over `text`, positioned on its first line.
class TTextOfLines {
 public:
  explicit TTextOfLines(std::string text) : text_(std::move(text)) {
    reader.OpenBuffer(text_.data(), static_cast<int32_t>(text_.size()), QStringLiteral("test"),
                      false);
    reader.NextLine(true);
  }
  // The load errors reported so far, one UTF-8 text per entry.
  std::string Errors() const {
    std::string all;
    if (const QStringList* list = reader.ErrorList())
      for (const QString& e : *list) all += e.toStdString() + "\n";
    return all;
  }
  TTextFileStack reader;

 private:
  std::string text_;
};
