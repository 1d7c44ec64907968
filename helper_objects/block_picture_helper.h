#pragma once
// TBlockPictureHelper: lets a model open the picture editor on a copy of a
// block's vector picture (typically from its own setup dialog) and then
// hand the edited copy to the block or throw it away.
//
// One editing pass runs from the first edit, which takes the copy from the
// block, to the command that applies it (2) or discards it (3); further
// edits in between go on with the same copy. The editor itself belongs to
// the picture editor's subsystem and is reached through the block-look
// editing hooks (BlockLookEditHooks().EditPicture).

#include <cstdint>

#include "helper_objects/helper_object.h"

class TBlock;
class TGraphContainer;

class TBlockPictureHelper : public THelperObject {
 public:
  // `block` may be null (then nothing can be applied).
  explicit TBlockPictureHelper(TBlock* block);
  // Frees a copy that was not handed over.
  ~TBlockPictureHelper() override;

  int32_t TypeCode() const override { return hocBlockPicture; }
  // 1 edits with the default caption (1 when the editor ran); 2 applies the
  // copy to the block (0 without a block); 3 drops the copy so that the
  // next edit starts empty. Other commands give 0.
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  // Id 1 edits with the text (UTF-8) as the editor's caption.
  void SetStr(int32_t id, int32_t index, const char* text) override;
  void BlockDeleted(TBlock* block) override;

  // `caption` null: the default caption naming the block. The editor is a
  // modal window of the main thread (model_dialog_thread.h): 0 when it
  // did not open.
  int32_t Edit(const char* caption);
  int32_t Apply();
  void Discard();

  TBlock* Block() const { return block_; }
  TGraphContainer* Copy() const { return copy_; }
  bool Taken() const { return taken_; }

 private:
  // The editor, on the main thread.
  int32_t EditHere(const char* caption);
  void TakeCopy();
  void FreeCopy();

  TGraphContainer* copy_ = nullptr;
  bool taken_ = false;
  TBlock* block_ = nullptr;
};
