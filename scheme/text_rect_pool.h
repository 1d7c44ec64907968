#pragma once
// The program's pool of text-box appearances: blocks drawn as a framed text
// share one counted value when their text, colours, width, flags and font
// are equal. A pooled value never changes in place: a change builds a new
// value and assigns it.

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/font_params.h"
#include "scheme/pooled_handler_list.h"

class TBaseIO;
class TTextRectPool;

// Flag bits of a text box.
enum : int32_t {
  trAlignLeft = 1,
  trAlignHCenter = 2,
  trAlignRight = 3,
  trAlignHMask = 0x0F,
  trAlignTop = 0x10,
  trAlignVCenter = 0x20,
  trAlignBottom = 0x30,
  trAlignVMask = 0xF0,
  trScaleWidth = 0x100,
  trNoBorder = 0x200,
  trNoFill = 0x400,
};

class TSharedTextRectParams {
 public:
  TSharedTextRectParams() = default;
  // Copies take the value only; the line table is built again on demand.
  TSharedTextRectParams(const TSharedTextRectParams& other) { CopyFrom(other); }
  TSharedTextRectParams& operator=(const TSharedTextRectParams& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }

  QString Text;
  int32_t LineColor = 0;
  int32_t FillColor = 0xFFFFFF;
  int32_t LineWidth = 0;
  int32_t Flags = trAlignHCenter | trAlignVCenter;
  TFontParams Font;

  // Text (case-sensitive), both colours, flags, line width and font.
  bool Equals(const TSharedTextRectParams& other) const;
  // The value (not the line table, which is dropped).
  void CopyFrom(const TSharedTextRectParams& other);
  // Drops the line table.
  void Clear();
  // Splits the text at every LF once (LF count + 1 lines); nothing for an
  // empty text.
  void BuildLines();
  bool LinesBuilt() const { return linesBuilt_; }
  int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
  QStringView Line(int32_t index) const;

  // Frame colour, fill colour, the text as UTF-8 (an empty text without
  // `withText`), flags, font, line width. Load always reads the text.
  bool SaveBin(TBaseIO* stream, bool withText) const;
  bool LoadBin(TBaseIO* stream);

 private:
  bool linesBuilt_ = false;
  std::vector<std::pair<int32_t, int32_t>> lines_;  // start, length in Text
};

class TSharedTextRectHandler : public TPooledHandler {
 public:
  bool SameAs(const TSharedTextRectHandler& other) const { return Params.Equals(other.Params); }
  TSharedTextRectHandler* Next() const {
    return static_cast<TSharedTextRectHandler*>(NextHandler());
  }

  TSharedTextRectParams Params;
};

class TTextRectPool : public TPooledHandlerList {
 public:

  // The pooled equal handler (its count raised, `handler` deleted) or the
  // new one linked at the end with count 1.
  TSharedTextRectHandler* AddShared(TSharedTextRectHandler* handler);
  // Deletes every handler (only the program's end does this).
  void Clear() { DeleteAll(); }
  TSharedTextRectHandler* First() const {
    return static_cast<TSharedTextRectHandler*>(FirstHandler());
  }
};

// The program-wide pool (lives to the end of the program).
TTextRectPool& TextRectPool();

// A counted reference to a pooled text-box appearance.
class TSharedTextRectInstance {
 public:
  TSharedTextRectInstance() = default;
  virtual ~TSharedTextRectInstance();  // Release
  TSharedTextRectInstance(const TSharedTextRectInstance& other) { AssignFrom(other); }
  TSharedTextRectInstance& operator=(const TSharedTextRectInstance& other) {
    if (this != &other) AssignFrom(other);
    return *this;
  }

  virtual TTextRectPool& Holder() const { return TextRectPool(); }
  // Releases, then refers to a pooled copy of `params`.
  void Assign(const TSharedTextRectParams& params);
  // Releases, then shares the other reference's value.
  void AssignFrom(const TSharedTextRectInstance& other);
  void Release();
  // The pooled value (its line table may be built through it), or null.
  TSharedTextRectParams* Params() const { return handler_ ? &handler_->Params : nullptr; }
  TSharedTextRectHandler* Handler() const { return handler_; }
  bool IsEmpty() const { return handler_ == nullptr; }

 private:
  TSharedTextRectHandler* handler_ = nullptr;
};
