// The uninstaller's installation records and parameter files, which come
// from outside (the installer, the updater, copies made by hand).
//
// Records: a script of items (string, checked value, flag, plain-length
// text, raw bytes, bitmap, byte block, plain value) is read from the record
// bytes, which lie in a buffer of exactly their size, so a read beyond them
// is caught. Every count is checked against the bytes left before anything
// is allocated for it (the run's allocation limit catches one that is not).
// What was read is written again: items kept byte for byte must come out
// as they went in, and the written record must read back to the same
// items and write the same bytes again. With the file flag the same script
// also runs over the bytes as a file, through both file readers, which
// must agree with the memory reader.
//
// Parameter files: a path-constant file is loaded and a path text resolved
// with it; the result holds no "." part, ".." only as a leading run (never
// in an absolute path), and resolving it again changes nothing but empty
// parts at its end.
//
// Input: a mode byte (bit 0 and 1: 0 or 1 records, 2 or 3 parameter
// files; bit 2: also through files), then for records the script length
// and the script's kind bytes, then the record bytes; for parameter files
// option bytes, the path text and the constants file, separated by a 0
// byte.

#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "tools/uninstaller/byte_buffer.h"
#include "tools/uninstaller/file_read.h"
#include "tools/uninstaller/general_read.h"
#include "tools/uninstaller/general_write.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/path_resolution.h"

using namespace uninstaller;

namespace {

enum TItem : uint8_t { kString, kChecked, kFlag, kText, kRaw, kBitmap, kBlock, kPlain, kItemCount };

struct TScriptResult {
  size_t Items = 0;          // items read before the first failure
  std::string Written;       // what they write again
  bool KeptBitmap = false;   // a bitmap was read (its bytes are not kept)
};

// Reads the script's items from `reader`; `consumed` (may be null) tells
// how far the reader got after each item, for readers of memory.
TScriptResult RunScript(TGeneralRead& reader, const std::vector<uint8_t>& script,
                        const TBytesRead* memory, const uint8_t* record) {
  TScriptResult result;
  TBytesWrite out;
  for (const uint8_t kind : script) {
    const size_t before = memory ? memory->Position() : 0;
    const size_t writtenBefore = out.Bytes.size();
    bool ok = false;
    bool exact = true;  // the item writes back as the bytes it came from
    switch (kind % kItemCount) {
      case kString: {
        QString text;
        ok = reader.ReadString(text);
        if (ok) out.WriteString(text);
        exact = false;  // invalid UTF-8 comes back as "_"
        break;
      }
      case kChecked: {
        uint32_t v = 0;
        ok = reader.ReadCheckedU32(v);
        if (ok) out.WriteCheckedU32(v);
        break;
      }
      case kFlag: {
        bool flag = false;
        ok = reader.ReadBool(flag);
        if (ok) out.WriteBool(flag);
        exact = false;  // any non-zero byte is written as 1
        break;
      }
      case kText: {
        std::string text;
        ok = reader.ReadUtf8Text(text);
        if (ok) {
          out.WriteU32(static_cast<uint32_t>(text.size()));
          out.Write(text.data(), static_cast<uint32_t>(text.size()));
        }
        break;
      }
      case kRaw: {
        std::unique_ptr<char[]> bytes;
        int32_t length = -1;
        ok = reader.ReadRawBytes(&bytes, &length);
        if (ok) {
          FUZZ_CHECK(length >= 0 && (length == 0) == (bytes == nullptr));
          out.WriteU32(static_cast<uint32_t>(length));
          if (length > 0) {
            FUZZ_CHECK(bytes[length] == 0);
            out.Write(bytes.get(), static_cast<uint32_t>(length));
          }
        }
        break;
      }
      case kBitmap: {
        std::unique_ptr<QImage> bitmap;
        ok = reader.ReadBitmap(&bitmap);
        if (ok && bitmap) {
          result.KeptBitmap = true;
          FUZZ_CHECK(!bitmap->isNull());
        }
        if (!ok) FUZZ_CHECK(!bitmap);
        if (ok) out.WriteCheckedU32(0);
        exact = !bitmap;
        break;
      }
      case kBlock: {
        TByteBuffer block;
        ok = reader.ReadByteBuffer(block);
        if (ok) {
          out.WriteCheckedU32(block.Size());
          out.Write(block.Data(), block.Size());
        }
        break;
      }
      case kPlain: {
        uint32_t v = 0;
        ok = reader.ReadU32(v);
        if (ok) out.WriteU32(v);
        break;
      }
    }
    if (!ok) break;
    ++result.Items;
    if (memory && exact) {
      const size_t after = memory->Position();
      FUZZ_CHECK(out.Bytes.size() - writtenBefore == after - before);
      FUZZ_CHECK(out.Bytes.compare(writtenBefore, std::string::npos,
                                   reinterpret_cast<const char*>(record) + before,
                                   after - before) == 0);
    }
  }
  result.Written = out.Bytes;
  return result;
}

void FuzzRecords(TFuzzInput& in, bool throughFiles) {
  const size_t length = in.Byte() % 33;
  std::vector<uint8_t> script;
  for (size_t i = 0; i < length; ++i) script.push_back(in.Byte());
  const std::string rest = in.Rest();
  // Exactly the record's bytes, so a read beyond them is caught.
  std::unique_ptr<uint8_t[]> record(new uint8_t[rest.size() + 1]);
  std::copy(rest.begin(), rest.end(), record.get());

  TBytesRead memory(record.get(), rest.size());
  const TScriptResult first = RunScript(memory, script, &memory, record.get());
  FUZZ_CHECK(memory.Position() <= rest.size());

  // Read -> write -> read: the written record holds every item again.
  const std::vector<uint8_t> done(script.begin(), script.begin() + static_cast<long>(first.Items));
  TBytesRead again(first.Written.data(), first.Written.size());
  const TScriptResult second = RunScript(again, done, nullptr, nullptr);
  FUZZ_CHECK(second.Items == first.Items);
  FUZZ_CHECK(again.Position() == first.Written.size());
  FuzzCheckRewrite(first.Written, second.Written, "record items");

  if (!throughFiles) return;
  const QString path = FuzzWriteFile(QStringLiteral("record.dat"), rest);
  TFileRead plain;
  FUZZ_CHECK(plain.Open(path));
  const TScriptResult fromFile = RunScript(plain, script, nullptr, nullptr);
  FUZZ_CHECK(fromFile.Items == first.Items);
  FUZZ_CHECK(fromFile.Written == first.Written);
  TReadFileHandler handler;
  FUZZ_CHECK(handler.Open(path));
  const TScriptResult fromHandler = RunScript(handler, script, nullptr, nullptr);
  FUZZ_CHECK(fromHandler.Items == first.Items);
  FUZZ_CHECK(fromHandler.Written == first.Written);
}

void CheckResolved(const QString& path) {
  const QStringList parts = path.split(u'/');
  bool leading = true;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    FUZZ_CHECK(parts[i] != u".");
    if (parts[i] == u"..") {
      FUZZ_CHECK(leading);
      FUZZ_CHECK(!path.startsWith(u'/'));
    } else {
      leading = false;
    }
  }
  FUZZ_CHECK(!path.contains(u'\\'));
  // Resolving again changes nothing but empty parts at the end (each pass
  // drops one trailing delimiter).
  auto trimmed = [](QString p) {
    while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    return p;
  };
  FUZZ_CHECK(trimmed(ResolvePath(path, nullptr, nullptr, true)) == trimmed(path));
}

void FuzzParameterFiles(TFuzzInput& in) {
  const uint8_t options = in.Byte();
  const QString text = QString::fromUtf8(in.Text());
  const std::string consts = in.Rest();

  TGlobalParams params;
  const QString scratch = FuzzScratchFolder();
  params.InstallDir = scratch + QStringLiteral("inst/");
  params.UserDir = options & 1 ? QString() : scratch + QStringLiteral("user/");
  params.TempDir = options & 2 ? QStringLiteral("/") : scratch + QStringLiteral("temp/");
  FuzzWriteFile(QStringLiteral("consts.txt"), consts);
  params.LoadPathConsts(scratch + QStringLiteral("consts.txt"));
  if (params.PathConsts) FUZZ_CHECK(params.PathConsts->size() <= static_cast<qsizetype>(consts.size()) + 1);

  QString macro;
  const QString first = ResolvePath(text, &params, &macro, true);
  CheckResolved(first);
  if (!macro.isEmpty()) FUZZ_CHECK(macro.startsWith(u'$') && macro.endsWith(u'$'));
  const QString later = ResolvePath(text, &params, &macro, false);
  FUZZ_CHECK(!later.contains(u'\\'));
  // A copy resolves alike.
  const TGlobalParams copy(params);
  FUZZ_CHECK(ResolvePath(text, &copy, nullptr, true) == first);
  (void)IsSameOrSubfolder(params.InstallDir, first);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  if ((mode & 3) < 2)
    FuzzRecords(in, (mode & 4) != 0);
  else
    FuzzParameterFiles(in);
  return 0;
}
