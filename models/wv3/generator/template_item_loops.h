#pragma once
// The item loops of model templates: a block's body repeated once per
// selected item of one of the block's lists (FOREACH), once for the item at
// an index (FORONE), or the selected items only counted into a marker
// (COUNT). Placeholders "/*NAME<n>*/" of loop n stand for the properties
// of the current item.

#include <QStringList>
#include <cstdint>
#include <string>

#include "generator/template_commands.h"

namespace wv3 {

class TModelGenerator;
class TWv3UserVarsAndFuncs;

class TTemplateItemLoops {
 public:
  explicit TTemplateItemLoops(TModelGenerator& generator);

  // Runs a FOREACH, FORONE or COUNT command; its argument text has had its
  // markers replaced.
  void ExpandItemCommand(const TTemplateCommandCall& call, QStringList* out);

  // One expander per kind. `index` -1: every item selected by the filter
  // clause in `rest`; 0 or more: that item only. With `out` null nothing is
  // written; the count of selected items is the answer.
  int32_t ExpandVarItems(int32_t listKind, long n, QStringList* out, const QStringList& body,
                         const std::string& rest, int32_t index);
  int32_t ExpandServiceInputs(long n, QStringList* out, const QStringList& body,
                              const std::string& rest, int32_t index);
  int32_t ExpandOutTables(long n, QStringList* out, const QStringList& body,
                          const std::string& rest, int32_t index);
  int32_t ExpandOutTableSets(long n, QStringList* out, const QStringList& body,
                             const std::string& rest, int32_t index);
  void ExpandOutTableResults(long n, QStringList* out, const QStringList& body,
                             const std::string& rest, int32_t index);
  void ExpandOutTableSetResults(long n, QStringList* out, const QStringList& body,
                                const std::string& rest, int32_t index);
  void ExpandOutTableSetFunctions(long n, QStringList* out, const QStringList& body,
                                  const std::string& rest, int32_t index);
  void ExpandFunctions(long n, int32_t index, QStringList* out, const QStringList& body);

 private:
  TModelGenerator& Generator;
  TWv3UserVarsAndFuncs& Set;
};

// A user text made fit for any place of generated code a placeholder may
// stand in: double quotes, backslashes, line feeds and carriage returns
// become blanks.
std::string TextToCodeSafe(const std::string& text);

}  // namespace wv3
