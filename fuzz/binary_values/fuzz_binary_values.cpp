// Binary values as every binary file and clipboard format reads them, from
// each kind of stream they arrive on: memory attached to a buffer, a Qt byte
// block, a chain of memory blocks, a file, and a pipe that cannot tell its
// length. Counts inside the data must never drive allocations beyond what the
// stream holds; every string read must write and read back as itself.
//
// Input: a stream kind byte, an operation count N, N operation bytes, then
// the stream's bytes.

#include <unistd.h>

#include <QByteArray>

#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/binary_values.h"
#include "foundation/file_io.h"
#include "foundation/global_mem_io.h"
#include "foundation/io_stream.h"
#include "foundation/local_mem_io.h"
#include "foundation/seq_buf_io.h"
#include "fuzz_support.h"

namespace {

// A string written and read back through a growable memory stream.
void CheckUtf8RoundTrip(const std::string& value, bool checked) {
  TFuzzOutput out;
  FUZZ_CHECK(checked ? IOWriteCheckedUtf8(&out, value) : IOWriteUtf8(&out, value));
  TLocalMemIO in;
  in.Attach(out.Buffer(), out.GetPosition());
  std::string back = "x";
  FUZZ_CHECK(checked ? IOReadCheckedUtf8(&in, back) : IOReadUtf8(&in, back));
  FUZZ_CHECK(back == value);
}

void CheckUnicodeRoundTrip(const QString& value) {
  TFuzzOutput out;
  FUZZ_CHECK(IOWriteUnicode(&out, value));
  TLocalMemIO in;
  in.Attach(out.Buffer(), out.GetPosition());
  QString back;
  FUZZ_CHECK(IOReadUnicode(&in, back));
  FUZZ_CHECK(back == value);
}

void RunOperations(TBaseIO* io, const std::string& ops, bool seekable) {
  for (size_t i = 0; i < ops.size(); ++i) {
    const uint8_t op = static_cast<uint8_t>(ops[i]);
    const int32_t size = io->GetSize();
    switch (op % 16) {
      case 0: {
        char c;
        IOReadChar(io, c);
        break;
      }
      case 1: {
        bool b;
        IOReadBool(io, b);
        break;
      }
      case 2: {
        int32_t v;
        IOReadInt(io, v);
        break;
      }
      case 3: {
        uint32_t v;
        IOReadDWord(io, v);
        break;
      }
      case 4: {
        double v;
        IOReadDouble(io, v);
        break;
      }
      case 5: {
        std::string s;
        if (IOReadUtf8(io, s)) CheckUtf8RoundTrip(s, false);
        break;
      }
      case 6: {
        QString s;
        if (IOReadUnicode(io, s)) CheckUnicodeRoundTrip(s);
        break;
      }
      case 7: {
        TDualString s;
        if (IOReadDualString(io, s)) CheckUtf8RoundTrip(s.GetUtf8(), false);
        break;
      }
      case 8: {
        std::string s;
        if (IOReadCheckedUtf8(io, s)) CheckUtf8RoundTrip(s, true);
        break;
      }
      case 9: {
        // A count of the operation's choosing, small or huge.
        const int32_t count = (op & 0x80) ? 0x7FFFFFF0 - op : op >> 4;
        std::string bytes;
        if (IOReadBytes(io, count, bytes)) FUZZ_CHECK(bytes.size() == static_cast<size_t>(count));
        break;
      }
      case 10: {
        char* buffer = nullptr;
        int32_t length = -1;
        if (IOReadAllocChars(io, &buffer, &length)) {
          FUZZ_CHECK(length >= 0);
          if (buffer != nullptr) FUZZ_CHECK(buffer[length] == 0);
        }
        std::free(buffer);
        break;
      }
      case 11:
        if (seekable) io->Seek(size > 0 ? (op >> 4) % (size + 1) : 0);
        break;
      case 12: {
        char buffer[16];
        const int32_t got = io->ReadPartial(buffer, (op >> 4) + 1);
        FUZZ_CHECK(got <= (op >> 4) + 1);
        break;
      }
      case 13: {
        // Qt's readers (images) see the stream through the adapter.
        TIOStream device(io);
        if (device.open(QIODevice::ReadOnly)) {
          const QByteArray bytes = device.read(op >> 3);
          FUZZ_CHECK(bytes.size() <= (op >> 3));
        }
        break;
      }
      default: {
        uint8_t b;
        IOReadByte(io, b);
        break;
      }
    }
    if (seekable) {
      FUZZ_CHECK(io->GetPosition() >= 0);
      FUZZ_CHECK(io->GetPosition() <= io->GetSize());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t kind = in.Byte();
  const std::string ops = in.Bytes(in.Byte());
  std::string bytes = in.Rest();
  const int32_t length = static_cast<int32_t>(bytes.size());

  switch (kind % 5) {
    case 0: {
      TLocalMemIO io;
      io.Attach(bytes.data(), length);
      RunOperations(&io, ops, true);
      break;
    }
    case 1: {
      QByteArray block(bytes.data(), length);
      TGlobalMemIO io;
      io.Attach(&block);
      RunOperations(&io, ops, true);
      io.Close();
      break;
    }
    case 2: {
      TLocalMemSeqBufIO io;
      io.SetBlockSize(1 + (kind >> 3));
      FUZZ_CHECK(length == 0 || io.Write(bytes.data(), length));
      io.Seek(0);
      RunOperations(&io, ops, true);
      break;
    }
    case 3: {
      TFileIO io(FuzzWriteFile(QStringLiteral("values.bin"), bytes), TFileIO::ModeRead);
      FUZZ_CHECK(io.IsOpen());
      RunOperations(&io, ops, true);
      io.Close();
      break;
    }
    default: {
      // A pipe holds at least 64 KiB, so one write never blocks.
      int fds[2];
      if (bytes.size() > 60000 || pipe(fds) != 0) return 0;
      const bool whole = write(fds[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
      close(fds[1]);
      if (whole) {
        // A forged count on a stream of unknown length takes a piece of up
        // to 1 MiB before the read fails: a few such reads say it all.
        THandleInput io(fds[0]);
        RunOperations(&io, ops.substr(0, 16), false);
      }
      close(fds[0]);
      break;
    }
  }
  return 0;
}
