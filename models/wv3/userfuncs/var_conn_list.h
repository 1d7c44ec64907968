#pragma once
// The sources that feed parts of a block's variables from other blocks,
// either directly by a connection or with a transferred function, as the
// setup window lists them.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wv3 {

struct TWv3VarConn {
  std::string Name;  // the registered variable name plus the part's suffix
  int32_t NameId = -1;
  int32_t Part = 0;
  int32_t State = 0;  // 0 new, 1 fed by a connection, 2 fed with a function
  QStringList Blocks;  // full names of the feeding blocks
};

struct TWv3VarConnList {
  std::vector<std::unique_ptr<TWv3VarConn>> Items;
  int32_t NameSetId = 0;  // the name set the ids belong to
};

// Notes that `block` feeds part `part` of the variable registered as
// `nameId`, directly by a connection or with a transferred function.
void AddSource(TWv3VarConnList& list, int32_t nameId, int32_t part, void* block, bool direct);
void SortByName(TWv3VarConnList& list);
void ClearOwnedRecordList(TWv3VarConnList& list);
// What feeds the record, for the links grid ("" for a new record or one
// without blocks).
QString ConnectionText(const TWv3VarConn& conn, const QString& inputName);

// Loads the translated connection texts once (while a translation is active).
void LoadVarConnTexts();
void ResetVarConnTexts();

}  // namespace wv3
