#include "scheme/bitmap_pool.h"

#include <QFileInfo>

#include <algorithm>
#include <new>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/hex_data.h"
#include "foundation/local_mem_io.h"
#include "foundation/path_macros.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "foundation/image_decoding.h"
#include "foundation/utf_codec.h"
#include "platform/native_file_names.h"

namespace {

// The picture's binary form into `out`; false when it wrote nothing or
// failed.
bool SerialisePoolPicture(const TSharedBmpHandler& h, std::string& out) {
  auto write = [&h](TBaseIO* io) {
    return h.Bitmap ? WriteBitmapToStream(io, *h.Bitmap) : WritePngToStream(io, *h.Png);
  };
  TEmptyIO counter;
  if (!write(&counter) || counter.GetPosition() <= 0) return false;
  const int32_t size = counter.GetPosition();
  out.assign(static_cast<size_t>(size) + 1, '\0');
  out[0] = h.Bitmap ? 1 : 2;
  TLocalMemIO io;
  io.Attach(out.data() + 1, size);
  if (!write(&io) || io.GetPosition() != size) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace

bool TSharedBmpHandler::BuildCompareData() {
  if (compareBuilt_) return !compareData_.empty();
  compareBuilt_ = true;
  if (!Bitmap && !Png) return false;
  return SerialisePoolPicture(*this, compareData_);
}

void TSharedBmpHandler::DropCompareData() {
  compareData_.clear();
  compareData_.shrink_to_fit();
  compareBuilt_ = false;
}

bool TSharedBmpHandler::SameAs(TSharedBmpHandler& other) {
  if (Bitmap.has_value() != other.Bitmap.has_value() || Png.has_value() != other.Png.has_value())
    return false;
  if (!Bitmap && !Png) return true;
  // A value whose bytes could not be made is equal to nothing: two pictures
  // that both failed are not known to be the same.
  if (!BuildCompareData() || !other.BuildCompareData()) return false;
  return compareData_ == other.compareData_;
}

bool TSharedBmpHandler::SaveText(TBaseIO* stream, int32_t level) {
  if (Id < 0 || (!Bitmap && !Png)) return true;
  std::string first = "bmp id " + std::to_string(Id) + (Bitmap ? " data " : " datapng ");
  if (level < 0) return PictureToHexText(stream, Bitmap ? &*Bitmap : nullptr, Png ? &*Png : nullptr,
                                         first, -1, 0);
  return PictureToHexText(stream, Bitmap ? &*Bitmap : nullptr, Png ? &*Png : nullptr, first,
                          level, 1);
}

TBitmapPool::~TBitmapPool() { Clear(); }

TSharedBmpHandler* TBitmapPool::AddShared(TSharedBmpHandler* handler) {
  for (TSharedBmpHandler* h = First(); h != nullptr; h = h->Next()) {
    const bool same = h->SameAs(*handler);
    h->DropCompareData();
    if (same) {
      ++h->RefCount;
      handler->DropCompareData();
      delete handler;
      return h;
    }
  }
  handler->DropCompareData();
  Append(handler);
  handler->RefCount = 1;
  return handler;
}

void TBitmapPool::HandlerUnlinked(TPooledHandler* handler) {
  for (auto& set : idSets_)
    for (auto it = set.begin(); it != set.end();)
      it = it->Handler == handler ? set.erase(it) : it + 1;
}

TSharedBmpHandler* TBitmapPool::FindById(int32_t id) {
  TSharedBmpHandler* found = nullptr;
  if (!idSets_.empty()) {
    found = FindInIdSet(id);
  } else {
    for (TSharedBmpHandler* h = First(); h != nullptr && found == nullptr; h = h->Next())
      if (h->Id == id) found = h;
  }
  if (found) ++found->RefCount;
  return found;
}

void TBitmapPool::ClearIds() {
  for (TSharedBmpHandler* h = First(); h != nullptr; h = h->Next()) h->Id = -1;
}

void TBitmapPool::ClearWriteCounts() {
  for (TSharedBmpHandler* h = First(); h != nullptr; h = h->Next()) h->WriteCount = 0;
}

bool TBitmapPool::HasIds() const {
  for (TSharedBmpHandler* h = First(); h != nullptr; h = h->Next())
    if (h->Id >= 0) return true;
  return false;
}

void TBitmapPool::BeginIdSets() {
  idSets_.clear();
  idSets_.emplace_back();
}

void TBitmapPool::EndIdSets() { idSets_.clear(); }

void TBitmapPool::PushIdSet() {
  if (!idSets_.empty()) idSets_.emplace_back();
}

void TBitmapPool::PopIdSet() {
  if (!idSets_.empty()) idSets_.pop_back();
}

TSharedBmpHandler* TBitmapPool::FindInIdSet(int32_t id) const {
  if (idSets_.empty()) return nullptr;
  for (const TIdEntry& e : idSets_.back())
    if (e.Id == id) return e.Handler;
  return nullptr;
}

void TBitmapPool::AddToIdSet(int32_t id, TSharedBmpHandler* handler) {
  if (!idSets_.empty()) idSets_.back().push_back({id, handler});
}

bool TBitmapPool::SaveBitmapsText(TBaseIO* stream, const char* keyword, int32_t level) {
  if (!IOWriteIndentedLine(stream, keyword, level)) return false;
  const int32_t inner = IndentDeeper(level);
  if (!IOWriteIndentedLine(stream, "begin", inner)) return false;
  // By id: the ids are given in the order the saved tree uses the
  // bitmaps, so the section reads the same whatever order the pool holds
  // them in (a binary load pools a subsystem's children before the
  // subsystem's own wallpaper).
  std::vector<TSharedBmpHandler*> numbered;
  for (TSharedBmpHandler* h = First(); h != nullptr; h = h->Next())
    if (h->Id >= 0) numbered.push_back(h);
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const TSharedBmpHandler* a, const TSharedBmpHandler* b) { return a->Id < b->Id; });
  for (TSharedBmpHandler* h : numbered) {
    try {
      h->SaveText(stream, IndentDeeper(inner));
    } catch (...) {
      IOWriteErrorMark(stream);
      break;
    }
  }
  return IOWriteIndentedLine(stream, "end", inner);
}

bool TBitmapPool::LoadBitmapsText(TTextFileStack& reader, const std::string& prefix) {
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string first = AsciiLower(reader.ReadValueView(cursor));
    if (first == "end") return true;
    if (first == "begin" || first.empty() || first == "+") continue;
    if (first != "bmp") {
      const std::string word = first;
      reader.ErrorF("PrefixedSyntaxError", u"%PREFIX: ошибка синтаксиса: \"%TEXT\"", "%PREFIX",
                    prefix.c_str(), "%TEXT", word.c_str());
      continue;
    }
    std::string linePrefix = prefix;
    bool haveId = false;
    int32_t id = -1;
    std::unique_ptr<TBitmapPicture> bitmap;
    std::unique_ptr<QImage> png;
    for (;;) {
      const std::string word = AsciiLower(reader.ReadValueView(cursor));
      if (word.empty()) break;
      if (word == "id") {
        if (reader.ReadInt(cursor, &id)) {
          haveId = true;
          linePrefix = prefix + ", id " + std::to_string(id);
        } else {
          reader.SyntaxError(linePrefix.c_str());
          break;
        }
      } else if (word == "data") {
        bitmap = HexDataBlockToBitmap(&reader, cursor, linePrefix.c_str());
        if (!bitmap) break;  // reported; the block's lines are behind us
      } else if (word == "datapng") {
        png = HexDataBlockToPng(&reader, cursor, linePrefix.c_str());
        if (!png) break;
      } else if (word == "file") {
        const std::string name = UnescapeTextValue(reader.ReadValue(cursor));
        const QString base = AbsoluteFolderOf(reader.SourceName());
        const QString path = ExpandPathMacros(Utf8ToUStr(name), base, true, nullptr, nullptr, true);
        QImage image;
        if (!IsRegularFilePath(path)) {
          reader.ErrorF("FileNotFound", u"%PREFIX: Файл \"%NAME\" не существует", "%PREFIX",
                        linePrefix.c_str(), "%NAME", name.c_str());
        } else {
          if (!ReadImageFile(path, image)) {
            reader.ErrorF("FileReadError", u"%PREFIX: Ошибка чтения из файла \"%NAME\"",
                          "%PREFIX", linePrefix.c_str(), "%NAME", name.c_str());
          } else if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
            png = std::make_unique<QImage>(image);
          } else {
            bitmap = std::make_unique<TBitmapPicture>();
            bitmap->Image = image;
          }
        }
      } else {
        reader.SyntaxError(linePrefix.c_str());
        break;
      }
    }
    if (!haveId || (!bitmap && !png)) continue;
    if (FindInIdSet(id) != nullptr) {
      reader.ErrorF("DuplicateId", u"%PREFIX: повторное использование id %d", "%PREFIX",
                    prefix.c_str(), "%d", std::to_string(id).c_str());
      continue;
    }
    auto* handler = new TSharedBmpHandler;
    if (bitmap) handler->Bitmap = std::move(*bitmap);
    else handler->Png = std::move(*png);
    handler->Id = id;
    Append(handler);  // count 0 until a picture refers to it
    AddToIdSet(id, handler);
  }
  return false;
}

void TBitmapPool::Clear() {
  idSets_.clear();
  DeleteAll();
}

TBitmapPool& BitmapPool() {
  // Never destroyed: pictures of objects that outlive static destruction
  // keep valid handlers.
  static TBitmapPool* pool = new TBitmapPool();
  return *pool;
}

TSharedBmpInstance::~TSharedBmpInstance() { Release(); }

TSharedBmpInstance::TSharedBmpInstance(const TSharedBmpInstance& other) { AssignFrom(other); }

TSharedBmpInstance& TSharedBmpInstance::operator=(const TSharedBmpInstance& other) {
  if (this != &other) AssignFrom(other);
  return *this;
}

const TBitmapPicture* TSharedBmpInstance::Bitmap() const {
  return handler_ && handler_->Bitmap ? &*handler_->Bitmap : nullptr;
}

const QImage* TSharedBmpInstance::Png() const {
  return handler_ && handler_->Png ? &*handler_->Png : nullptr;
}

const QImage* TSharedBmpInstance::Image() const {
  if (const TBitmapPicture* b = Bitmap()) return &b->Image;
  return Png();
}

void TSharedBmpInstance::Release() {
  TSharedBmpHandler* h = handler_;
  handler_ = nullptr;
  if (h == nullptr) return;
  if (h->RefCount > 1) --h->RefCount;
  else delete h;
}

void TSharedBmpInstance::SetBitmap(const TBitmapPicture* bitmap) {
  Release();
  if (bitmap == nullptr) return;
  auto* h = new (std::nothrow) TSharedBmpHandler;
  if (h == nullptr) return;
  h->Bitmap = *bitmap;
  handler_ = BitmapPool().AddShared(h);
}

void TSharedBmpInstance::SetPng(const QImage* png) {
  Release();
  if (png == nullptr) return;
  auto* h = new (std::nothrow) TSharedBmpHandler;
  if (h == nullptr) return;
  h->Png = *png;
  handler_ = BitmapPool().AddShared(h);
}

void TSharedBmpInstance::SetById(int32_t id) {
  Release();
  handler_ = BitmapPool().FindById(id);
}

void TSharedBmpInstance::AssignFrom(const TSharedBmpInstance& other) {
  if (other.handler_ == handler_) return;
  Release();
  handler_ = other.handler_;
  if (handler_) ++handler_->RefCount;
}

void TSharedBmpInstance::MarkSharedUse(int32_t& counter) {
  if (handler_ && handler_->Id < 0) handler_->Id = counter++;
}

void TSharedBmpInstance::SetBitmap(const TBitmapPicture& bitmap, int32_t id) {
  SetBitmap(&bitmap);
  if (!handler_) return;
  handler_->Id = id;
  // Later references by id in the same file find it (the id set of the
  // file being read, when one is open).
  if (BitmapPool().FindInIdSet(id) == nullptr) BitmapPool().AddToIdSet(id, handler_);
}

void TSharedBmpInstance::SetPng(const QImage& png, int32_t id) {
  SetPng(&png);
  if (!handler_) return;
  handler_->Id = id;
  if (BitmapPool().FindInIdSet(id) == nullptr) BitmapPool().AddToIdSet(id, handler_);
}

bool TSharedBmpInstance::BindById(int32_t id) {
  TSharedBmpHandler* h = BitmapPool().FindById(id);
  if (h == nullptr) return false;
  Release();
  handler_ = h;
  return true;
}

TBitmapIdScope::TBitmapIdScope() : nested_(BitmapPool().HasIdSets()) {
  if (nested_) {
    BitmapPool().PushIdSet();
  } else {
    BitmapPool().ClearIds();
    BitmapPool().BeginIdSets();
  }
}

TBitmapIdScope::~TBitmapIdScope() {
  if (nested_) BitmapPool().PopIdSet();
  else BitmapPool().EndIdSets();
}
