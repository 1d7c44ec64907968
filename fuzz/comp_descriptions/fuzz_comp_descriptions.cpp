// Texts the compiler-module machinery reads from files: a module
// description ("*.acm" or "*.ext") and a block file scanned for the
// "autocomp" lines of its blocks, which the block file rewritten with each
// entry in one line gives back.
//
// Input: one byte choosing the header word (even "autocomp", odd "tools"),
// then the description text up to a 0 byte, then the block file.

#include <QByteArray>

#include <string>

#include "foundation/text_file_stack.h"
#include "fuzz_support.h"
#include "service_api/autocomp_block_text.h"
#include "service_api/available_methods.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const std::string header = (in.Byte() & 1) ? "tools" : "autocomp";
  std::string description = in.Text();
  {
    TTextFileStack reader;
    reader.OpenBuffer(description.data(), static_cast<int32_t>(description.size()), "f.acm",
                      false);
    TAvailableMethod entry;
    bool found = false;
    const bool read = TAvailableMethodsHolder::ReadDescription(reader, header, entry, found);
    if (read && found) {
      FUZZ_CHECK(entry.Win32 || entry.Win64);
      FUZZ_CHECK(entry.UsableHere == entry.Win64);
    }
    if (!read) FUZZ_CHECK(found);
  }
  const std::string rest = in.Rest();
  QByteArray bytes(rest.data(), static_cast<qsizetype>(rest.size()));
  TAutocompBlockTextProcessor processor;
  processor.ScanText(bytes, "b.blk");
  for (const TAutocompBlockTextLines& lines : processor.Entries()) {
    FUZZ_CHECK(lines.FirstLine <= lines.LastLine);
    FUZZ_CHECK(lines.Module && lines.Model && !lines.Model->Name.empty());
    FUZZ_CHECK(lines.Module->Function.IsDefined());
    const std::string line = TAutocompBlockTextProcessor::EntryLine(*lines.Module, *lines.Model);
    FUZZ_CHECK(line.rfind("autocomp ", 0) == 0);
  }

  // The block file rewritten with its entries in one line each scans to the
  // same entries, and rewritten again gives the same file.
  const QString source = FuzzWriteFile(QStringLiteral("b.blk"), rest);
  const QString once = FuzzScratchFolder() + QStringLiteral("b1.blk");
  const QString twice = FuzzScratchFolder() + QStringLiteral("b2.blk");
  TAutocompBlockTextProcessor first;
  first.Scan(source);
  if (!first.Rewrite(source, once)) return 0;
  TAutocompBlockTextProcessor second;
  second.Scan(once);
  FUZZ_CHECK(second.Entries().size() == first.Entries().size());
  for (size_t i = 0; i < first.Entries().size(); ++i) {
    const TAutocompBlockTextLines& a = first.Entries()[i];
    const TAutocompBlockTextLines& b = second.Entries()[i];
    FUZZ_CHECK(TAutocompBlockTextProcessor::EntryLine(*a.Module, *a.Model) ==
               TAutocompBlockTextProcessor::EntryLine(*b.Module, *b.Model));
  }
  FUZZ_CHECK(second.Rewrite(once, twice));
  FuzzCheckRewrite(FuzzReadFile(once), FuzzReadFile(twice), "a block file's autocomp lines");
  return 0;
}
