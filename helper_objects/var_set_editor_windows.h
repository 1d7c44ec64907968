#pragma once
// The editor windows a variable-set editor object opens for a model: the
// block variable editor (structure, auto-connections and variable renames)
// and the structure type editor. The window library installs the
// implementation; with none installed no window opens and the answer is
// "not confirmed".

#include <cstdint>

class TVarsHelper;

// The library's name checks: UTF-8 or UTF-16, as the model passed them
// (both null: the editor's own rules only).
struct TVarSetNameChecks {
  int32_t (*VarName8)(const char* name) = nullptr;
  int32_t (*TypeName8)(const char* name) = nullptr;
  int32_t (*VarName16)(const char16_t* name) = nullptr;
  int32_t (*TypeName16)(const char16_t* name) = nullptr;
};

class TVarSetEditorWindows {
 public:
  virtual ~TVarSetEditorWindows();
  // Modal; true when closed with OK (the object then holds the result).
  virtual bool EditVarList(TVarsHelper& set, int32_t option, int32_t mode, const char* caption,
                           const TVarSetNameChecks& checks) = 0;
  virtual bool EditStructType(TVarsHelper& set, int32_t option, int32_t mode, const char* caption,
                              const TVarSetNameChecks& checks) = 0;
};

TVarSetEditorWindows* VarSetEditorWindows();  // null when none is installed
TVarSetEditorWindows* InstallVarSetEditorWindows(TVarSetEditorWindows* windows);
