/*
 * Gives the variable kinds their shared base: neutral answers that a kind overrides where it has
 * more to say, and the handling of name, remark and attribute bytes. Copying, comparing and
 * ordering values go to the installed transfer implementation, looked up at each call, with a
 * built-in fallback. Each variable owns its remark object, which SetRem and CopyAttributes create
 * on demand and ClearRem deletes.
 */
#include "variables/var.h"

#include "foundation/installed_slot.h"
#include "foundation/utf_codec.h"
#include "interface_texts/translation_problems.h"
#include "variables/direction_letters.h"
#include "variables/name_and_remark.h"
#include "variables/type_letters.h"
#include "variables/value_conversion.h"
#include "variables/value_transfer_services.h"
#include "variables/var_translation.h"

TVarValueTransfer::~TVarValueTransfer() = default;
TVarTranslation::~TVarTranslation() = default;

namespace {
TInstalledSlot<TVarValueTransfer*> installedTransfer;
}

TVarValueTransfer* VarValueTransfer() { return installedTransfer; }
TVarValueTransfer* InstallVarValueTransfer(TVarValueTransfer* transfer) {
  return installedTransfer.Install(transfer);
}

TVar::TVar(const std::string& name) {
  // A new name starts empty: only a given name is stored.
  if (!name.empty()) Name.SetUtf8(name);
}

TVar::~TVar() { ClearRem(); }

std::string TVar::StructTypeName() const { return std::string(); }
bool TVar::IsEmptyStruct() const { return false; }
void TVar::RebindValue(void*) {}

void TVar::PathText(const int32_t*, int32_t, std::string& out) {
  if (Rem && ShowRemMark == 1)
    out += Rem->Utf8();
  else
    out += NameUtf8();
}

void TVar::CopyValueFrom(void* cell, void* srcCell, TVar* srcVar) {
  if (TVarValueTransfer* t = VarValueTransfer())
    t->CopyValueFrom(this, cell, srcCell, srcVar);
  else
    CopyConvertedValue(this, cell, srcCell, srcVar);
}

// False can mean either that the comparison failed or that no implementation is installed.
bool TVar::CompareValueFrom(void* cell, void* srcCell, TDoubleCompare* comparer, TVar* srcVar) {
  TVarValueTransfer* t = VarValueTransfer();
  return t ? t->CompareValueFrom(this, cell, srcCell, comparer, srcVar) : false;
}

void TVar::OrderValues(void* a, void* b, bool& greater, bool& less, TVar* bVar) {
  // Both results are set before any return, so a caller that passes uninitialised flags reads
  // "neither" for values that cannot be ordered.
  greater = false;
  less = false;
  if (TVarValueTransfer* t = VarValueTransfer()) {
    t->OrderValues(this, a, b, greater, less, bVar);
    return;
  }
  // Without the engine's conversions plain values are ordered as numbers,
  // so that sorting a matrix still works.
  if (!bVar || !IsPlain() || !bVar->IsPlain()) return;
  // Each cell is read by its own variable, so an int32 can be ordered against a double; a double
  // holds every int32 exactly. A NaN on either side leaves both results false.
  const double x = ValueAsDouble(a);
  const double y = bVar->ValueAsDouble(b);
  greater = x > y;
  less = x < y;
}

int32_t TVar::IndexCount() const { return 0; }
bool TVar::UsesStructType(const std::string&) { return false; }
int64_t TVar::DefaultValueBytes() { return ValueSize(); }
// Goes through the virtual DefaultValueBytes, so a kind whose size does not depend on the text
// overrides that one at most; a kind whose text sets the size must override this too.
int64_t TVar::DefaultTextBytes(const std::string&) { return DefaultValueBytes(); }
int64_t TVar::ExpandedVarCount() const { return 1; }

// Direction letters are compared with their case, so 'I' and 'i' differ here, while
// VarSameDirClass in SameAttributes treats them as equal. Name, remark and multi mark play no
// part.
bool TVar::SameSignature(TVar* other) {
  return other && TypeLetter() == other->TypeLetter() && DirLetter == other->DirLetter &&
         RunMark == other->RunMark && Visibility == other->Visibility;
}

bool TVar::SameType(TVar* other) { return other && TypeLetter() == other->TypeLetter(); }

void TVar::ReplaceStructType(const std::string&, TStructVar*) {}
void TVar::RemoveStructType(const std::string&) {}
void TVar::SetDirLetter(uint8_t letter) { DirLetter = letter; }
// Any value but 1 becomes 2, so 0 is stored as 2 and the byte keeps to the yes/no convention.
void TVar::SetFlagByte(uint8_t value) { RunMark = value == 1 ? 1 : 2; }

std::string TVar::DescriptionText() { return TypeKeyword(TypeLetter()); }

double TVar::ValueAsDouble(void*) { return 0.0; }
int32_t TVar::ValueAsInt(void*) { return 0; }
bool TVar::ValueIsTrue(void*) { return false; }
std::string TVar::FormatValuePrec(void*, int32_t) { return std::string(); }
void TVar::ParseValue(void*, const std::string&) {}

// Accepts every text; a kind that can reject one must override this and leave the cell alone when
// it returns false.
bool TVar::ParseTypedValue(void* cell, const std::string& text) {
  ParseValueFull(cell, text, false);
  return true;
}

bool TVar::HasRemarkText() { return Rem && !Rem->IsEmpty(); }

bool TVar::Translate(TVarTranslation& translation, const std::string& path) {
  if (!Rem) return false;
  const std::string text = Rem->Utf8();
  // Numbers and punctuation are never offered for translation.
  if (!ScanNumberText(text.c_str())) return false;
  std::string translated;
  // Starts below 0 so that a row set by ProcessText can be told from none when a missing
  // translation is reported below.
  int32_t row = -1;
  const bool found = translation.ProcessText(VarRemarkTextKind, text, path, translated, row);
  // While texts are being collected the remark stays as it is, whatever ProcessText found.
  if (translation.Collecting()) return false;
  if (found) {
    // A translation equal to the source is no change, so the owner is not touched. Otherwise
    // BeginOwnerChange has to come before SetRem, while the old remark is still in place.
    if (translated == text) return false;
    translation.BeginOwnerChange();
    SetRem(translated);
    translation.SetChanged();
    return true;
  }
  if (row >= 0 && translation.CollectsProblems())
    translation.ReportMissingTranslation(VarRemarkTextKind, text, row, path);
  return false;
}

void TVar::ResetOutputValue(void*) {}

std::string TVar::GetRem() const { return Rem ? Rem->Utf8() : std::string(); }
const char* TVar::RemUtf8() const { return Rem ? Rem->Utf8Chars() : ""; }
const char16_t* TVar::RemWide() const { return Rem ? Rem->WideChars() : u""; }

void TVar::SetRem(const std::string& text) {
  // Empty text deletes the object instead of storing "", so HasRem turns false as well.
  if (text.empty()) {
    ClearRem();
    return;
  }
  if (!Rem) Rem = new TSharedVarRem();
  Rem->SetUtf8(text);
}

void TVar::ClearRem() {
  delete Rem;
  // Resetting the pointer makes a second call harmless and lets SetRem create a new object later.
  Rem = nullptr;
}

// The name may be held in only one encoding; the state bits tell which, and the other is converted
// on each call without being stored.
std::string TVar::NameUtf8() const {
  if (Name.State() & TDualString::StateUtf8) return Name.RawUtf8();
  return UStrToUtf8(Name.RawUnicode());
}

QString TVar::NameUnicode() const {
  if (Name.State() & TDualString::StateUnicode) return Name.RawUnicode();
  return Utf8ToUStr(Name.RawUtf8());
}

std::string TVar::DisplayName() const {
  return JoinNameAndRem(NameUtf8(), GetRem(), ShowRemMark == 1);
}

bool TVar::IsInput() const { return IsInputLetter(DirLetter); }
bool TVar::IsOutput() const { return IsOutputLetter(DirLetter); }

bool TVar::SameAttributes(TVar* other, uint32_t mask) {
  if (!other) return false;
  // Mask 0 turns every bit on. VarSameDefault is not tested here, since defaults are left to each
  // kind's SameAs.
  if (mask == 0) mask = ~0u;
  if ((mask & VarSameType) && TypeLetter() != other->TypeLetter()) return false;
  if ((mask & VarSameName) && NameUnicode() != other->NameUnicode()) return false;
  if ((mask & VarSameRun) && RunMark != other->RunMark) return false;
  // With mask 0x08 alone 'I' matches 'i'; adding 0x10 makes them differ through the menu mark.
  if ((mask & VarSameDirClass) && PlainDirLetter(DirLetter) != PlainDirLetter(other->DirLetter))
    return false;
  if ((mask & VarSameRemark) && GetRem() != other->GetRem()) return false;
  if ((mask & VarSameMenuAndHide) &&
      (IsUpperDirLetter(DirLetter) != IsUpperDirLetter(other->DirLetter) ||
       Visibility != other->Visibility))
    return false;
  return true;
}

// Writes the bytes directly, so overrides of SetDirLetter and SetFlagByte do not run.
void TVar::CopyAttributes(const TVar* src) {
  if (!src) return;
  DirLetter = src->DirLetter;
  RunMark = src->RunMark;
  Visibility = src->Visibility;
  MultiMark = src->MultiMark;
  if (src->Rem) {
    if (!Rem) Rem = new TSharedVarRem();
    // Copies the text into this variable's own object; taking over the pointer would make both
    // destructors delete it.
    Rem->SetUtf8(src->Rem->Utf8());
    ShowRemMark = src->ShowRemMark;
  } else {
    ClearRem();
    // Without a remark there is nothing to show in place of the name, so the mark goes back to 2
    // whatever the source holds.
    ShowRemMark = 2;
  }
}
