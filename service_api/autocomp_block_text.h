#pragma once
// Block files of the block library whose blocks take their models from
// compiler modules: deleting, copying or moving such a file tells every
// module named in its "autocomp" lines, and a module may give the models of
// a copy other names (the copy is then written with rewritten lines).

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scheme/dll_function.h"
#include "service_api/auto_comp_state.h"
#include "service_api/zpx_model_api.h"

class TTextFileStack;

struct TAutocompBlockTextModelData {
  std::string Name;
  std::string AltName;
  std::string NameUC;
};

struct TAutocompBlockTextModule {
  TDllFunction Function;
  std::vector<std::unique_ptr<TAutocompBlockTextModelData>> Models;
};

struct TAutocompBlockTextLines {
  int32_t FirstLine = 0;
  int32_t LastLine = 0;
  TAutocompBlockTextModule* Module = nullptr;
  TAutocompBlockTextModelData* Model = nullptr;
};

// Operation codes of library file operations.
enum : int32_t { aloCopy = 3, aloMove = 4, aloDelete = 5 };

class TAutocompBlockTextProcessor {
 public:
  // False when the file cannot be read or its last entry was rejected.
  bool Scan(const QString& path);
  // The same over a file's bytes (read in place; `name` names the source).
  bool ScanText(QByteArray& bytes, const QString& name);
  // Tells every module found about the operation; true when a module gave
  // a model of a copy or move other names.
  bool TellModules(int32_t operation, const QString& blockFile, const QString& oldBlockFile);
  // Writes `target` from `source` with every kept entry in one line.
  bool Rewrite(const QString& source, const QString& target);

  const std::vector<std::unique_ptr<TAutocompBlockTextModule>>& Modules() const {
    return modules_;
  }
  const std::vector<TAutocompBlockTextLines>& Entries() const { return entries_; }
  // The one-line form of an entry.
  static std::string EntryLine(const TAutocompBlockTextModule& module,
                               const TAutocompBlockTextModelData& model);

 private:
  bool ParseEntry(const std::string& text, int32_t first, int32_t last, const QString& source);

  std::vector<TAutocompBlockTextLines> entries_;
  std::vector<std::unique_ptr<TAutocompBlockTextModule>> modules_;
};

// The state modules read through zpxcompLibraryOperation.
struct TAutocompLibraryOpState {
  int32_t Operation = 0;
  int32_t Status = 0;
  TCompText BlockFile;
  TCompText SystemPath;
  TCompText OldBlockFile;
  TCompText ModelName;
  TCompText AltName;
  // Fills a record of at least 104 bytes; true once an operation started.
  bool Fill(ZPX_COMPLIBRARYOPDATA* data);
};
TAutocompLibraryOpState& AutocompLibraryOperationState();

bool DeleteAutocompBlockFile(const QString& path);
bool CopyAutocompBlockFile(const QString& source, const QString& target);
bool MoveAutocompBlockFile(const QString& source, const QString& target);
