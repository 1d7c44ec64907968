/*
 * Maps grid rows to the input and output fields of a variable structure that the object points to
 * but does not own. The mapping is not stored: VarAtRow counts the fields passing Shown each time,
 * and clicks, moves and cell drawing all go through it. The filter setters and DeleteUnserved end
 * in Fill, which counts the shown fields anew and brings the current row back into range. Code
 * that adds or removes fields from outside has to call Fill itself, or the row count goes stale.
 */
#include "scheme/subsystem_var_rows.h"

#include <QString>

#include <cctype>

#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/port_block.h"
#include "variables/direction_letters.h"
#include "variables/struct_var.h"
#include "variables/var.h"

bool SubsystemPortServes(TMacroBlock* subsystem, const std::string& name) {
  if (!subsystem) return false;
  // Looks at direct children only; ports inside nested subsystems do not count. The names must
  // match exactly, including case.
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next) {
    auto* port = dynamic_cast<TPortBlock*>(b);
    if (port && port->PortName.GetUtf8() == name) return true;
  }
  return false;
}

bool TSubsystemVarRows::Shown(const TVar* field) const {
  if (!field) return false;
  if (IsInputLetter(field->DirLetter)) return showInputs_;
  if (IsOutputLetter(field->DirLetter)) return showOutputs_;
  return false;
}

void TSubsystemVarRows::SetShowInputs(bool down) {
  showInputs_ = down;
  // Corrected before the refill, so that Fill counts with the final pair of filters.
  if (!showInputs_ && !showOutputs_) showOutputs_ = true;
  Fill();
}

void TSubsystemVarRows::SetShowOutputs(bool down) {
  showOutputs_ = down;
  if (!showInputs_ && !showOutputs_) showInputs_ = true;
  Fill();
}

// Hidden fields use up no row: with an input, an internal field and an output, row 2 is the field
// at index 2.
TVar* TSubsystemVarRows::VarAtRow(int32_t row) const {
  if (!vars_ || row < 1) return nullptr;
  int32_t count = 0;
  for (int32_t i = 0; i < vars_->FieldCount(); ++i) {
    TVar* field = vars_->GetField(i);
    if (!Shown(field)) continue;
    if (++count == row) return field;
  }
  return nullptr;
}

void TSubsystemVarRows::Fill() {
  int32_t shown = 0;
  const int32_t total = vars_ ? vars_->FieldCount() : 0;
  for (int32_t i = 0; i < total; ++i)
    if (Shown(vars_->GetField(i))) ++shown;
  gridEnabled_ = total > 0;
  gridShown_ = shown > 0;
  rowCount_ = shown > 0 ? shown + 1 : 2;
  SetCurrentRow(currentRow_);
}

void TSubsystemVarRows::SetCurrentRow(int32_t row) {
  // rowCount_ is at least 2, so the result is a valid data row from 1 up; with 2 rows a request
  // for row 5 gives 1.
  if (row > rowCount_ - 1) row = rowCount_ - 1;
  if (row < 1) row = 1;
  currentRow_ = row;
}

bool TSubsystemVarRows::ClickCell(int32_t column, int32_t row) {
  if (row < 1) return false;
  TVar* field = VarAtRow(row);
  // Selecting works on a row without a field too and reports false, as no variable changes.
  if (column == ColDirection) {
    SetCurrentRow(row);
    return false;
  }
  if (!field) return false;
  if (column == ColMenu) {
    const uint8_t letter = field->DirLetter;
    if (letter == 0) return false;
    // The menu mark is the case of the direction letter, so switching it keeps the letter itself.
    field->DirLetter = ToUpperLetter(letter) == letter ? ToLowerLetter(letter) : ToUpperLetter(letter);
    return true;
  }
  if (column == ColStart && IsInputLetter(field->DirLetter)) {
    // Only 1 counts as marked. Any other value, 0 included, becomes 1, and from then on the mark
    // alternates between 1 and 2.
    field->RunMark = field->RunMark == 1 ? 2 : 1;
    return true;
  }
  return false;
}

bool TSubsystemVarRows::MoveTo(int32_t neighbourRow, bool up) {
  TVar* moved = VarAtRow(currentRow_);
  // A field found here also proves that vars_ is not null, which the lines below rely on.
  if (!moved) return false;
  TVar* neighbour = VarAtRow(neighbourRow);
  std::string target;
  if (neighbour) {
    target = neighbour->NameUtf8();
  } else if (!up && vars_->FieldCount() > 0) {
    target = vars_->GetField(vars_->FieldCount() - 1)->NameUtf8();
  }
  vars_->MoveFieldByName(target, moved->NameUtf8());
  // Reordering leaves the number of shown fields as it was, so no refill is needed. The limits in
  // SetCurrentRow hold the last row: with 3 shown fields, row 3 asks for 4 and stays 3.
  SetCurrentRow(currentRow_ + (up ? -1 : 1));
  return true;
}

bool TSubsystemVarRows::MoveUp() {
  if (!vars_ || vars_->FieldCount() < 2 || !gridShown_ || currentRow_ <= 1) return false;
  return MoveTo(currentRow_ - 1, true);
}

bool TSubsystemVarRows::MoveDown() {
  if (!vars_ || vars_->FieldCount() < 2 || !gridShown_ || currentRow_ <= 0) return false;
  return MoveTo(currentRow_ + 1, false);
}

bool TSubsystemVarRows::CellHasBox(int32_t column, int32_t row) const {
  TVar* field = VarAtRow(row);
  if (!field) return false;
  if (column == ColMenu) return true;
  return column == ColStart && IsInputLetter(field->DirLetter);
}

int32_t TSubsystemVarRows::CellImage(int32_t column, int32_t row, bool selected) const {
  TVar* field = VarAtRow(row);
  if (!field) return -1;
  const int32_t mark = selected ? ImageMarkOnSelected : ImageMarkOff;
  switch (column) {
    case ColDirection:
      return IsInputLetter(field->DirLetter) ? ImageInput : ImageOutput;
    case ColMenu:
      return std::isupper(field->DirLetter) ? mark : -1;
    case ColStart:
      return IsInputLetter(field->DirLetter) && field->RunMark == 1 ? mark : -1;
    default:
      return -1;
  }
}

std::string TSubsystemVarRows::CellText(TMacroBlock* subsystem, int32_t column,
                                        int32_t row) const {
  TVar* field = VarAtRow(row);
  if (!field) return std::string();
  switch (column) {
    case ColName:
      return " " + field->DisplayName();
    case ColType:
      return " " + field->TypeDisplayText().toStdString();
    case ColBlock: {
      TBlock* port = subsystem ? subsystem->GetPortBlockByVarName(field->NameUtf8()) : nullptr;
      return port ? " " + port->NameUtf8() : std::string();
    }
    default:
      return std::string();
  }
}

// Internal and null fields are passed over. With a null subsystem no name counts as served, so
// every input and output goes.
int32_t TSubsystemVarRows::DeleteUnserved(TMacroBlock* subsystem) {
  if (!vars_) return 0;
  int32_t deleted = 0;
  for (int32_t i = 0; i < vars_->FieldCount();) {
    TVar* field = vars_->GetField(i);
    const bool port = field && (IsInputLetter(field->DirLetter) || IsOutputLetter(field->DirLetter));
    if (port && !SubsystemPortServes(subsystem, field->NameUtf8())) {
      vars_->DeleteField(i);
      ++deleted;
      // The index stays: after deleting index 2 the former index 3 stands there and is tested
      // next.
      continue;
    }
    ++i;
  }
  Fill();
  return deleted;
}
