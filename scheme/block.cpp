#include "scheme/block.h"

#include <cmath>

#include "foundation/utf_codec.h"
#include "scheme/block_public_flags.h"
#include "scheme/connection.h"
#include "scheme/live_blocks.h"
#include "scheme/macro_block.h"
#include "scheme/picture_hooks.h"
#include "scheme/scheme_object_notices.h"
#include "scheme/scheme_object_listeners.h"
#include "scheme/scheme_program_services.h"
#include "variables/struct_var.h"

namespace {

// The size of the small kind picture a block without any appearance is
// drawn with.
constexpr int32_t kKindBitmapSize = 30;

// Toward zero: the conversion truncates by itself (a call of std::trunc
// costs more than the whole rest of it).
int32_t ScaledBlockLength(double zoom, int32_t length) {
  return static_cast<int32_t>(zoom * length);
}

// Blocks read from files and pasted ones are made under their kind's
// default name and renamed at once, so one name comes back block after
// block. The last such name is kept in both forms per thread: a block made
// under it shares the UTF-16 form instead of converting it again.
TDualString& LastBlockCtorName() {
  thread_local TDualString name;
  return name;
}

}  // namespace

TSharedStrPool& BlockRemarkPool() {
  static TSharedStrPool* pool = new TSharedStrPool;  // lives to the end of the program
  return *pool;
}

TBlock::TBlock(TMacroBlock* parent, const std::string& name) {
  TDualString& last = LastBlockCtorName();
  if (!name.empty() && last.State() == TDualString::StateBoth && last.RawUtf8() == name) {
    name_ = last;
  } else {
    name_.SetUtf8(name);
    if (!name.empty()) {
      name_.EnsureUnicode();
      last = name_;
    }
  }
  RefreshBlockDataNames();
  BlockData.BlockData = nullptr;
  BlockData.Block = this;
  BlockData.Parent = parent;
  BlockData.Flags = 0;
  BlockData.ExceptionTag = 0;
  BlockData.Width = 30;
  BlockData.Height = 30;
  RegisterLiveBlock(this);  // handles from model libraries are checked against it
  if (parent) {
    LinkToParent(parent, true);
    LayerId = parent->DefaultLayerId();
  }
  PlaceNameLabel();
}

TBlock::~TBlock() {
  Options |= boDestroying;
  AutoCompCall();
  // Every holder hears of the block before anything of it is freed.
  NotifyBlockDestroying(this);
  if (Parent) Parent->ChildDestroying(this);
  ReleaseBlockServices();
  if (Picture) {
    if (TBlockPictureHooks* hooks = BlockPictureHooks()) hooks->DeletePicture(Picture);
    Picture = nullptr;
  }
  ForgetAsConnSource();
  ConnList.Clear();
  ReleaseModelCallState();
  ModelFunc = nullptr;
  Module = nullptr;
  NotifyBlockDetached(this);
  ReplaceVarStruct(nullptr);
  FreeVarExtras();
  Unlink();
  if (SimpleDisp) {
    if (TBlockPictureHooks* hooks = BlockPictureHooks()) hooks->DeleteSimpleDisp(SimpleDisp);
    SimpleDisp = nullptr;
  }
  ClearConnChangeAsks();
  UnregisterLiveBlock(this);
  delete side_;
}

TBlockSidePart& TBlock::Side() {
  if (!side_) side_ = new TBlockSidePart;
  return *side_;
}

const TBlockSidePart& TBlock::SideView() const {
  static const TBlockSidePart kDefaults;
  return side_ ? *side_ : kDefaults;
}

// ------------------------------------------------------------------ names

const std::string& TBlock::NameUtf8() {
  name_.EnsureUtf8();
  return name_.RawUtf8();
}

QString TBlock::NameUnicode() { return name_.GetUnicode(); }
const char* TBlock::NameUtf8Chars() { return name_.Utf8Chars(); }
const char16_t* TBlock::NameWideChars() { return name_.WideChars(); }

void TBlock::SetName(const std::string& utf8) {
  if (Parent) Parent->RemoveNameFromIndex(NameUtf8());
  name_.SetUtf8(utf8);
  RefreshBlockDataNames();
  if (Parent) Parent->AddNameToIndex(NameUtf8(), this);
}

// ------------------------------------------------------------- child list

void TBlock::LinkToParent(TMacroBlock* parent, bool rename) {
  Unlink();
  if (!parent) return;
  // One look-up for the common case of a free name.
  if (!parent->ClaimName(NameUtf8(), this) && rename) {
    parent->RemoveNameFromIndex(NameUtf8());
    name_.SetUtf8(parent->MakeUniqueBlockName(NameUtf8()));
    RefreshBlockDataNames();
    parent->AddNameToIndex(NameUtf8(), this);
  }
  Prev = parent->LastChild;
  Next = nullptr;
  if (parent->LastChild)
    parent->LastChild->Next = this;
  else
    parent->FirstChild = this;
  parent->LastChild = this;
  Parent = parent;
  BlockData.Parent = parent;
  if (Selected == 1) {
    ++parent->selectedBlocks_;
    parent->lastSelectedChild_ = this;
  }
  if (Selected != 2) parent->markedBlocks_.Insert(this);
  // While constructed the subsystem counts itself in at the end.
  if (GetKind() == bkSubsystem) static_cast<TMacroBlock*>(this)->CountInParent(true);
  NoteBlockPlaced(this);
}

void TBlock::Unlink() {
  if (!Parent) return;
  NoteBlockLeaving(this);
  Parent->ChildUnlinking(this);  // walks in progress step past the block
  if (Selected == 1) --Parent->selectedBlocks_;
  if (Selected != 2) Parent->markedBlocks_.Erase(this);
  if (Parent->lastSelectedChild_ == this) Parent->lastSelectedChild_ = nullptr;
  if (GetKind() == bkSubsystem) static_cast<TMacroBlock*>(this)->CountInParent(false);
  Parent->RemoveNameFromIndex(NameUtf8());
  if (Prev)
    Prev->Next = Next;
  else
    Parent->FirstChild = Next;
  if (Next)
    Next->Prev = Prev;
  else
    Parent->LastChild = Prev;
  Parent = nullptr;
  BlockData.Parent = nullptr;
  Next = nullptr;
  Prev = nullptr;
}

void TBlock::SetSelected(uint8_t value) {
  if (Parent && (Selected == 1) != (value == 1)) Parent->selectedBlocks_ += value == 1 ? 1 : -1;
  if (Parent && (Selected != 2) != (value != 2)) {
    if (value != 2)
      Parent->markedBlocks_.Insert(this);
    else
      Parent->markedBlocks_.Erase(this);
  }
  if (Parent && value == 1) Parent->lastSelectedChild_ = this;
  Selected.value_ = value;
}

// ------------------------------------------------------ queries and looks

int32_t TBlock::UsesStructType(const std::string& name, bool) {
  return VarStruct && VarStruct->UsesStructType(name) ? 1 : 0;
}

void TBlock::CollectStructs(TStructHolder* holder) {
  if (VarStruct && holder) VarStruct->CollectStructs(holder, true);
}

bool TBlock::HasPicture() { return Picture && !(ModelFlags & bmDraw); }

bool TBlock::HasVisualBindings() {
  if (Options & boRedrawForced) return true;
  if ((ModelFlags & bmDraw) && (BlockData.Flags & 0x1)) return true;
  if (Picture) {
    if (TBlockPictureHooks* hooks = BlockPictureHooks())
      if (hooks->PictureLookChanged(Picture)) return true;
  }
  return false;
}

bool TBlock::HasDynamicLook() {
  if (ModelFlags & bmDraw) return true;
  if (Picture) {
    if (TBlockPictureHooks* hooks = BlockPictureHooks())
      if (hooks->PictureHasBindings(Picture)) return true;
  }
  return false;
}

int32_t TBlock::GetLookKind() {
  if (ModelFlags & bmDraw) return 2;
  return SimpleDisp ? 1 : 0;
}

TERect TBlock::GetDrawRect(int32_t originX, int32_t originY, double zoom, bool calcMode,
                               bool ignoreHiddenOption, bool force) {
  bool hidden = (Options & boHidden) != 0 && !ignoreHiddenOption &&
                !(Parent && (Parent->EditorFlags & efShowHiddenObjects));
  if (!force && ((BlockData.Flags & 0x20) || hidden)) return TERect();
  TERect r;
  r.Left = originX + ScaledBlockLength(zoom, X);
  r.Top = originY + ScaledBlockLength(zoom, Y);
  TBlockPictureHooks* hooks = BlockPictureHooks();
  // A picture places itself by its own bindings: no displacement.
  if (!(ModelFlags & bmDraw) && Picture && hooks)
    return hooks->PictureBounds(Picture, r.Left, r.Top, zoom, calcMode);
  int32_t dx = 0, dy = 0;
  DisplacementShift(calcMode, dx, dy);
  r.Left += ScaledBlockLength(zoom, dx);
  r.Top += ScaledBlockLength(zoom, dy);
  if (ModelFlags & bmDraw) {
    r.Width = ScaledBlockLength(zoom, BlockData.Width);
    r.Height = ScaledBlockLength(zoom, BlockData.Height);
    return r;
  }
  int32_t w = kKindBitmapSize, h = kKindBitmapSize;
  if (SimpleDisp && hooks) hooks->SimpleDispSize(SimpleDisp, w, h);
  r.Width = ScaledBlockLength(zoom, w);
  r.Height = ScaledBlockLength(zoom, h);
  return r;
}

TBlock* TBlock::FindByPath(const std::string& path, bool) {
  return (path.empty() || path == ":") ? this : nullptr;
}

void TBlock::ConnCheck(TConnection* connection, bool check) {
  if (!check || !connection || connection->GetKind() == cnkBus) return;
  if (ConnList.Contains(connection)) ConnList.Clear();
}

void TBlock::PlaceNameLabel() {
  TERect r = GetDrawRect(0, 0, 1.0, false, true, true);
  TSchemeProgramServices& program = SchemeProgramServices();
  const QFont& font = Parent ? Parent->BlockNameFont : program.EditorDefaults().BlockNameFont;
  const int32_t spacing =
      Parent ? Parent->BlockNameSpacing : program.EditorDefaults().BlockNameSpacing;
  // The label offsets are 16-bit quantities; the sums are made in 64 bits
  // and wrap to 16 only when stored.
  NameDx = static_cast<int16_t>(int64_t{static_cast<int16_t>(r.Width / 2)} + r.Left - X);
  const int64_t h = program.TextHeight(font, NameUtf8());
  if (Options & boNameUp)
    NameDy = static_cast<int16_t>(int64_t{r.Top} - spacing - h / 2 - Y);
  else
    NameDy = static_cast<int16_t>(int64_t{r.Top} + r.Height + spacing + h / 2 - Y);
}

void TBlock::EnsureId() {
  if (Id == 0 && Parent) Id = Parent->NextObjectId();
}

void TBlock::RefreshBlockDataNames() {
  // Both forms stay in the name from now on, so the pointers hold until the
  // next rename.
  BlockData.BlockNameA = name_.Utf8Chars();
  BlockData.BlockNameW = name_.WideChars();
}

namespace {

// Model threads read the record under the scheme lock while the program
// refreshes it before calls: a field already right is only read, never
// written again.
template <typename T, typename V>
inline void AssignBlockDataFieldIfChanged(T& field, V value) {
  const T wanted = static_cast<T>(value);
  if (field != wanted) field = wanted;
}

}  // namespace

void TBlock::FillBlockData() {
  AssignBlockDataFieldIfChanged(BlockData.VarTreeData, static_cast<void*>(varValues_));
  AssignBlockDataFieldIfChanged(BlockData.Block, static_cast<void*>(this));
  AssignBlockDataFieldIfChanged(BlockData.BlockNameA, name_.Utf8Chars());
  AssignBlockDataFieldIfChanged(BlockData.BlockNameW, name_.WideChars());
  AssignBlockDataFieldIfChanged(BlockData.Parent, static_cast<void*>(Parent));
  uint32_t flags = BlockData.Flags & ~(0x2u | 0x100u);
  if (ModelState == 1) flags |= 0x2;
  if (Options & boCalcSuspended) flags |= 0x100;
  AssignBlockDataFieldIfChanged(BlockData.Flags, flags);
}

void TBlock::ReplaceVarStruct(TStructVar* vars) {
  if (VarStruct) {
    VarStruct->ReleaseValue(&varValues_);
    delete VarStruct;
  }
  varValues_ = nullptr;
  VarStruct = vars;
  if (VarStruct) VarStruct->InitValue(&varValues_);
  BlockData.VarTreeData = varValues_;
  // The picture and the displacement were bound to the variables just
  // freed: they bind again by name, to the new ones or to none.
  if (!(Options & boDestroying)) BindPictureVariables();
}

int32_t TBlock::FillDescription(ZPX_BLOCKDESCRIPTION* record) {
  static const char kNoText[] = "";
  static const char16_t kNoWideText[] = u"";
  if (!record || record->servSize < 156) return 0;
  record->Block = this;
  record->BlockType = DescriptionBlockType(GetKind());
  record->BlockNameA = name_.Utf8Chars();
  record->BlockNameW = name_.WideChars();
  record->Parent = static_cast<TBlock*>(Parent);
  if (Parent) {
    record->ParentNameA = Parent->NameUtf8Chars();
    record->ParentNameW = Parent->NameWideChars();
  } else {
    record->ParentNameA = kNoText;
    record->ParentNameW = kNoWideText;
  }
  record->BlockCommentA = Remark.Utf8Chars();
  record->BlockCommentW = Remark.WideChars();
  record->LayerId = LayerId;
  // The shared reference holds both forms of its names.
  record->DllFileA = Model->Pair32.File.StoredUtf8Chars();
  record->DllFileW = Model->Pair32.File.StoredWideChars();
  record->DllFuncA = Model->Pair32.Func.StoredUtf8Chars();
  record->DllFuncW = Model->Pair32.Func.StoredWideChars();
  record->Module = Module;
  record->ParentVarA = nullptr;
  record->ParentVarW = nullptr;
  record->Selected = Selected == 1 ? 1 : 0;
  record->NumberOfVars = VarStruct ? VarStruct->FieldCount() : 0;
  if (record->servSize >= 164) record->Flags = PublicBlockFlags(*this);
  if (record->servSize >= 172) {
    EnsureId();
    record->ExtId = Id;
  }
  if (record->servSize >= 204) {
    record->NamePos = (Options & boNameAtOffset) ? 2 : (Options & boNameUp) ? 1 : 0;
    record->NameDx = NameDx;
    record->NameDy = NameDy;
    record->AltNameAlignment = AltName ? AltNameAlignment : 0;
  }
  return 1;
}
