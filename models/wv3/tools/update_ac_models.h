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

#include "tools/model_update_text.h"

namespace wv3 {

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

}  // namespace wv3
