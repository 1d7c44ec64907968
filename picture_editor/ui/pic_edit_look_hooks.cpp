/*
 * Answers what a block's properties dialogs ask about pictures and text rectangles, mostly by
 * forwarding to helpers. The hooks hold no state: what they work on arrives as arguments, and a
 * new picture goes back as a raw pointer the caller has to delete. Editing runs on a clone, so the
 * caller's picture object keeps its address whatever undo does inside the editor.
 */
#include "picture_editor/ui/pic_edit_look_hooks.h"

#include <QApplication>

#include <memory>

#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"
#include "pictures/simple_disp_builders.h"
#include "pictures/simple_disp_questions.h"
#include "picture_editor/ui/pic_edit.h"
#include "scheme/block.h"

double TPicEditLookHooks::PictureAngle(TGraphContainer* picture) {
  return picture ? picture->RotAngle : 0.0;
}

void TPicEditLookHooks::SetPictureAngle(TGraphContainer* picture, double angle) {
  if (picture) picture->RotAngle = angle;
}

// A missing picture reports the neutral scale 1, as its angle reports 0, so callers need no null
// test.
double TPicEditLookHooks::PictureScale(TGraphContainer* picture) {
  return picture ? picture->ScaleFactor : 1.0;
}

void TPicEditLookHooks::SetPictureScale(TGraphContainer* picture, double scale) {
  // A scale of 0 would shrink the picture to a point and divide by zero
  // when its main point is dragged: the old scale stays.
  if (picture && scale != 0) picture->ScaleFactor = scale;
}

TGraphContainer* TPicEditLookHooks::NewPicture() { return new TGraphContainer(); }

bool TPicEditLookHooks::PictureEmpty(TGraphContainer* picture) {
  return !picture || picture->ItemCount() == 0;
}

void TPicEditLookHooks::EditPicture(TGraphContainer* picture, TBlock* placeholder,
                                    const std::string& caption) {
  EditPictureInPlace(QApplication::activeWindow(), picture, placeholder, caption);
}

// A block without a text rectangle starts with one that shows its name.
TBlockSimpleDispParams* TPicEditLookHooks::NewSimpleDisp(TBlock* block) {
  return NewSimpleDispWithText(block ? block->NameUtf8() : std::string());
}

bool TPicEditLookHooks::SameSimpleDisp(TBlockSimpleDispParams* a, TBlockSimpleDispParams* b) {
  // Two missing rectangles count as equal; a missing one differs from an existing one.
  return a ? a->SameAs(b) : b == nullptr;
}

std::string TPicEditLookHooks::SimpleDispText(TBlockSimpleDispParams* params) {
  return SimpleDispTextOf(params);
}

void TPicEditLookHooks::SetSimpleDispText(TBlockSimpleDispParams* params, const std::string& text) {
  SetSimpleDispTextOf(params, text);
}

TBlockSimpleDispParams* TPicEditLookHooks::MakeSimpleDisp(TBlock*, TBlockSimpleDispParams* base,
                                                          const std::string& text) {
  return SimpleDispWithText(base, text);
}

bool TPicEditLookHooks::ConfirmDropPicture() { return AskTextBoxReplacesPicture(); }

// Returns 0 only for Cancel. A result of 1 does not promise a picture: after No, `picture` is
// still null. An existing picture is kept and no question is asked.
int32_t TPicEditLookHooks::ConvertSimpleToPicture(TBlockSimpleDispParams* params,
                                                  const std::string& text,
                                                  TGraphContainer*& picture) {
  if (picture) return 1;
  // A temporary with the text applied, from which the picture is built; it is freed on each way
  // out, Cancel included.
  const std::unique_ptr<TBlockSimpleDispParams> shown(SimpleDispWithText(params, text));
  switch (AskTextBoxToPicture()) {
    case TTextBoxToPictureAnswer::Cancel:
      return 0;
    case TTextBoxToPictureAnswer::No:
      return 1;
    case TTextBoxToPictureAnswer::Yes:
      break;
  }
  picture = PictureOfSimpleDisp(shown.get());
  return 1;
}

bool EditPictureInPlace(QWidget* owner, TGraphContainer* picture, TBlock* block,
                        const std::string& caption) {
  if (!picture) return false;
  TGraphContainer* work = static_cast<TGraphContainer*>(picture->Clone(nullptr));
  // `work` goes by reference because undo may replace the picture; afterwards it points to the
  // current one, which is the one copied from and deleted below.
  const bool modified = EditBlockPicture(owner, work, block, caption);
  // The old items are deleted first so they don't mix with the copied ones. The loop relies on a
  // deleted item unlinking itself, which moves First on.
  if (modified) {
    while (picture->First) delete picture->First;
    picture->CopyFrom(work);
    picture->BindVariables(nullptr);
  }
  delete work;
  return modified;
}
