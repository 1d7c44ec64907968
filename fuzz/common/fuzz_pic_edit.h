#pragma once
// What the picture editor's targets share: a window stand-in that holds
// the clipboard, and the checks that the edited picture stays readable for
// the picture readers and that what it copies pastes into another editor.

#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

#include "foundation/binary_values.h"
#include "foundation/gdi_canvas.h"
#include "foundation/local_mem_io.h"
#include "picture_editor/pic_edit_core.h"
#include "pictures/graph_container.h"
#include "scheme_files/picture_snapshot.h"
#include "fuzz_support.h"
#include "tests/picture_editor/pic_edit_test_host.h"

// The editor's clipboard block: the source id, then the picture's body.
inline QByteArray FuzzPicEditBlock(const std::string& source, const std::string& body) {
  TFuzzOutput out;
  FUZZ_CHECK(IOWriteUtf8(&out, source));
  const std::string head = out.Bytes();
  return QByteArray::fromStdString(head + body);
}

// True when the picture's binary form reads back.
inline bool FuzzPictureReadsBack(TGraphContainer* picture) {
  std::unique_ptr<TPictureSnapshot> snapshot = MakePictureSnapshot(picture);
  if (!snapshot) return false;
  std::unique_ptr<TGraphContainer> back(ReadPictureSnapshot(*snapshot));
  return back != nullptr;
}

// Every item selected and copied, the block pastes whole into a new editor.
inline void FuzzCheckCopyPastesElsewhere(TPicEditCore& core) {
  if (!core.Picture->First) return;
  core.SelectAll();
  TPicEditTestHost other;
  other.YesAnswer = true;
  other.Clipboard = core.CopyBlock();
  FUZZ_CHECK(!other.Clipboard.isEmpty());
  auto* picture = new TGraphContainer();
  {
    TPicEditCore pasted(&other, &picture, picture, 0, nullptr, nullptr, TPicEditSettings());
    FUZZ_CHECK(pasted.PasteFromClipboard());
    int32_t copied = 0;
    for (TGraphItem* item = core.Picture->First; item; item = item->Next)
      if (item->IsValid()) ++copied;
    FUZZ_CHECK(picture->ItemCount() == copied);
  }
  delete picture;
}

// The work area's top-left corner painted with the marks, axes and grid.
inline void FuzzPaintPicEdit(TPicEditCore& core) {
  QImage image(64, 64, QImage::Format_RGB32);
  TCanvas canvas(&image);
  core.Paint(canvas, QRect(0, 0, 64, 64));
}
