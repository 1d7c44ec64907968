/*
 * Connects the hook interfaces that other code calls to the picture classes themselves. The three
 * hook classes cover objects inside a picture, its variable bindings, and the drawing, copying and
 * translation of block looks. Calls that draw wrap the caller's QPainter in a TCanvas, and picture
 * calls that need a transform share one view builder. A null picture or appearance is accepted and
 * gives an empty result or no action. InstallPictureLibraryHooks has to run before the hooks can
 * be reached.
 */
#include "pictures/picture_library_hooks.h"

#include <QPainter>

#include <memory>

#include "foundation/debug_log.h"
#include "foundation/gdi_canvas.h"
#include "foundation/utf_codec.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"

namespace {

// The pointer leads into the picture itself and is valid only as long as the picture lives.
// Visibility has no connector of its own kind: it is the variable of the show condition.
TGraphConnector* PictureBindingConnector(TGraphContainer* picture, TPictureBinding which) {
  switch (which) {
    case pbX: return &picture->XVar;
    case pbY: return &picture->YVar;
    case pbAngle: return &picture->AngleVar;
    case pbScale: return &picture->ScaleVar;
    case pbVisibility: return &picture->ShowCondition.Var;
  }
  return nullptr;
}

// A block's picture: at the block's screen position, not turned or scaled;
// its value boxes show the values in either mode.
TGraphView BlockPictureView(int32_t x, int32_t y, double zoom, bool useVars) {
  TGraphView view{TPoint{x, y}, 0, 1, zoom, useVars};
  view.ShowValues = true;
  return view;
}

}  // namespace

// The rectangle is relative to the picture's origin, because the view is placed at (0, 0). Of
// measureFlags only zero or non-zero matters: it switches the variable bindings.
bool TPictureLibraryObjectHooks::ObjectRect(TGraphContainer* picture, int32_t id, double zoom,
                                            int32_t measureFlags, TERect& rect) {
  if (!picture) return false;
  return picture->FindObjectRect(static_cast<uint32_t>(id), rect,
                                 BlockPictureView(0, 0, zoom, measureFlags != 0));
}

int32_t TPictureLibraryObjectHooks::ObjectIdAt(TGraphContainer* picture, int32_t x, int32_t y,
                                               int32_t flag) {
  if (!picture) return 0;
  TGraphItem* item = picture->FindObjectAt(TPoint{x, y}, BlockPictureView(0, 0, 1.0, flag != 0));
  // The item hit may lie deep inside nested containers, so the search climbs through the owners to
  // the nearest one with an id. An id of 0 means none, which is also the answer when nothing is
  // hit.
  for (; item; item = item->Owner)
    if (item->ObjectId != 0) return static_cast<int32_t>(item->ObjectId);
  return 0;
}

std::string TPictureLibraryBindingHooks::GetBinding(TGraphContainer* picture,
                                                    TPictureBinding which) {
  TGraphConnector* connector = picture ? PictureBindingConnector(picture, which) : nullptr;
  return connector ? connector->Name : std::string();
}

void TPictureLibraryBindingHooks::SetBinding(TGraphContainer* picture, TPictureBinding which,
                                             const std::string& name) {
  TGraphConnector* connector = picture ? PictureBindingConnector(picture, which) : nullptr;
  if (!connector) return;
  // The connector is released from its old variable before the name changes. The new name is only
  // stored here; binding it is left to a later BindAll.
  connector->Bind(nullptr);
  connector->Name = name;
  if (which == pbVisibility) {
    // Relation 0 takes no operand, so a comparison set up for the old variable does not carry over
    // to the new one. The picture's cache is marked invalid because its visibility now follows
    // another condition.
    picture->ShowCondition.Relation = 0;
    picture->ShowCondition.SetOperand(std::string());
    picture->CacheValid = false;
  }
}

void TPictureLibraryBindingHooks::BindAll(TGraphContainer* picture, TBlock* block) {
  if (picture) picture->BindVariables(block);
}

bool TPictureLibraryBindingHooks::IsBound(TGraphContainer* picture, TPictureBinding which) {
  TGraphConnector* connector = picture ? PictureBindingConnector(picture, which) : nullptr;
  return connector && connector->Bound;
}

// An unbound connector gives 0.0, which looks the same as a variable holding 0; IsBound tells them
// apart.
double TPictureLibraryBindingHooks::BoundValue(TGraphContainer* picture, TPictureBinding which) {
  TGraphConnector* connector = picture ? PictureBindingConnector(picture, which) : nullptr;
  return connector && connector->Bound ? connector->ReadDouble(picture->Block) : 0.0;
}

// The delete stands where the full class is known. Code that has only the forward declaration must
// come through here, or the destructor would not run.
void TPictureLibraryBlockHooks::DeletePicture(TGraphContainer* picture) { delete picture; }

TERect TPictureLibraryBlockHooks::PictureBounds(TGraphContainer* picture, int32_t x, int32_t y,
                                                double zoom, bool calcMode) {
  return picture ? picture->GetRect(BlockPictureView(x, y, zoom, calcMode)) : TERect();
}

bool TPictureLibraryBlockHooks::PictureHasBindings(TGraphContainer* picture) {
  return picture && picture->HasVarBindings();
}

bool TPictureLibraryBlockHooks::PictureLookChanged(TGraphContainer* picture) {
  return picture && picture->VarsChanged();
}

TERect TPictureLibraryBlockHooks::DrawPicture(TGraphContainer* picture, QPainter* canvas,
                                              int32_t x, int32_t y, double zoom, bool calcMode) {
  TERect drawn;
  // Without a canvas the call only measures, and PictureBounds also covers a null picture with an
  // empty rectangle.
  if (!picture || !canvas) return PictureBounds(picture, x, y, zoom, calcMode);
  TCanvas gdi(canvas);
  picture->Draw(gdi, BlockPictureView(x, y, zoom, calcMode), &drawn);
  return drawn;
}

void TPictureLibraryBlockHooks::DrawPictureOutline(TGraphContainer* picture, QPainter* canvas,
                                                   int32_t x, int32_t y, double zoom) {
  if (!picture || !canvas) return;
  TCanvas gdi(canvas);
  // This pen mode inverts the pixels beneath, so drawing the same outline a second time removes it
  // again. The clear brush keeps the inside untouched.
  gdi.SetPenMode(pmNot);
  gdi.SetPen(0, 0, 1);
  gdi.SetClearBrush();
  picture->DrawOutline(gdi, BlockPictureView(x, y, zoom, false), false, 0);
}

void TPictureLibraryBlockHooks::BindPictureVariables(TGraphContainer* picture, TBlock* block) {
  if (picture) picture->BindVariables(block);
}

// The copy is made without an owner, so it belongs to the caller, who gives it back through
// DeletePicture.
TGraphContainer* TPictureLibraryBlockHooks::ClonePicture(TGraphContainer* picture) {
  return picture ? static_cast<TGraphContainer*>(picture->Clone(nullptr)) : nullptr;
}

// Despite the name, this numbers the picture's bitmaps. The counter is passed by reference, so one
// numbering can run on over several pictures.
void TPictureLibraryBlockHooks::MarkPictureSharedUse(TGraphContainer* picture,
                                                     int32_t& counter) {
  if (picture) picture->NumberBitmaps(counter);
}

void TPictureLibraryBlockHooks::MirrorPicture(TGraphContainer* picture, QPainter* canvas,
                                              bool horizontal) {
  if (!picture) return;
  // The canvas is optional here: without a painter the content is still flipped, with a null
  // canvas handed on.
  std::unique_ptr<TCanvas> gdi;
  if (canvas) gdi = std::make_unique<TCanvas>(canvas);
  picture->FlipContent(gdi.get(), horizontal, false);
}

void TPictureLibraryBlockHooks::ReportDrawFailure(const std::string& message) {
  DebugLogMessage(QString::fromStdString(message), nullptr, true);
}

void TPictureLibraryBlockHooks::DeleteSimpleDisp(TBlockSimpleDispParams* params) {
  delete params;
}

void TPictureLibraryBlockHooks::SimpleDispSize(TBlockSimpleDispParams* params, int32_t& width,
                                               int32_t& height) {
  // Both outputs are written in either case, as 0 when there is no appearance.
  width = params ? params->Width : 0;
  height = params ? params->Height : 0;
}

void TPictureLibraryBlockHooks::DrawSimpleDisp(TBlockSimpleDispParams* params, QPainter* canvas,
                                               int32_t x, int32_t y, double zoom) {
  if (!params || !canvas) return;
  TCanvas gdi(canvas);
  params->Draw(gdi, x, y, zoom, nullptr);
}

void TPictureLibraryBlockHooks::DrawSimpleDispOutline(TBlockSimpleDispParams* params,
                                                      QPainter* canvas, int32_t x, int32_t y,
                                                      double zoom) {
  if (!params || !canvas) return;
  TCanvas gdi(canvas);
  params->DrawInverted(gdi, x, y, zoom);
}

TBlockSimpleDispParams* TPictureLibraryBlockHooks::CloneSimpleDisp(
    TBlockSimpleDispParams* params) {
  return params ? params->Clone() : nullptr;
}

// On false, text and translatable keep the values the caller gave them.
bool TPictureLibraryBlockHooks::SimpleDispText(TBlockSimpleDispParams* params, std::string& text,
                                              bool& translatable) {
  const TSharedTextRectParams* value = params ? params->TextRect.Params() : nullptr;
  if (!value) return false;
  text = UStrToUtf8(value->Text);
  translatable = params->Translate;
  return true;
}

TBlockSimpleDispParams* TPictureLibraryBlockHooks::SimpleDispWithText(
    TBlockSimpleDispParams* params, const std::string& text) {
  const TSharedTextRectParams* value = params ? params->TextRect.Params() : nullptr;
  if (!value) return nullptr;
  // The text parameters are copied before the change, because the pointer leads to shared values
  // that others may be using. The original appearance stays as it was, and the caller owns the new
  // one.
  TSharedTextRectParams changed = *value;
  changed.Text = Utf8ToUStr(text);
  auto* copy = new TBlockSimpleDispParams;
  // The copy is built field by field, so a field added to TBlockSimpleDispParams has to be carried
  // over here too.
  copy->Width = params->Width;
  copy->Height = params->Height;
  copy->Translate = params->Translate;
  copy->TextRect.Assign(changed);
  return copy;
}

void TPictureLibraryBlockHooks::TranslatePicture(TBlock* block, TGraphContainer* picture,
                                                TTranslTextList* table, bool collect,
                                                TBlockTranslation* record, bool& changed) {
  if (picture) picture->CollectTexts(block, table, collect, record, changed);
}

void InstallPictureLibraryHooks() {
  // Static objects outlive the call, so the installed pointers stay valid; calling again installs
  // the same three objects.
  static TPictureLibraryObjectHooks objects;
  static TPictureLibraryBindingHooks bindings;
  static TPictureLibraryBlockHooks looks;
  InstallPictureObjectHooks(&objects);
  InstallPictureBindingHooks(&bindings);
  InstallBlockPictureHooks(&looks);
}
