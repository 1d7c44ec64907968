#include "picture_editor/ui/pic_edit_look_hooks.h"

#include <QApplication>

#include "pictures/graph_container.h"
#include "picture_editor/ui/pic_edit.h"

double TPicEditLookHooks::PictureAngle(TGraphContainer* picture) {
  return picture ? picture->RotAngle : 0.0;
}

void TPicEditLookHooks::SetPictureAngle(TGraphContainer* picture, double angle) {
  if (picture) picture->RotAngle = angle;
}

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

bool EditPictureInPlace(QWidget* owner, TGraphContainer* picture, TBlock* block,
                        const std::string& caption) {
  if (!picture) return false;
  TGraphContainer* work = static_cast<TGraphContainer*>(picture->Clone(nullptr));
  const bool modified = EditBlockPicture(owner, work, block, caption);
  if (modified) {
    while (picture->First) delete picture->First;
    picture->CopyFrom(work);
    picture->BindVariables(nullptr);
  }
  delete work;
  return modified;
}
