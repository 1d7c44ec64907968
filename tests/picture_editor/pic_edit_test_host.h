#pragma once
// A window stand-in for the picture editor's core: it records what the
// core asks of its window and answers the questions as a test sets them.

#include <QByteArray>
#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "picture_editor/pic_edit_core.h"

class TPicEditTestHost : public TPicEditHost {
 public:
  std::vector<TERect> Invalidated;
  int32_t WholeRepaints = 0;
  QByteArray Clipboard;
  QImage Image;
  bool YesAnswer = false;
  std::vector<std::string> Questions;
  int32_t Closed = 0;
  // The child editor: changes the nested picture when set.
  std::function<bool(TGraphContainer*, TGraphContainer**)> Nested;

  void InvalidateRect(const TERect& rect) override { Invalidated.push_back(rect); }
  void InvalidateAll() override { ++WholeRepaints; }
  bool EditNestedPicture(TGraphContainer* nested, TGraphContainer** ref) override {
    return Nested ? Nested(nested, ref) : false;
  }
  bool AskYesNo(const char* key, const char16_t*) override {
    Questions.push_back(key);
    return YesAnswer;
  }
  QByteArray ClipboardPictureBlock() override { return Clipboard; }
  bool ClipboardHasImage() override { return !Image.isNull(); }
  QImage ClipboardImage() override { return Image; }
  bool SetClipboardPictureBlock(const QByteArray& block) override {
    Clipboard = block;
    return true;
  }
  void CloseWindow() override { ++Closed; }
};

// A box of the picture in picture units.
inline TGraphBox* AddTestBox(TGraphContainer* picture, int32_t left, int32_t top, int32_t width,
                             int32_t height) {
  auto* box = new TGraphBox(picture);
  box->Rect = TERect(left, top, width, height);
  return box;
}

inline std::vector<TGraphItem*> PictureItems(TGraphContainer* picture) {
  std::vector<TGraphItem*> items;
  for (TGraphItem* item = picture->First; item; item = item->Next) items.push_back(item);
  return items;
}
