// The texts the Wv3 model library's updater reads: autocompiled model files
// and their templates (first include, version line, marker pairs) and
// textual schemes whose autocompiled models it switches to the search
// function. A template split keeps every line; a merge is bounded by the two texts;
// a switch keeps the line count and counts at most one change a line.
//
// Input: the first text, a NUL, the second text.

#include <QStringList>

#include <string>

#include "fuzz_support.h"
// The library is built apart from the program; the build compiles its
// units into this target.
#include "models/wv3/tools/model_update_text.h"

namespace {

QStringList LinesOf(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(u'\n');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string all(reinterpret_cast<const char*>(data), size);
  const size_t cut = all.find('\0');
  const std::string first = all.substr(0, cut);
  const std::string second = cut == std::string::npos ? std::string() : all.substr(cut + 1);
  const QStringList templLines = LinesOf(first), fileLines = LinesOf(second);

  wv3::TUpdateACModel model;
  model.AddMarker("Wv3_DOVIRALIM_INPUT_BEGIN_MARKER", "Wv3_DOVIRALIM_INPUT_END_MARKER");
  model.AddMarker("Wv3_DOVIRALIM_OUTPUT_BEGIN_MARKER", "Wv3_DOVIRALIM_OUTPUT_END_MARKER");
  model.AddMarker("$HIDDEN", "$");

  wv3::TUpdateACModelText templ, file;
  int32_t templVersion = 0, fileVersion = 0;
  wv3::SplitTextByMarkers(model, templLines, &templ, true, &templVersion);
  QStringList joined;
  for (const auto& part : templ.Parts) joined += part.Lines;
  FUZZ_CHECK(joined == templLines);
  FUZZ_CHECK(templVersion == wv3::FindModelVersion(templLines, model.VersionMacro));

  wv3::SplitTextByMarkers(model, fileLines, &file, false, &fileVersion);
  qsizetype kept = 0;
  for (const auto& part : file.Parts) {
    FUZZ_CHECK(part.MarkerId >= 1 && part.MarkerId <= 3);
    kept += part.Lines.size();
  }
  FUZZ_CHECK(kept <= fileLines.size());
  // Each marked part of the template takes at most all the file's kept
  // lines.
  qsizetype markedParts = 0;
  for (const auto& part : templ.Parts) markedParts += part.MarkerId >= 0 ? 1 : 0;
  const QStringList merged = wv3::MergeMarkedParts(templ, file);
  FUZZ_CHECK(merged.size() <= templLines.size() + kept * markedParts);

  QStringList includes;
  wv3::CollectFirstInclude(fileLines, &includes);
  FUZZ_CHECK(includes.size() <= 1);
  if (!includes.isEmpty()) FUZZ_CHECK(includes[0].size() >= 2 && includes[0] == includes[0].toUpper());

  QStringList scheme = fileLines;
  const int32_t changed = wv3::SwitchLinesToSearch(scheme);
  FUZZ_CHECK(scheme.size() == fileLines.size());
  FUZZ_CHECK(changed >= -1 && changed < scheme.size());
  FUZZ_CHECK((changed == -1) == !fileLines[0].startsWith(QStringLiteral("EXPSYSTXT")));
  return 0;
}
