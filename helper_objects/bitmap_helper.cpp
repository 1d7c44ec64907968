/*
 * Holds one bitmap in one of two states, told apart by manual_: a pooled file bitmap in shared_ or
 * an own one in own_. Between calls at most one of the two is filled, and Held picks by the flag.
 * Share and DropShared handle the pooled side, while MakeManual is the way from file to manual and
 * also the way a manual bitmap is resized. The numbered commands and properties lead to these same
 * methods, so the rules for both states are kept there. A saved buffer is written and read in one
 * order: bitmap, transparency type, x, y.
 */
#include "helper_objects/bitmap_helper.h"

#include <QPainter>

#include <cstring>
#include <utility>

#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "foundation/seq_buf_io.h"
#include "foundation/utf_codec.h"
#include "service_api/model_text_results.h"

namespace {

// A new bitmap of the size, white; null when it cannot be made.
std::unique_ptr<TBitmapPicture> NewSizedBitmap(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto bitmap = std::make_unique<TBitmapPicture>();
  bitmap->Image = QImage(width, height, QImage::Format_RGB32);
  // QImage gives a null image instead of throwing when it cannot allocate the size.
  if (bitmap->Image.isNull()) return nullptr;
  // A new QImage has uninitialised pixels, so it must be filled before it is shown or painted on.
  bitmap->Image.fill(Qt::white);
  return bitmap;
}

// Painting needs a format QPainter draws on (bitmap files give palette and
// other formats too).
void MakeBitmapPaintable(QImage& image) {
  // The three listed formats stay as they are, so repeated drawing does not convert again. Others
  // become RGB32, or premultiplied ARGB32 when they have an alpha channel, which keeps their
  // transparent pixels.
  switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      return;
    default:
      image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
  }
}

// Pops the entry of the drawing callback also when the callback throws.
class TBitmapDrawStackEntry {
 public:
  TBitmapDrawStackEntry(TBlock* block, QPainter* canvas) { BFStack().Push(block, canvas, fp_); }
  ~TBitmapDrawStackEntry() {
    BFStack().Pop(fp_);
    // The callback is model code and may leave the floating-point state changed; it is put back
    // after the entry is popped, also on a throw.
    fp_.Restore();
  }
  // A copy would pop the same entry a second time.
  TBitmapDrawStackEntry(const TBitmapDrawStackEntry&) = delete;
  TBitmapDrawStackEntry& operator=(const TBitmapDrawStackEntry&) = delete;

 private:
  TFPState fp_;
};

}  // namespace

TBitmapHelper::TBitmapHelper(const char* fileName, int32_t transparency, int32_t x, int32_t y)
    : transparency_(transparency), transparencyX_(x), transparencyY_(y) {
  if (fileName && *fileName) Share(fileName);
}

TBitmapHelper::TBitmapHelper(int32_t width, int32_t height)
    : manual_(true), width_(width), height_(height) {
  // manual_ is already true here, so MakeManual makes a blank bitmap. With a size such as 0 x 50
  // nothing is made, but the 50 is kept: setting the width to 100 later gives a 100 x 50 bitmap.
  if (width > 0 && height > 0) MakeManual();
}

TBitmapHelper::~TBitmapHelper() {
  own_.reset();
  DropShared();
}

// The transparency fields must be set before the call, as they take part in choosing the pooled
// bitmap. The argument is read again after fileName_ is assigned, so SetTransparency passes a copy
// of the name.
void TBitmapHelper::Share(const char* fileName) {
  fileName_ = fileName;
  shared_.Load(Utf8CStrToUStr(fileName), transparency_, transparencyX_, transparencyY_);
}

void TBitmapHelper::DropShared() {
  shared_.Release();
  fileName_.clear();
}

const TBitmapPicture* TBitmapHelper::Held() const {
  return manual_ ? own_.get() : shared_.Bitmap();
}

// A manual object gets a new white bitmap of width_ x height_ and loses its old drawing. A file
// object gets a copy of its pooled bitmap, or, when it has none, a blank one if both sizes are
// positive.
void TBitmapHelper::MakeManual() {
  // The earlier state has to be read before the flag is set, because it decides between a blank
  // bitmap and a copy.
  const bool wasManual = manual_;
  manual_ = true;
  own_.reset();
  const TBitmapPicture* pooled = shared_.Bitmap();
  if (!pooled && (width_ <= 0 || height_ <= 0)) {
    DropShared();
    return;
  }
  if (wasManual || !pooled) {
    DropShared();
    own_ = NewSizedBitmap(width_, height_);
    if (own_) ApplyBitmapTransparency(*own_, transparency_, transparencyX_, transparencyY_);
    return;
  }
  // The copy keeps the pooled bitmap's transparency.
  own_ = std::make_unique<TBitmapPicture>(*pooled);
  // The pooled bitmap may go away once it is released, so this must follow the copy.
  DropShared();
  // The size comes from the picture, so a later resize starts from it: a 40 x 30 file bitmap set
  // to width 50 becomes a blank 50 x 30 one.
  width_ = own_->Image.width();
  height_ = own_->Image.height();
}

void TBitmapHelper::SetTransparency(int32_t type, int32_t x, int32_t y) {
  if (manual_) {
    // The values are stored even without a bitmap; the next MakeManual applies them to the one it
    // makes.
    transparency_ = type;
    transparencyX_ = x;
    transparencyY_ = y;
    if (own_) ApplyBitmapTransparency(*own_, type, x, y);
    return;
  }
  if (type == transparency_ && (type != 2 || (x == transparencyX_ && y == transparencyY_))) return;
  transparency_ = type;
  transparencyX_ = x;
  transparencyY_ = y;
  // Another transparency is another pooled bitmap; the old one stays with
  // its other users.
  if (shared_.Handler()) Share(std::string(fileName_).c_str());
}

void TBitmapHelper::ManualDraw(ZPX_BMPMANUALDRAWFUNC callback, intptr_t user) {
  if (!callback) return;
  if (!manual_) MakeManual();
  if (!own_) return;
  // Conversion replaces the image, so it has to happen before a painter is opened on it.
  MakeBitmapPaintable(own_->Image);
  QPainter painter(&own_->Image);
  ZPX_BMPMANUALDRAWDATA record{};
  record.dc = &painter;
  record.Width = own_->Image.width();
  record.Height = own_->Image.height();
  // Declared after the painter and so destroyed before it: the stack never keeps a pointer to a
  // painter that is gone.
  TBitmapDrawStackEntry entry(BFStack().CurrentBlock(), &painter);
  callback(&record, user);
}

void* TBitmapHelper::MakeDynamicBuffer(int32_t* size) const {
  // Set first, so that every early return reports size 0.
  if (size) *size = 0;
  const TBitmapPicture* bitmap = Held();
  if (!bitmap) return nullptr;
  TLocalMemSeqBufIO stream;
  if (!WriteBitmapToStream(&stream, *bitmap) || !IOWriteInt(&stream, transparency_) ||
      !IOWriteInt(&stream, transparencyX_) || !IOWriteInt(&stream, transparencyY_))
    return nullptr;
  const int32_t count = stream.GetPosition();
  if (count <= 0) return nullptr;
  void* buffer = AllocModelBuffer(static_cast<size_t>(count));
  if (!stream.CopyData(buffer, count)) {
    FreeModelMemory(buffer);
    return nullptr;
  }
  if (size) *size = count;
  return buffer;
}

int32_t TBitmapHelper::LoadFromBuffer(const void* buffer, int32_t length) {
  // The pooled bitmap is given up whatever the buffer holds. An empty buffer leaves manual_ as it
  // was, while one that is read makes the object manual even if reading fails.
  DropShared();
  if (!buffer || length <= 0) {
    own_.reset();
    return 1;
  }
  manual_ = true;
  TLocalMemIO stream;
  // Only read: the model's buffer is never written.
  stream.Attach(const_cast<void*>(buffer), length);
  // Everything is read into locals first, so a buffer that ends early changes neither the
  // transparency nor the stored size.
  TBitmapPicture bitmap;
  int32_t type = 0;
  int32_t x = 0;
  int32_t y = 0;
  if (!ReadBitmapFromStream(&stream, bitmap) || !IOReadInt(&stream, type) ||
      !IOReadInt(&stream, x) || !IOReadInt(&stream, y)) {
    own_.reset();
    return 0;
  }
  own_ = std::make_unique<TBitmapPicture>(std::move(bitmap));
  transparency_ = type;
  transparencyX_ = x;
  transparencyY_ = y;
  width_ = own_->Image.width();
  height_ = own_->Image.height();
  return 1;
}

int32_t TBitmapHelper::Command(int32_t command, intptr_t, intptr_t) {
  switch (command) {
    case 5:
      DropShared();
      own_.reset();
      return 1;
    case 11:
      // For a manual object MakeManual would wipe the drawing, so the command does nothing then
      // and still returns 1.
      if (!manual_) MakeManual();
      return 1;
    default:
      return 0;
  }
}

// A manual object answers with its stored size even when it holds no bitmap; a file object without
// one answers 0.
int32_t TBitmapHelper::GetInt(int32_t id, int32_t) {
  const TBitmapPicture* pooled = manual_ ? nullptr : shared_.Bitmap();
  switch (id) {
    case 2: return Held() ? 1 : 0;
    case 3:
    case 9: return manual_ ? width_ : (pooled ? pooled->Image.width() : 0);
    case 4:
    case 10: return manual_ ? height_ : (pooled ? pooled->Image.height() : 0);
    case 6: return transparency_;
    case 7: return transparencyX_;
    case 8: return transparencyY_;
    default: return 0;
  }
}

void TBitmapHelper::SetInt(int32_t id, int32_t, int32_t value) {
  switch (id) {
    case 9:
      // Setting the width it already has must not reach MakeManual, which would blank the drawing;
      // the height below follows the same rule.
      if (manual_ && value != width_) {
        width_ = value;
        MakeManual();
      }
      break;
    case 10:
      if (manual_ && value != height_) {
        height_ = value;
        MakeManual();
      }
      break;
    case 6: SetTransparency(value, transparencyX_, transparencyY_); break;
    case 7: SetTransparency(transparency_, value, transparencyY_); break;
    case 8: SetTransparency(transparency_, transparencyX_, value); break;
    default: break;
  }
}

// The own bitmap and its drawing are dropped for a null text too. The transparency stays and
// applies to the new file.
void TBitmapHelper::SetStr(int32_t id, int32_t, const char* text) {
  if (id != 1) return;
  if (manual_) {
    own_.reset();
    manual_ = false;
  }
  if (text) {
    Share(text);
  } else {
    DropShared();
  }
}
