/*
 * Keeps equal text-box appearances as one counted value that several references share. Assign
 * copies the parameters into a fresh handler and gives it to the pool, which either finds an equal
 * one or links the new one in. Release lowers the count, and the last holder deletes the value.
 * Each value also carries a line table, built on demand as offsets into its text.
 */
#include "scheme/text_rect_pool.h"

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/utf_codec.h"

bool TSharedTextRectParams::Equals(const TSharedTextRectParams& other) const {
  return LineColor == other.LineColor && FillColor == other.FillColor &&
         Flags == other.Flags && LineWidth == other.LineWidth && Text == other.Text &&
         Font.Equals(other.Font);
}

void TSharedTextRectParams::CopyFrom(const TSharedTextRectParams& other) {
  Clear();
  Text = other.Text;
  LineColor = other.LineColor;
  FillColor = other.FillColor;
  LineWidth = other.LineWidth;
  Flags = other.Flags;
  Font = other.Font;
}

void TSharedTextRectParams::Clear() {
  lines_.clear();
  lines_.shrink_to_fit();
  linesBuilt_ = false;
}

void TSharedTextRectParams::BuildLines() {
  if (linesBuilt_) return;
  Clear();
  if (Text.isEmpty()) return;
  int32_t start = 0;
  const int32_t size = static_cast<int32_t>(Text.size());
  for (int32_t i = 0; i < size; ++i) {
    if (Text[i] == u'\n') {
      // For "ab\n\nc" the pairs are (0,2), (3,0) and, after the loop, (4,1): an empty line keeps
      // its place with length 0.
      lines_.emplace_back(start, i - start);
      start = i + 1;
    }
  }
  lines_.emplace_back(start, size - start);
  linesBuilt_ = true;
}

QStringView TSharedTextRectParams::Line(int32_t index) const {
  if (index < 0 || index >= LineCount()) return {};
  const auto& [start, length] = lines_[static_cast<size_t>(index)];
  // The view points into Text by stored offsets, so after a change of Text the table must be
  // cleared and built again before lines are read.
  return QStringView(Text).mid(start, length);
}

bool TSharedTextRectParams::SaveBin(TBaseIO* stream, bool withText) const {
  return IOWriteInt(stream, LineColor) && IOWriteInt(stream, FillColor) &&
         (withText ? IOWriteUtf8(stream, UStrToUtf8(Text)) : IOWriteEmptyString(stream)) &&
         IOWriteInt(stream, Flags) && Font.Save(stream) && IOWriteInt(stream, LineWidth);
}

// Text is replaced only once the whole record has been read; after a failure the numbers read
// earlier may already be new.
bool TSharedTextRectParams::LoadBin(TBaseIO* stream) {
  Clear();
  std::string text;
  if (!IOReadInt(stream, LineColor) || !IOReadInt(stream, FillColor) ||
      !IOReadUtf8(stream, text) || !IOReadInt(stream, Flags) || !Font.Load(stream) ||
      !IOReadInt(stream, LineWidth))
    return false;
  // The own decoder: a text that begins with U+FEFF keeps it.
  Text = Utf8ToUStr(text);
  return true;
}

TSharedTextRectHandler* TTextRectPool::AddShared(TSharedTextRectHandler* handler) {
  for (TSharedTextRectHandler* h = First(); h != nullptr; h = h->Next()) {
    if (h->SameAs(*handler)) {
      ++h->RefCount;
      delete handler;
      return h;
    }
  }
  handler->Params.Clear();
  Append(handler);
  handler->RefCount = 1;
  return handler;
}

TTextRectPool& TextRectPool() {
  // Never destroyed: references in static objects may still release late.
  static TTextRectPool* pool = new TTextRectPool();
  return *pool;
}

TSharedTextRectInstance::~TSharedTextRectInstance() { Release(); }

void TSharedTextRectInstance::Assign(const TSharedTextRectParams& params) {
  // Copy first: `params` may be the value this reference is about to drop.
  auto* handler = new TSharedTextRectHandler();
  handler->Params.CopyFrom(params);
  Release();
  // If the old value was equal and held twice, Release leaves 1 and the pool raises it to 2 again;
  // held once, it is gone and the new copy is linked instead.
  handler_ = Holder().AddShared(handler);
}

void TSharedTextRectInstance::AssignFrom(const TSharedTextRectInstance& other) {
  TSharedTextRectHandler* taken = other.handler_;
  // With both on one value of count 1, the count goes 1, 2, 1; without the raise Release would
  // delete it.
  if (taken) ++taken->RefCount;  // before releasing: both may be the same
  Release();
  handler_ = taken;
}

void TSharedTextRectInstance::Release() {
  if (handler_ == nullptr) return;
  if (handler_->RefCount > 1) --handler_->RefCount;
  else delete handler_;
  handler_ = nullptr;
}
