/*
 * Decides whether a binary scheme needs a class tail, writes it and reads it back. Classes and
 * filter states are stored in binary, while the filters travel as their text section, made in a
 * memory stream and parsed again by the text form's reader. Loading reads the whole tail into
 * locals before it changes the scheme, so a damaged tail leaves classes, filters and states as
 * they were.
 */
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
#include "scheme/class_filter_states_binary.h"
#include "scheme/class_filters_list.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme_files/class_filters_form.h"
#include "scheme_files/class_records_form.h"
#include "scheme_files/object_classes_form.h"
#include "scheme_files/scheme_class_section.h"

namespace {

constexpr char kClassTailMark[4] = {'Z', 'C', 'L', 'S'};
constexpr int32_t kClassTailVersion = 1;

std::string ClassFiltersSectionText() {
  TSchemeProgramServices& program = SchemeProgramServices();
  if (!program.ObjectClassesOn() || !program.ClassFiltersOn()) return {};
  TLocalMemIO out;
  out.Create(0, 1024);
  if (!SchemeClassFilters().WriteText(&out, -1)) return {};
  return std::string(out.Buffer() ? out.Buffer() : "", static_cast<size_t>(out.GetPosition()));
}

// The text is taken by value, which gives the reader a buffer of its own that lives as long as it
// does. Empty text is a valid answer and leaves `into` empty.
bool ReadClassFiltersSectionText(std::string text, TClassFiltersList& into) {
  into.Clear();
  if (text.empty()) return true;
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("classfilters"),
                    false);
  if (!reader.NextLine(true)) return true;
  return ReadClassFiltersText(into, reader);
}

}  // namespace

// Classes count even while filters are off. Filters need both switches on, but filter states need
// only the filter switch.
bool SchemeClassTailNeeded(TMacroBlock* root) {
  TSchemeProgramServices& program = SchemeProgramServices();
  if (program.ObjectClassesOn() && SchemeClasses().Count() > 0) return true;
  if (!program.ClassFiltersOn()) return false;
  if (program.ObjectClassesOn() && SchemeClassFilters().Count() > 0) return true;
  for (TMacroBlock* sub : FilterStateSubsystems(root))
    if (!sub->FilterStates.Empty()) return true;
  return false;
}

bool SaveSchemeClassTail(TBaseIO* stream, TMacroBlock* root) {
  TSchemeProgramServices& program = SchemeProgramServices();
  // Stands in while classes are off, so that the record keeps its place in the layout.
  TObjectClassHolder none;
  const TObjectClassHolder& classes = program.ObjectClassesOn() ? SchemeClasses() : none;
  if (!stream->Write(kClassTailMark, 4) || !IOWriteInt(stream, kClassTailVersion) ||
      !classes.SaveBin(stream) || !IOWriteUtf8(stream, ClassFiltersSectionText()))
    return false;
  // A zero subsystem count keeps the tail complete for the reader, which expects one after the
  // filters' text.
  if (!program.ClassFiltersOn()) return IOWriteInt(stream, 0);
  return SaveTreeFilterStatesBin(stream, root);
}

bool LoadSchemeClassTail(TBaseIO* stream, TMacroBlock* root, bool replace,
                         TObjectClassLookup* fileClasses) {
  char mark[4] = {};
  int32_t version = 0;
  // Versions from 1 up are accepted and all read with the same layout.
  if (!stream->Read(mark, 4) || std::memcmp(mark, kClassTailMark, 4) != 0 ||
      !IOReadInt(stream, version) || version < 1)
    return false;
  TObjectClassHolder classes;
  std::string filtersText;
  TClassFiltersList filters;
  std::vector<TClassFilterStates> states;
  if (!ReadObjectClassesBin(classes, stream) || !IOReadUtf8(stream, filtersText) ||
      !ReadClassFiltersSectionText(filtersText, filters) || !ReadTreeFilterStatesBin(stream, states))
    return false;
  // As in a text file, the states are taken only with the whole scheme:
  // an inserted file's states name filters of another scheme.
  if (replace) {
    // With 3 classes read, the entries 0 to 2 stay in the tree's lists and an entry 3 is removed.
    ApplyTreeFilterStates(root, states);
    SchemeClasses().Assign(classes);
    // An entry past the classes names none; a text save would write it and
    // its next read drop it.
    KeepKnownClassEntries(root, classes.Count());
    SchemeClassFilters().Assign(filters);
  } else if (auto* into = dynamic_cast<TObjectClassHolder*>(fileClasses)) {
    // An inserted block file: its classes go where the caller merges them
    // by name, as those of a text block file do.
    into->Assign(classes);
  }
  return true;
}
