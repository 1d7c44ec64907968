#pragma once
// An ordered list of user variables with the settings of the grid that
// shows it, its section text (the form kept in templates and block
// descriptions), its one-line variable form and its grid cell texts.

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "int_array.h"
#include "userfuncs/user_var.h"

namespace wv3 {

class TWv3UserVarList {
 public:
  TWv3UserVarList() = default;
  TWv3UserVarList(const TWv3UserVarList&) = delete;
  TWv3UserVarList& operator=(const TWv3UserVarList&) = delete;

  int32_t Count() const { return static_cast<int32_t>(Vars.size()); }
  TWv3UserVar* At(int32_t i) const { return Vars[static_cast<size_t>(i)].get(); }

  TWv3UserVar* AddNewVar();
  TWv3UserVar* Add(std::unique_ptr<TWv3UserVar> var);
  std::unique_ptr<TWv3UserVar> Extract(int32_t index);
  bool DeleteAt(int32_t index);
  bool Exchange(int32_t i, int32_t j);
  void Clear(bool deleteVars, bool clearLayout);
  int32_t FindNameIndex(const std::string& name) const;
  TWv3UserVar* FindByName(const std::string& name) const;
  // A name used neither here nor in `extraNames` nor in `otherList`.
  std::string MakeUniqueVarName(const std::string& name, const QStringList* extraNames,
                                const TWv3UserVarList* otherList) const;
  void Renumber();
  bool IsNumbered() const;
  bool HasNonDoubleValues() const;
  bool HasVarOfType(char type, char kind) const;
  void DeleteUnused();
  void ApplyOrder(const QStringList& names);
  void CopyVarsFrom(const TWv3UserVarList& source, bool replace, bool skipExisting);
  void ListInputParts(QStringList& names, QStringList& positions, QStringList& defaults,
                      QStringList& suffixes) const;

  // The section text from the line after its opening line up to and
  // including its "}"; `lineIndex` ends after the lines consumed.
  bool ReadSection(const QStringList& lines, int32_t& lineIndex, bool readVars, bool readLayout);
  void WriteSection(QStringList& lines) const;
  void WriteVarLines(QStringList& lines, QStringList* names, bool service) const;
  bool ReadVarLine(const std::string& text);

  std::vector<std::unique_ptr<TWv3UserVar>> Vars;
  QString Title;
  int32_t ColCount = 0;
  QStringList ColTitles;
  std::string ColCodes;
  bool ShowAdd = true, ShowUp = true, ShowDown = true, ShowDelete = true, ShowProperties = true;
  bool Simple = true;
  bool ShowInitialValue = true, ShowTypeChoice = true;
  bool NoRenamePropagation = false;
  int32_t SimpleDialogMode = 0;
  bool KeepOffered = false;
  int32_t MaxCount = -1;
  QString MinCaption, MaxCaption, StepCaption, EndCaption, ValueCaption, ArgValueCaption;
  uint32_t Flags = 0;  // bit 0: end steps are used
  TIntArray ColWidths;
  bool Modified = false;
};

// The text of a grid cell for a column code and its alignment (-1 left,
// 0 centred, 1 right).
std::pair<QString, int32_t> VarCellText(const TWv3UserVar& var, char code, int32_t count,
                                        int32_t rowIndex, uint32_t listFlags);

}  // namespace wv3
