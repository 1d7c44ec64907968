#pragma once
// The text of an autocompiled model file as the updater sees it: the known
// model kind that made it, its first include and version line, and its
// parts between marker pairs, merged into a newer template.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace wv3 {

struct TUpdateACModelMarker {
  int32_t Id = 0;
  std::string Begin, End;
};

struct TUpdateACModelTextPart {
  int32_t MarkerId = -1;  // -1: text outside markers
  QStringList Lines;
};

struct TUpdateACModelText {
  QStringList Includes;  // the first include, upper-cased
  std::vector<TUpdateACModelTextPart> Parts;
};

// One known model kind.
struct TUpdateACModel {
  int32_t LastMarkerId = 0;
  bool Usable = false;
  std::string VersionMacro = "Wv3_MODELVERSION";
  QStringList IdentifyingIncludes;  // upper-cased
  int32_t Kind = 1;                 // 1 marked template, 2 generated model
  std::vector<TUpdateACModelMarker> Markers;  // the last added first
  int32_t TemplateVersion = 0;
  TUpdateACModelText TemplateText;
  QString TemplatePath;

  void AddMarker(const char* begin, const char* end);
  // Whether the text's include list holds every identifying include.
  bool HasIdentifyingIncludes(const QStringList& includes) const;
};

// The first "#include" line's name, upper-cased, into `includes` (cleared
// first; empty when that line is malformed or the name is shorter than 2).
void CollectFirstInclude(const QStringList& lines, QStringList* includes);
// The version a "#define <macro> <number>" line gives, 0 without one.
int32_t FindModelVersion(const QStringList& lines, const std::string& macro);
// Splits `lines` into parts by the descriptor's markers. A template keeps
// every line; a file keeps only the lines strictly inside marked parts.
// The version found on the way goes to `version`.
void SplitTextByMarkers(const TUpdateACModel& model, const QStringList& lines,
                        TUpdateACModelText* target, bool templateMode, int32_t* version);
// The template's parts with each marked part taken from the first part of
// the file with the same marker (the template's own when there is none).
QStringList MergeMarkedParts(const TUpdateACModelText& templ, const TUpdateACModelText& file);

// The number of lines of a textual scheme whose autocompiled models of the
// standard compiler module are switched to the function "SearchComp"
// (`lines` changed in place); -1 when the text is no textual scheme.
int32_t SwitchLinesToSearch(QStringList& lines);

}  // namespace wv3
