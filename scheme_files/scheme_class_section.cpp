#include "scheme_files/scheme_class_section.h"

#include <vector>

#include "foundation/text_file_stack.h"
#include "scheme/connection.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme/subsystem_kind.h"
#include "scheme_files/object_classes_form.h"
#include "scheme_files/scheme_file_reader.h"

namespace {

// Every class list of a block and, for a subsystem, of everything inside
// it. The layer configurations' lists are places in the holder as they are
// read, and stay.
template <typename Op>
void ForEachObjectClassList(TBlock* block, Op op) {
  op(block->Classes);
  auto* subsystem = AsSubsystem(block);
  if (!subsystem) return;
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    ForEachObjectClassList(child, op);
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) op(c->Classes);
}

// The list with every entry passed through `map`; entries it maps below 0
// go.
template <typename Map>
void MapClassList(TObjectClassList& list, Map map) {
  if (list.IsEmpty()) return;
  TObjectClassList mapped;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const int32_t index = map(list.At(i));
    if (index >= 0) mapped.Add(index, false);
  }
  if (mapped.IsEmpty()) list.Clear();
  else list.Assign(&mapped);
}

// The lists read ahead of a section: their entries are the file's numbers
// (`earlier` null) or places in the earlier section's classes, whose file
// numbers `earlier` gives by place.
void TakeTreeListsOver(TBlock* tree, const std::vector<int32_t>* earlier,
                       const TObjectClassHolder& classes) {
  ForEachObjectClassList(tree, [&](TObjectClassList& list) {
    MapClassList(list, [&](int32_t number) {
      if (earlier)
        number = number >= 0 && static_cast<size_t>(number) < earlier->size()
                     ? (*earlier)[static_cast<size_t>(number)]
                     : -1;
      return number >= 0 ? classes.FindByNewIndex(number) : -1;
    });
  });
}

}  // namespace

void KeepKnownClassEntries(TBlock* tree, int32_t classCount) {
  if (tree == nullptr) return;
  ForEachObjectClassList(tree, [&](TObjectClassList& list) {
    MapClassList(list, [&](int32_t index) { return index < classCount ? index : -1; });
  });
}

bool ReadSchemeClassSection(TTextFileStack& reader, TFileLoadParameters& params,
                            TBlock* readBefore) {
  auto* target = dynamic_cast<TObjectClassHolder*>(params.Classes);
  // What the lists read so far hold: places in these classes, or the
  // file's numbers while no section was read.
  std::vector<int32_t> earlierNumbers;
  const bool earlier = target != nullptr;
  if (target)
    for (int32_t i = 0; i < target->Count(); ++i) earlierNumbers.push_back(target->At(i)->NewIndex);
  if (!target && !params.Classes && params.WholeScheme) {
    target = &SchemeClasses();
    params.Classes = target;
  }
  if (!target) {
    TObjectClassHolder dropped;
    return ReadObjectClassesText(dropped, reader);
  }
  const bool ok = ReadObjectClassesText(*target, reader);
  if (readBefore) TakeTreeListsOver(readBefore, earlier ? &earlierNumbers : nullptr, *target);
  return ok;
}

bool WriteSchemeClassSection(TBaseIO* stream, int32_t level, bool all, TBlock* tree) {
  if (!SchemeProgramServices().ObjectClassesOn()) return true;
  TObjectClassHolder& classes = SchemeClasses();
  if (classes.Count() == 0) return true;
  if (!all) {
    classes.ClearMarks();
    if (auto* sub = AsSubsystem(tree))
      sub->MarkUsedClasses(classes);
    else if (tree)
      classes.MarkUsed(tree->Classes);
  }
  return classes.WriteText(stream, !all, level);
}
