#pragma once
// Bringing autocompiled model files (".mdl") up to the library's current
// templates: a file made from a marked template is rebuilt from the new
// template with the text between its marker pairs taken over; a file made
// by the model generator is generated again from its own description.
// Every rewrite keeps a ".bak" copy, is written beside the file and moved
// over it in one step, and only once the new source compiles.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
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

// Whether the model source at a path compiles (null: not checked).
using TModelCompileCheck = bool (*)(const QString& path);
// The check through the program's standard compiler module, made only
// when that module is installed.
bool CompileWithStandardModule(const QString& path);

// The data of one update run.
class TUpdateACModelsData {
 public:
  TUpdateACModelsData();

  QString StandardModule;  // upper-cased full path
  QStringList Updated, Errors;
  bool Force = false;
  std::vector<std::unique_ptr<TUpdateACModel>> Models;  // in the order added
  QString ReadErrorText, WriteErrorText, CompileErrorText, ErrorsHeading, Caption,
      UpdatedHeading, FolderPrompt;
  TModelCompileCheck CompileCheck = &CompileWithStandardModule;

  // Adds a descriptor for `kind` identified by `include` with the template
  // at `templatePath` (path macros allowed) and loads that template.
  TUpdateACModel* AddModel(int32_t kind, const char* include, const QString& templatePath);
  // The library's five known model kinds.
  void AddKnownModels();
  // Updates one file when it is outdated (or, with force, current).
  void UpdateModelFile(const QString& path);
  // The summary text of the run (empty when nothing was updated and no
  // error met).
  QString Summary() const;

 private:
  void LoadModelTemplate(TUpdateACModel& model, const QString& templatePath);
  const TUpdateACModel* FindModel(const QStringList& includes) const;
  // Moves `newFile` over `path` when it compiles; the error otherwise.
  bool Replace(const QString& path, const QString& newFile, bool readOnly);
  QStringList Seen;
};

// The runs of the tool modules.
void UpdateACModelsInScheme(bool messages, bool force);
void UpdateACModelsInFolder(bool messages, bool force);
void SwitchACModelsToSearchWorker();
// The number of lines of a textual scheme switched to "SearchComp"
// (`lines` changed in place); -1 when the text is no textual scheme.
int32_t SwitchLinesToSearch(QStringList& lines);

}  // namespace wv3
