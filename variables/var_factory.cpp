/*
 * Creates variables through one table that maps a type letter to a maker function. A single letter
 * goes straight to its maker, while a type string is parsed by recursive descent, with one shared
 * position moving forward through the text. Matrices and structures are assembled from finished
 * inner variables by two separately registered builders.
 */
#include "variables/var_factory.h"

#include <array>
#include <memory>
#include <new>

#include "interface_texts/message_boxes.h"
#include "variables/plain_vars.h"
#include "variables/var_forms.h"

namespace {

template <class T>
TVar* MakePlain(const std::string&, TStructHolder*, bool) {
  return new T();
}

struct TKindTable {
  std::array<TVarKindMaker, 256> makers{};
  TMatrixWrapper wrapMatrix = nullptr;
  TStructBuilder buildStruct = nullptr;
  TKindTable() {
    makers['D'] = &MakePlain<TDoubleVar>;
    makers['F'] = &MakePlain<TFloatVar>;
    makers['I'] = &MakePlain<TIntVar>;
    makers['H'] = &MakePlain<TShortVar>;
    makers['C'] = &MakePlain<TCharVar>;
    makers['L'] = &MakePlain<TLogicalVar>;
    makers['S'] = &MakePlain<TSignalVar>;
  }
};

// The table is constructed on first call, so a registration made during static initialization
// finds it ready whatever the order of the source files.
TKindTable& Kinds() {
  static TKindTable table;
  return table;
}

TVar* MakeKind(char letter, const std::string& structTypeName, TStructHolder* holder,
               bool makeMissing) {
  // The cast keeps the index within 0..255; a plain char may be signed and give a negative index.
  TVarKindMaker maker = Kinds().makers[static_cast<unsigned char>(letter)];
  return maker ? maker(structTypeName, holder, makeMissing) : nullptr;
}

TVar* BuildFromTypeString(const std::string& text, size_t& position);

TVar* BuildStruct(const std::string& text, size_t& position) {
  std::vector<std::unique_ptr<TVar>> members;
  for (;;) {
    if (position >= text.size()) return nullptr;  // no closing '}'
    if (text[position] == '}') {
      ++position;
      break;
    }
    std::unique_ptr<TVar> member(BuildFromTypeString(text, position));
    if (!member) return nullptr;
    members.push_back(std::move(member));
  }
  TStructBuilder build = Kinds().buildStruct;
  if (members.empty() || !build) return nullptr;
  std::vector<TVar*> fields;
  // Reserving first means no push_back below can throw once a member has been released from its
  // owner.
  fields.reserve(members.size());
  for (auto& m : members) fields.push_back(m.release());
  return build(fields);
}

// For "M{DI}" the position ends at 5: M recurses, the brace collects D and I, and the closing
// brace ends the list. After a failure the position stays past the letters already read.
TVar* BuildFromTypeString(const std::string& text, size_t& position) {
  if (position >= text.size()) return nullptr;
  const char letter = text[position++];
  if (letter == 'M') {
    std::unique_ptr<TVar> element(BuildFromTypeString(text, position));
    TMatrixWrapper wrap = Kinds().wrapMatrix;
    if (!element || !wrap) return nullptr;
    return wrap(element.release());
  }
  if (letter == '{') return BuildStruct(text, position);
  return MakeKind(letter, std::string(), nullptr, false);
}

}  // namespace

void RegisterVarKind(char letter, TVarKindMaker maker) {
  // Replaces any earlier maker for the letter. Makers for 'M' and '{' serve only NewVarOfType,
  // since the string parser handles both letters before consulting the table.
  Kinds().makers[static_cast<unsigned char>(letter)] = maker;
}

void RegisterMatrixWrapper(TMatrixWrapper wrapper) { Kinds().wrapMatrix = wrapper; }
void RegisterStructBuilder(TStructBuilder builder) { Kinds().buildStruct = builder; }

TVar* NewVarOfType(char letter, const std::string& structTypeName, TStructHolder* holder,
                   bool makeMissing) {
  try {
    return MakeKind(letter, structTypeName, holder, makeMissing);
  } catch (const std::bad_alloc&) {
    OutOfMemoryMsg(true);
    return nullptr;
  }
}

TVar* VarFromTypeString(const std::string& text, size_t& position) {
  // The builder recurses once per level: a type nested deeper than any
  // variable may be (a text from a model or a stream) gives no variable
  // instead of exhausting the stack.
  if (!TypeStringNestingOk(text, position)) return nullptr;
  try {
    return BuildFromTypeString(text, position);
  } catch (const std::bad_alloc&) {
    OutOfMemoryMsg(true);
    return nullptr;
  }
}
