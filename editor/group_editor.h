#pragma once
// The group edit over the dialog's state: binding it to the objects being
// edited (the selected objects of a subsystem, or an explicit list of
// blocks and connections wherever they lie), reading what the objects have
// in common into it, and writing the checked properties into every object.
// No widget is involved: the dialog, batch processing and the tests drive
// it alike.

#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>

#include "scheme/dll_function.h"
#include "scheme/object_class_list.h"

class TBlock;
class TConnection;
class TGroupEditState;
class TListHelper;
class TMacroBlock;
class TVar;

class TGroupEditor {
 public:
  explicit TGroupEditor(TGroupEditState& state);
  ~TGroupEditor();
  TGroupEditor(const TGroupEditor&) = delete;
  TGroupEditor& operator=(const TGroupEditor&) = delete;

  // Binds the editor to a new set of objects: counts them, resets the
  // value defaults and the owned lists, fills the layer and line-style
  // lists and updates the enable states. Without a subsystem only stores.
  void Prepare(TMacroBlock* subsystem, TListHelper* list, uint32_t mask);
  TMacroBlock* Subsystem() const { return subsystem_; }
  bool ListMode() const { return list_ != nullptr; }

  // The subsystem window page shows the subsystem's own settings.
  void LoadWindowPage(TMacroBlock* subsystem);

  // Iterators over the objects; start with null and index -1.
  TBlock* NextBlock(TBlock* current, int32_t& index) const;
  TConnection* NextConnection(TConnection* current, int32_t& index) const;

  // Writes the values the objects have in common into the state; with
  // `turnOn` the set boxes are checked exactly for the common properties.
  void ReadSelection(bool turnOn);

  // Writes the checked properties into every object; false when some
  // object could not be set (the messages are added to `errors`, with
  // "%PREFIX" replaced by `prefix`).
  bool Apply(const std::string& prefix, QStringList& errors);

  // The dialog's OK: the apply wrapped in one undo step (one group edit
  // record per subsystem touched, in list mode only when
  // `RecordUndoInListMode`).
  bool ApplyWithUndo(QStringList& errors);
  bool RecordUndoInListMode = true;

 private:
  void ApplyToBlock(TBlock* block, const std::string& prefix, QStringList& errors, bool& ok);
  void ApplyToSubsystemWindow(TMacroBlock* subsystem);
  void ApplyToConnection(TConnection* connection);
  // Picture, text rectangle, bindings, angle and scale; true when the look
  // changed.
  bool ApplyLook(TBlock* block);
  void ApplyClasses(TObjectClassList& classes) const;
  void ApplyAutoComp(TBlock* block, const std::string& prefix, QStringList& errors, bool& ok);

  TGroupEditState& state_;
  TMacroBlock* subsystem_ = nullptr;
  TListHelper* list_ = nullptr;
  // Prepared by Apply for its objects.
  int32_t layerId_ = -1;
  int32_t styleIndex_ = -1;
  int32_t width_ = -1;
  int32_t height_ = -1;
  std::unique_ptr<TVar> portVar_;  // the port variable to copy, when set
  bool classesOn_ = false;
  TObjectClassList classes_;       // the checked classes
  bool moduleChosen_ = false;
  TDllFunction module_;            // the chosen compiler module
};

// The variable of a type text and structure name as the type chooser
// gives them; null when the text names no variable type.
TVar* GroupEditPortVar(const std::string& typeText, const std::string& structName);
