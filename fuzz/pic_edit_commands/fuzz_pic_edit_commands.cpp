// The picture editor's own commands on a picture any reader accepted, with
// the settings section any settings file holds: selection, duplicate,
// align and distribute, mirror, nested pictures in and out, arrow keys,
// order, copy and paste, zoom, undo and redo. After every command the
// picture must still read back, the undo history must keep its size, and
// nothing may overflow; at the end what the picture copies must paste into
// another editor and every recorded state must come back by undo.
//
// Input: the "PicEdit" settings text (ended by a 0 byte), the picture's
// body length (two bytes) and body, then the commands, one byte each with
// their arguments after them.

#include <QString>

#include <string>

#include "foundation/app_ini_file.h"
#include "scheme_files/picture_binary_reader.h"
#include "fuzz_pic_edit.h"

namespace {

// Up to 500 %: at 1000 % items near the ends of the range lie beyond the
// int32 pixels that drawing works in.
const double kFuzzZooms[] = {100, 1, 25, 300, 500, 0.5, 150, 50};
const int kFuzzKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};

TGraphItem* FuzzItemAt(TGraphContainer* picture, int index) {
  const int count = picture->ItemCount();
  if (count == 0) return nullptr;
  TGraphItem* item = picture->First;
  for (int i = index % count; i > 0 && item; --i) item = item->Next;
  return item;
}

void RunCommand(TPicEditCore& core, TFuzzInput& in) {
  switch (in.Byte() % 16) {
    case 0: core.SelectAll(); break;
    case 1: core.ClearSelection(); break;
    case 2:
      if (TGraphItem* item = FuzzItemAt(core.Picture, in.Byte())) {
        item->Selected = !item->Selected;
        core.CurrentItem = item;
        core.UpdateSelRect();
      }
      break;
    case 3: core.Duplicate(); break;
    case 4: {
      const int32_t vertical = in.Byte() & 7;
      const int32_t horizontal = in.Byte() & 7;
      const int32_t distance = static_cast<int32_t>(in.Word());
      core.AlignSelected(vertical, horizontal, distance, in.Flag());
      break;
    }
    case 5: {
      const bool horizontal = in.Flag();
      core.MirrorItems(horizontal, in.Flag());
      break;
    }
    case 6: core.ToContainer(); break;
    case 7: core.FromContainer(); break;
    case 8: core.UndoStep(); break;
    case 9: core.RedoStep(); break;
    case 10: {
      const uint8_t key = in.Byte();
      core.KeyDown(kFuzzKeys[key & 3], (key & 4) ? Qt::ControlModifier : Qt::NoModifier);
      break;
    }
    case 11: core.Copy(); break;
    case 12: core.Paste(); break;
    case 13: core.DeleteSelected(); break;
    case 14:
      switch (in.Byte() & 3) {
        case 0: core.BringToFront(); break;
        case 1: core.SendToBack(); break;
        case 2: core.StepBack(); break;
        default: core.StepForward(); break;
      }
      break;
    default: core.SetZoom(kFuzzZooms[in.Byte() & 7], -1, -1); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  TPicEditSettings settings;
  {
    const QString path = FuzzWriteFile(QStringLiteral("picedit.ini"), in.Text());
    TAppIniFile ini;
    if (ini.OpenFile(path, false)) settings.Load(ini, 800, 600);
    ini.Close(false);
  }
  FUZZ_CHECK(settings.GridDx >= kPicEditGridStepMin && settings.GridDx <= kPicEditGridStepMax);
  FUZZ_CHECK(settings.GridDy >= kPicEditGridStepMin && settings.GridDy <= kPicEditGridStepMax);
  const size_t length = in.Byte() | (size_t(in.Byte()) << 8);
  std::string body = in.Bytes(length);
  auto* picture = new TGraphContainer();
  {
    TLocalMemIO stream;
    stream.Attach(body.data(), static_cast<int32_t>(body.size()));
    if (!TPictureBinaryReader(&stream).ReadPicture(*picture)) {
      delete picture;
      return 0;
    }
  }
  FUZZ_CHECK(FuzzPictureReadsBack(picture));
  TPicEditTestHost host;
  host.YesAnswer = true;
  {
    TPicEditCore core(&host, &picture, picture, 0, nullptr, nullptr, settings);
    const int32_t capacity = core.Undo.GetCapacity();
    for (int step = 0; step < 64 && in.Left() > 0; ++step) {
      RunCommand(core, in);
      FUZZ_CHECK(FuzzPictureReadsBack(core.Picture));
      FUZZ_CHECK(core.Undo.GetCapacity() == capacity);
    }
    FuzzPaintPicEdit(core);
    FuzzCheckCopyPastesElsewhere(core);
    while (core.Undo.CanUndo()) FUZZ_CHECK(core.UndoStep());
  }
  delete picture;
  return 0;
}
