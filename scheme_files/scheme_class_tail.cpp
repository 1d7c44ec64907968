#include "scheme_files/scheme_class_tail.h"

#include <QString>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/class_filter_states.h"
#include "scheme/class_filters_list.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"

namespace {

constexpr char kClassTailMark[4] = {'Z', 'C', 'L', 'S'};
constexpr int32_t kClassTailVersion = 1;

// The subsystems of the tree, the root first, each followed by the trees of
// its child subsystems in child order.
void CollectTailSubsystems(TMacroBlock* sub, std::vector<TMacroBlock*>& out) {
  out.push_back(sub);
  for (TBlock* child = sub->FirstChild; child; child = child->Next)
    if (child->GetKind() == bkSubsystem) CollectTailSubsystems(static_cast<TMacroBlock*>(child), out);
}

// A count read from the stream that needs at least `minBytes` per entry.
bool TailCountFits(TBaseIO* s, int32_t count, int64_t minBytes) {
  if (count < 0) return false;
  const int64_t left = IOBytesLeft(s);
  return left < 0 || int64_t(count) * minBytes <= left;
}

bool SaveStatesArrayBin(TBaseIO* s, const TClassFilterStatesArray& states) {
  if (!IOWriteInt(s, states.Count())) return false;
  for (const TClassFilterState& state : states.States) {
    if (!IOWriteInt(s, state.FilterId) || !IOWriteInt(s, state.Count())) return false;
    for (const TClassFilterStateOption& e : state.Entries)
      if (!IOWriteInt(s, e.OptionId)) return false;
  }
  return true;
}

bool LoadStatesArrayBin(TBaseIO* s, TClassFilterStatesArray& states) {
  states.Clear();
  int32_t count = 0;
  if (!IOReadInt(s, count) || !TailCountFits(s, count, 8)) return false;
  for (int32_t i = 0; i < count; ++i) {
    TClassFilterState state;
    int32_t options = 0;
    if (!IOReadInt(s, state.FilterId) || !IOReadInt(s, options) || !TailCountFits(s, options, 4))
      return false;
    for (int32_t k = 0; k < options; ++k) {
      int32_t id = 0;
      if (!IOReadInt(s, id)) return false;
      if (id != 0) state.EnsureOption(id);
    }
    states.States.push_back(std::move(state));
  }
  return true;
}

std::string ClassFiltersSectionText() {
  TSchemeProgramServices& program = SchemeProgramServices();
  if (!program.ObjectClassesOn() || !program.ClassFiltersOn()) return {};
  TLocalMemIO out;
  out.Create(0, 1024);
  if (!SchemeClassFilters().WriteText(&out, -1)) return {};
  return std::string(out.Buffer() ? out.Buffer() : "", static_cast<size_t>(out.GetPosition()));
}

bool ReadClassFiltersSectionText(std::string text, TClassFiltersList& into) {
  into.Clear();
  if (text.empty()) return true;
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("classfilters"),
                    false);
  if (!reader.NextLine(true)) return true;
  return into.ReadText(reader);
}

}  // namespace

bool SaveFilterStatesBin(TBaseIO* stream, const TClassFilterStates& states) {
  return SaveStatesArrayBin(stream, states.Active) && SaveStatesArrayBin(stream, states.Inactive);
}

bool LoadFilterStatesBin(TBaseIO* stream, TClassFilterStates& states) {
  return LoadStatesArrayBin(stream, states.Active) && LoadStatesArrayBin(stream, states.Inactive);
}

bool SchemeClassTailNeeded(TMacroBlock* root) {
  TSchemeProgramServices& program = SchemeProgramServices();
  if (program.ObjectClassesOn() && SchemeClasses().Count() > 0) return true;
  if (!program.ClassFiltersOn()) return false;
  if (program.ObjectClassesOn() && SchemeClassFilters().Count() > 0) return true;
  std::vector<TMacroBlock*> subs;
  if (root) CollectTailSubsystems(root, subs);
  for (TMacroBlock* sub : subs)
    if (!sub->FilterStates.Empty()) return true;
  return false;
}

bool SaveSchemeClassTail(TBaseIO* stream, TMacroBlock* root) {
  TSchemeProgramServices& program = SchemeProgramServices();
  TObjectClassHolder none;
  const TObjectClassHolder& classes = program.ObjectClassesOn() ? SchemeClasses() : none;
  if (!stream->Write(kClassTailMark, 4) || !IOWriteInt(stream, kClassTailVersion) ||
      !classes.SaveBin(stream) || !IOWriteUtf8(stream, ClassFiltersSectionText()))
    return false;
  std::vector<TMacroBlock*> subs;
  if (root) CollectTailSubsystems(root, subs);
  const bool states = program.ClassFiltersOn();
  if (!IOWriteInt(stream, states ? static_cast<int32_t>(subs.size()) : 0)) return false;
  if (states)
    for (TMacroBlock* sub : subs)
      if (!SaveFilterStatesBin(stream, sub->FilterStates)) return false;
  return true;
}

bool LoadSchemeClassTail(TBaseIO* stream, TMacroBlock* root, bool replace) {
  char mark[4] = {};
  int32_t version = 0;
  if (!stream->Read(mark, 4) || std::memcmp(mark, kClassTailMark, 4) != 0 ||
      !IOReadInt(stream, version) || version < 1)
    return false;
  TObjectClassHolder classes;
  std::string filtersText;
  TClassFiltersList filters;
  int32_t count = 0;
  if (!classes.LoadBin(stream) || !IOReadUtf8(stream, filtersText) ||
      !ReadClassFiltersSectionText(filtersText, filters) || !IOReadInt(stream, count) ||
      !TailCountFits(stream, count, 8))
    return false;
  std::vector<TClassFilterStates> states(static_cast<size_t>(count));
  for (TClassFilterStates& s : states)
    if (!LoadFilterStatesBin(stream, s)) return false;
  if (!replace) return true;
  SchemeClasses().Assign(classes);
  SchemeClassFilters().Assign(filters);
  std::vector<TMacroBlock*> subs;
  if (root) CollectTailSubsystems(root, subs);
  for (size_t i = 0; i < subs.size() && i < states.size(); ++i) {
    subs[i]->FilterStates = states[i];
    subs[i]->FilterCheck.Invalidate();
  }
  return true;
}
