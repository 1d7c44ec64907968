// The structure definition of the developer start-up mode and the marked
// regions it regenerates: the definition is read, every structure's member
// list and every global text are generated, and the regions of an output
// file given with it are rewritten in memory.
//
// Input: the definition text, a 0 byte, then the text of the output file
// that every "file" line of the definition is given.

#include <QStringList>

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "structgen/serv_struct_gen_holder.h"

namespace {

size_t CountStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  size_t n = 0;
  for (const std::string& line : lines)
    if (line.find(prefix) != std::string::npos) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const std::string definition = in.Text();
  const std::string fileText = in.Rest();

  TServStructGenHolder holder;
  const bool loaded = holder.LoadDefinitionText(definition);
  // Reading is repeatable.
  TServStructGenHolder again;
  FUZZ_CHECK(again.LoadDefinitionText(definition) == loaded);
  FUZZ_CHECK(again.LastLine == holder.LastLine);
  FUZZ_CHECK(again.Structs.size() == holder.Structs.size());
  if (!loaded) FUZZ_CHECK(!holder.LastLine.empty());

  size_t mainStructs = 0;
  for (const auto& body : holder.Structs) {
    size_t typed = 0;
    for (const TServStructGenField& field : body->Fields) {
      if (!field.Type.empty()) ++typed;
      for (const std::string& comment : field.Comments) FUZZ_CHECK(!comment.empty());
    }
    // One alignment member per field.
    const std::vector<std::string> text = body->BodyText();
    size_t aligns = 0;
    for (const std::string& line : text)
      if (line.starts_with("      ZPXBIGGESTTYPE align")) ++aligns;
    FUZZ_CHECK(aligns == typed);
    if (body->IsMain) ++mainStructs;
  }
  FUZZ_CHECK(CountStarting(holder.GlobalText(kServGenServOffset, 0), "  _o(") >= mainStructs);
  for (int32_t kind = kServGenFuncGet; kind <= kServGenFuncAliases; ++kind)
    holder.GlobalText(kind, 3);

  // The regions of the given file, as if every output file held it.
  const QStringList lines = QString::fromUtf8(fileText.data(), qsizetype(fileText.size()))
                                .split(QLatin1Char('\n'));
  for (const auto& file : holder.Files) file->Lines = lines;
  holder.RewriteRegions();
  for (const auto& file : holder.Files) {
    FUZZ_CHECK(file->Lines.has_value());
    // A file in which no region was found stays as it was.
    if (!file->Failed && !file->Changed) FUZZ_CHECK(*file->Lines == lines);
  }
  return 0;
}
