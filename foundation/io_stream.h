#pragma once
// Lends any TBaseIO to Qt's device-based readers and writers (images). The
// device position is the base stream's own position, so a reader that notes
// pos() and seeks back lands where it started. The base is not owned.

#include <QByteArray>
#include <QIODevice>

#include <cstdint>

#include "foundation/base_io.h"

enum TSeekOrigin : int32_t { soBeginning = 0, soCurrent = 1, soEnd = 2 };

class TIOStream : public QIODevice {
 public:
  explicit TIOStream(TBaseIO* base);
  ~TIOStream() override;

  TBaseIO* Base() const { return base_; }

  // `count` when the base took or gave all of it, else 0.
  int32_t Read(void* buffer, int32_t count);
  int32_t Write(const void* buffer, int32_t count);
  // The same on the array's bytes from `offset`; an offset (or count) outside
  // the array throws std::out_of_range. The array Write writes one byte at a
  // time and gives how many were written.
  int32_t Read(QByteArray& buffer, int32_t offset, int32_t count);
  int32_t Write(const QByteArray& buffer, int32_t offset, int32_t count);
  // From the end: to GetSize(), the offset ignored. Gives the position after.
  int32_t Seek(int32_t offset, TSeekOrigin origin);
  int64_t Seek(int64_t offset, TSeekOrigin origin);

  bool isSequential() const override;
  qint64 size() const override;
  bool seek(qint64 pos) override;

 protected:
  // Partial reads are allowed here: Qt's readers ask for more than remains.
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  void SyncPosition();

  TBaseIO* base_;
};
