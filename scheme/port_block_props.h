#pragma once
// TPortBlockProps: what the properties dialog of a port block (input,
// output or bus port of a subsystem) does, without widgets: the texts it
// opens with, the checks made when the name fields are left, the chained
// type lists of the port variable, and applying the result to the block.

#include <cstdint>
#include <string>

#include "variables/var_type_chain.h"

class TBlock;
class TVar;

class TPortBlockProps {
 public:
  TPortBlockProps(TBlock* block, bool existingBlock);
  ~TPortBlockProps();
  TPortBlockProps(const TPortBlockProps&) = delete;
  TPortBlockProps& operator=(const TPortBlockProps&) = delete;

  // "Параметры входа:" (or output, bus port) and the block's name;
  // "#ERROR" for a block that is no port, which also cannot be accepted.
  const std::string& Caption() const { return caption_; }
  bool CanAccept() const { return kindOk_; }
  // Appends " (# id)" to the caption, giving the block an id first.
  void ShowBlockId();
  // A bus port block has no port variable: the variable group is hidden.
  bool ShowsVariableGroup() const { return showsVariable_; }

  // The fields as the form shows them (UTF-8).
  std::string BlockName;   // Edit1
  std::string VarText;     // Edit2: port name, a blank, the remark
  std::string Remark;      // Memo1
  // The type lists of the port variable (ComboBox1 to ComboBox6).
  TVarTypeChain Types;

  // Edit1 left: the name is cleaned; a name another block of the
  // subsystem has is refused ("BlockAlreadyExysts") and the block's own
  // name comes back. False when refused.
  bool LeaveBlockName();
  // Edit2 left: a name that is no C identifier shows the naming rules, a
  // name another variable of the subsystem has shows
  // "VariableAlreadyExistsInSystem"; either way the accepted text comes
  // back and the result is false. An accepted new name renames the block
  // after it (made unique in the subsystem).
  bool LeaveVarText();

  // OK: checks both fields, then applies the port variable (built from the
  // type lists, with the remark and its quote mark), the remark and the
  // name, and tells the parent of the rename. False (nothing changed) when
  // a check fails or the block is no port.
  bool Apply();
  // Apply in its three steps, so that the dialog can record the block
  // before anything changes and make its other changes in between:
  // Prepare runs the checks and builds the new port variable (false:
  // nothing changed); ApplyNames sets the remark, the port variable and
  // the block's name; NotifyRename tells the parent, a bus port's rename
  // going along as a pair.
  bool Prepare();
  void ApplyNames();
  void NotifyRename();
  bool NameChanged() const;

 private:
  TVar* BuildPortVar(const std::string& name, const std::string& remark, bool quoted) const;

  TBlock* block_;
  bool existing_;
  int32_t kind_;
  bool kindOk_ = true;
  bool showsVariable_ = true;
  std::string caption_;
  std::string acceptedVarText_;
  std::string portName_;
  std::string oldName_;
  std::string newRemark_;
  std::string newPortName_;
  TVar* newPort_ = nullptr;
};
