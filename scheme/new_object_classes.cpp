/*
 * Gives newly added blocks and connections their object classes and deals with those that the
 * layer or the active filters would hide. SettleNewObjectClasses runs the steps in a fixed order:
 * fill empty class lists, check against the shown classes, then check against the filters. When a
 * check finds hidden objects, a remembered or freshly asked answer decides whether everything is
 * shown or the objects stay hidden. The steps can also be called singly and then drop the
 * subsystem's cached visibility first. CommonClassesText stands apart and builds a text from the
 * classes the selected objects share.
 */
#include "scheme/new_object_classes.h"

#include "foundation/installed_slot.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/selected_objects.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme/subsystem_editor_hooks.h"

namespace {

// May be empty. The checks call Warn on it without a test because `asked` is true only after a
// question went through it.
TInstalledSlot<TNewObjectQuestions*> gNewObjectQuestions;

// Asks (or takes the remembered answer); `asked` tells whether the
// question was shown.
int32_t NewObjectAnswer(TVisibilityAnswer& stored, bool classQuestion, bool& asked) {
  asked = false;
  // `asked` stays false here, so a remembered answer is applied without a warning.
  if (stored.Remember || !gNewObjectQuestions) return stored.Answer;
  bool remember = false;
  const int32_t preset = stored.Answer == 2 ? 2 : 1;
  const int32_t answer = classQuestion ? gNewObjectQuestions->AskClassVisibility(preset, remember)
                                       : gNewObjectQuestions->AskFilterVisibility(preset, remember);
  // Only 2 is kept as 2; any other result, such as 0, is stored as 1. The next question starts
  // from this value.
  stored.Answer = answer == 2 ? 2 : 1;
  stored.Remember = remember;
  asked = true;
  return stored.Answer;
}

// An object without classes is judged by the entry -1; otherwise one shown class among its own is
// enough.
bool NewObjectShownByClasses(const TObjectClassList& classes, const TConfig& config) {
  if (classes.IsEmpty()) return config.ShowsClass(-1);
  return config.ShownClasses.ContainsAny(classes);
}

}  // namespace

TNewObjectQuestions::~TNewObjectQuestions() = default;

TNewObjectQuestions* InstallNewObjectQuestions(TNewObjectQuestions* questions) {
  return gNewObjectQuestions.Install(questions);
}

TNewObjectQuestions* InstalledNewObjectQuestions() { return gNewObjectQuestions; }

// Returned by reference, so what NewObjectAnswer stores lasts until the program ends. The filter
// question has its own object, so remembering one answer does not silence the other.
TVisibilityAnswer& ClassVisibilityAnswer() {
  static TVisibilityAnswer answer;
  return answer;
}

TVisibilityAnswer& FilterVisibilityAnswer() {
  static TVisibilityAnswer answer;
  return answer;
}

namespace {

// The three steps; `arrived` when the new objects are the selection, which
// then takes its pass flags from the subsystem's caches instead of every
// object being marked again at the next paint.
void AssignClassesToNewIn(TMacroBlock* sub, TBlock* block, TConnection* connection,
                          bool arrived) {
  if (!sub || !SchemeProgramServices().ObjectClassesOn()) return;
  const TConfig* config = sub->CurrentLayerConfig();
  if (!config) return;
  if (!arrived) sub->ResetCachedVisibility(false);
  TObjectClassList classes;
  // Without AllCurrent the new objects get the layer's current classes. With it they get every
  // class of the scheme if all are shown, otherwise just the shown ones.
  if (!config->AllCurrent)
    classes.Assign(&config->CurrentClasses);
  else if (config->AllClasses)
    classes.SetAllExcept(SchemeProgramServices().SchemeClassCount(), -1);
  else
    classes.Assign(&config->ShownClasses);
  // With neither object given, the selection is treated. Only empty class lists are filled, so an
  // object that brings classes keeps them.
  const bool selection = !block && !connection;
  if (block && block->Classes.IsEmpty()) block->Classes.Assign(&classes);
  if (selection)
    for (TBlock* child : SelectedBlocksOf(*sub))
      if (child->Classes.IsEmpty()) child->Classes.Assign(&classes);
  if (connection && connection->Classes.IsEmpty()) connection->Classes.Assign(&classes);
  if (selection)
    for (TConnection* c : SelectedConnsOf(*sub))
      if (c->Classes.IsEmpty()) c->Classes.Assign(&classes);
}

// Returns 0 when nothing is hidden or the check does not apply, otherwise the answer. Without a
// connection it counts over the selection.
int32_t CheckClassVisibilityIn(TMacroBlock* sub, TConnection* connection, bool arrived) {
  if (!sub) return 0;
  if (!arrived) sub->ResetCachedVisibility(false);
  TConfig* config = sub->CurrentLayerConfig();
  if (!SchemeProgramServices().ObjectClassesOn() || !config || config->AllClasses) return 0;
  int32_t hidden = 0;
  if (!connection) {
    for (TBlock* child : SelectedBlocksOf(*sub))
      if (!child->PassesClassFilter(config->ShownClasses, *config)) ++hidden;
    for (TConnection* c : SelectedConnsOf(*sub))
      if (!NewObjectShownByClasses(c->Classes, *config)) ++hidden;
  } else if (!NewObjectShownByClasses(connection->Classes, *config)) {
    ++hidden;
  }
  if (hidden == 0) return 0;
  bool asked = false;
  const int32_t answer = NewObjectAnswer(ClassVisibilityAnswer(), true, asked);
  if (answer == 1) {
    // With AllClasses set, later checks return early. The cached visibility was worked out for the
    // old class list, so it is dropped before the window is refreshed.
    config->AllClasses = true;
    config->ShownClasses.Clear();
    sub->ResetCachedVisibility(false);
    SubsystemEditorHooks().RefreshLayerWindow();
  } else if (asked) {
    gNewObjectQuestions->Warn(
        "InvisibleClassesAdded",
        u"В подсистему добавлены невидимые объекты. Измените состав видимых классов чтобы они "
        u"отобразились.");
  }
  return answer;
}

void CheckFilterVisibilityIn(TMacroBlock* sub, TConnection* connection, bool arrived) {
  if (!sub) return;
  if (!arrived) sub->ResetCachedVisibility(false);
  if (!SchemeProgramServices().ClassFiltersOn() || sub->FilterStates.Active.Empty()) return;
  // The loops below only read visibility bits from the objects, so visibility has to be applied
  // first.
  sub->ApplyVisibility();
  int32_t hidden = 0;
  if (!connection) {
    for (TBlock* child : SelectedBlocksOf(*sub))
      if (!(child->Options & boFilterVisible)) ++hidden;
    for (TConnection* c : SelectedConnsOf(*sub))
      if (!(c->Flags & 0x400)) ++hidden;
  } else if (!(connection->Flags & 0x400)) {
    ++hidden;
  }
  if (hidden == 0) return;
  bool asked = false;
  if (NewObjectAnswer(FilterVisibilityAnswer(), false, asked) == 1) {
    // Switched off: every filter of the subsystem keeps its options for the
    // next time it is switched on.
    sub->FilterStates.DeactivateAll();
    sub->ResetCachedVisibility(false);
    SubsystemEditorHooks().RefreshLayerWindow();
  } else if (asked) {
    gNewObjectQuestions->Warn(
        "InvisibleFiltersAdded",
        u"В подсистему добавлены невидимые объекты. Выключите фильтры чтобы они отобразились.");
  }
}

}  // namespace

void AssignClassesToNew(TMacroBlock* sub, TBlock* block, TConnection* connection) {
  AssignClassesToNewIn(sub, block, connection, false);
}

int32_t CheckClassVisibility(TMacroBlock* sub, TConnection* connection) {
  return CheckClassVisibilityIn(sub, connection, false);
}

void CheckFilterVisibility(TMacroBlock* sub, TConnection* connection) {
  CheckFilterVisibilityIn(sub, connection, false);
}

void SettleNewObjectClasses(TMacroBlock* sub, TBlock* block, TConnection* connection) {
  const bool arrived = sub && !block && !connection;
  AssignClassesToNewIn(sub, block, connection, arrived);
  // Has to follow the class assignment, since marking depends on the new classes, and precede the
  // checks, which do not reset the caches for arrived objects.
  if (arrived) sub->MarkArrivedVisibility(SelectedBlocksOf(*sub), SelectedConnsOf(*sub));
  CheckClassVisibilityIn(sub, connection, arrived);
  CheckFilterVisibilityIn(sub, connection, arrived);
}

// Starts from all classes and strikes out those a selected object lacks. One selected object
// without classes gives an empty text; with nothing selected all classes remain.
std::string CommonClassesText(TMacroBlock* sub) {
  const int32_t count = SchemeClasses().Count();
  if (!sub || !SchemeProgramServices().ObjectClassesOn() || count == 0) return {};
  TObjectClassList common;
  common.SetAllExcept(count, -1);
  auto narrow = [&](const TObjectClassList& classes) {
    // Runs backwards so that a removal does not shift entries still to be tested: {0, 1, 2}
    // against {0, 2} loses 1, and index 0 still holds 0.
    for (int32_t i = common.Count() - 1; i >= 0; --i)
      if (!classes.Contains(common.At(i))) common.Remove(common.At(i));
  };
  for (TBlock* child = sub->FirstChild; child && !common.IsEmpty(); child = child->Next)
    if (child->Selected == 1) narrow(child->Classes);
  for (TConnection* c = sub->FirstConn; c && !common.IsEmpty(); c = c->Next)
    if (c->Selected == 1) narrow(c->Classes);
  if (common.IsEmpty()) return {};
  std::string text = UStrToUtf8(GeneralWord(common.Count() == 1 ? gwClassPrefixForStatus
                                                                 : gwClassesPrefixForStatus));
  for (int32_t i = 0; i < common.Count(); ++i) {
    // The space comes before the first name only: classes A and B give the prefix followed by
    // "A","B".
    text += i == 0 ? " \"" : ",\"";
    text += SchemeClasses().NameAt(common.At(i));
    text += "\"";
  }
  return text;
}
