/*
 * Edits a block's picture on a private copy, which then goes to the block or is freed. taken_
 * marks a running pass and copy_ holds its picture, null standing for an empty one, so a null
 * copy_ alone does not mean that no pass is running. The block is cloned only while taken_ is
 * false: Apply clears it, and Discard sets it so that the next edit starts empty.
 */
#include "helper_objects/block_picture_helper.h"

#include <string>

#include "interface_texts/translated_texts.h"
#include "pictures/graph_container.h"
#include "scheme/block.h"
#include "scheme/block_look_edit_hooks.h"
#include "scheme/placeholder_block.h"
#include "service_api/model_dialog_thread.h"

TBlockPictureHelper::TBlockPictureHelper(TBlock* block) : block_(block) {}

TBlockPictureHelper::~TBlockPictureHelper() { FreeCopy(); }

void TBlockPictureHelper::FreeCopy() {
  delete copy_;
  copy_ = nullptr;
}

void TBlockPictureHelper::TakeCopy() {
  if (taken_) return;
  FreeCopy();
  if (block_) copy_ = block_->ClonePicture();
  taken_ = true;
}

int32_t TBlockPictureHelper::Edit(const char* caption) {
  int32_t result = 0;
  // The lambda writes to a local, so it must have run before this returns; if it never runs,
  // result stays 0.
  RunModelDialogOnMainThread([&] { result = EditHere(caption); });
  return result;
}

int32_t TBlockPictureHelper::EditHere(const char* caption) {
  TakeCopy();
  std::string title = caption ? caption : "";
  if (!caption && block_) {
    title = TranslatedMessage("TDllBlockPropForm", "PictureEditor", 1, u"Картинка: блок %NAME",
                              "%NAME", block_->NameUtf8Chars());
  }
  if (!copy_) copy_ = new TGraphContainer();
  int32_t result = 1;
  // The editor binds picture items to the block's variables through a
  // stand-in that only borrows them.
  TDummyBlock placeholder;
  placeholder.BorrowParts(copy_, block_ ? block_->VarStruct : nullptr,
                          block_ ? block_->AutoConns : nullptr);
  placeholder.BorrowedDynVars = block_ ? block_->DynVarsReal : nullptr;
  try {
    BlockLookEditHooks().EditPicture(copy_, &placeholder, title);
  } catch (...) {
    result = 0;
  }
  // Reached after a failed edit too, since the handler swallows the exception; the borrowed parts
  // must be given back before the placeholder is destroyed.
  placeholder.ReleaseBorrowed();
  if (copy_->ItemCount() == 0) FreeCopy();
  return result;
}

int32_t TBlockPictureHelper::Apply() {
  if (!block_) return 0;
  block_->SetSimpleDispParams(nullptr);
  // The block owns the copy from here on (null leaves it without picture).
  block_->SetPicture(copy_);
  copy_ = nullptr;
  block_->UpdateNameLabel();
  taken_ = false;
  return 1;
}

void TBlockPictureHelper::Discard() {
  FreeCopy();
  taken_ = true;
}

int32_t TBlockPictureHelper::Command(int32_t command, intptr_t, intptr_t b) {
  // Every command clears the 32-bit out value at b, when given.
  if (auto* out = reinterpret_cast<int32_t*>(b)) *out = 0;
  switch (command) {
    case 1: return Edit(nullptr);
    case 2: return Apply();
    case 3: Discard(); return 1;
    default: return 0;
  }
}

void TBlockPictureHelper::SetStr(int32_t id, int32_t, const char* text) {
  if (id == 1) Edit(text ? text : "");
}

void TBlockPictureHelper::BlockDeleted(TBlock* block) {
  // The copy is kept, but Apply refuses from now on and the destructor frees it.
  if (block && block == block_) block_ = nullptr;
}
