#include "remote/session_events_holder.h"

#include <chrono>

#include "foundation/url_encoding.h"
#include "foundation/utf8_ini_file.h"
#include "remote/session_text.h"

namespace {

// The named types with their keys in [Events].
struct TSessionEventKey {
  int32_t Type;
  const char* Key;
};
constexpr TSessionEventKey kSessionEventKeys[] = {
    {kSessionEventStart, "Start"},       {kSessionEventStop, "Stop"},
    {kSessionEventBlock, "Block"},       {kSessionEventNewFile, "NewFile"},
    {kSessionEventEditMode, "EditMode"}, {kSessionEventCalcMode, "CalcMode"},
    {kSessionEventSave, "Save"},         {kSessionEventLoad, "Load"},
};

QString EncodedEventText(const std::string& text, bool convert) {
  return QString::fromStdString(UrlEncodeText(convert ? CopyUtf8String(text) : text, false, false));
}

class TSessionEventVoid : public TSessionEvent {
 public:
  TSessionEventVoid(const TSessionEventTime& time, int32_t type) : TSessionEvent(time), type_(type) {}
  int32_t GetType() const override { return type_; }

 private:
  int32_t type_;
};

class TSessionEventIntStr : public TSessionEvent {
 public:
  TSessionEventIntStr(const TSessionEventTime& time, int32_t type, int32_t number, std::string text)
      : TSessionEvent(time), type_(type), number_(number), text_(std::move(text)) {}
  int32_t GetType() const override { return type_; }

 protected:
  void WriteData(QStringList& lines, bool convert) const override {
    if (type_ == kSessionEventNewFile) lines << QStringLiteral("Action=%1").arg(number_);
    if (type_ == kSessionEventNewFile || type_ == kSessionEventSave)
      lines << QStringLiteral("File=") + EncodedEventText(text_, convert);
  }

 private:
  int32_t type_;
  int32_t number_;
  std::string text_;
};

class TSessionEventBlock : public TSessionEvent {
 public:
  TSessionEventBlock(const TSessionEventTime& time, std::string name, int32_t id, int32_t number,
                     std::string text)
      : TSessionEvent(time), name_(std::move(name)), id_(id), number_(number), text_(std::move(text)) {}
  int32_t GetType() const override { return kSessionEventBlock; }

 protected:
  void WriteData(QStringList& lines, bool convert) const override {
    lines << QStringLiteral("BlockId=%1").arg(id_)
          << QStringLiteral("BlockName=") + EncodedEventText(name_, convert)
          << QStringLiteral("IMsg=%1").arg(number_)
          << QStringLiteral("SMsg=") + QString::fromStdString(JoinSessionText(text_, convert));
  }

 private:
  std::string name_;
  int32_t id_;
  int32_t number_;
  std::string text_;
};

}  // namespace

TSessionEventTime TSessionEventTime::Now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  TSessionEventTime t;
  t.Year = utc.tm_year + 1900;
  t.Month = utc.tm_mon + 1;
  t.Day = utc.tm_mday;
  t.Hour = utc.tm_hour;
  t.Minute = utc.tm_min;
  t.Second = utc.tm_sec;
  t.Millisecond = static_cast<int32_t>(ms % 1000);
  return t;
}

TSessionEvent::~TSessionEvent() = default;

void TSessionEvent::WriteTo(QStringList& lines, bool convert) const {
  lines << QString::asprintf("Time=%d,%02d,%02d,%02d,%02d,%02d,%03d", Time.Year, Time.Month, Time.Day,
                             Time.Hour, Time.Minute, Time.Second, Time.Millisecond)
        << QStringLiteral("Type=%1").arg(GetType());
  WriteData(lines, convert);
}

void TSessionEvent::WriteData(QStringList&, bool) const {}

TSessionEventsHolder::TSessionEventsHolder() = default;
TSessionEventsHolder::~TSessionEventsHolder() = default;

bool TSessionEventsHolder::IsEnabled(int32_t type) const {
  std::lock_guard<std::mutex> guard(lock_);
  return type >= 0 && type < 255 && flags_.test(size_t(type));
}

bool TSessionEventsHolder::Add(std::unique_ptr<TSessionEvent> event) {
  std::lock_guard<std::mutex> guard(lock_);
  const int32_t type = event->GetType();
  if (maxCount_ <= 0 || type < 0 || type >= 255 || !flags_.test(size_t(type))) return false;
  events_.push_back(std::move(event));
  while (int64_t(events_.size()) > maxCount_) events_.pop_front();
  return true;
}

bool TSessionEventsHolder::AddEvent(int32_t type) {
  return Add(std::make_unique<TSessionEventVoid>(Clock(), type));
}

bool TSessionEventsHolder::AddIntStrEvent(int32_t type, int32_t number, const std::string& text) {
  return Add(std::make_unique<TSessionEventIntStr>(Clock(), type, number, text));
}

bool TSessionEventsHolder::AddBlockEvent(const std::string& blockName, int32_t blockId,
                                         const std::string& text, int32_t number) {
  return Add(std::make_unique<TSessionEventBlock>(Clock(), blockName, blockId, number, text));
}

void TSessionEventsHolder::ReadSessionSettings(const TUTF8MemIniFile& ini) {
  const QString section = QStringLiteral("Events");
  std::lock_guard<std::mutex> guard(lock_);
  maxCount_ = ini.ReadInteger(section, QStringLiteral("MaxCount"), maxCount_);
  save_ = ini.ReadInteger(section, QStringLiteral("Save"), save_);
  flags_.reset();
  const QString flags = ini.ReadString(section, QStringLiteral("Flags"), QString());
  for (qsizetype i = 0; i < 255 && i < flags.size(); ++i)
    if (flags[i] == u'1') flags_.set(size_t(i));
}

bool TSessionEventsHolder::ReadSettings(const TUTF8MemIniFile& commandIni, TUTF8MemIniFile* sessionIni) {
  const QString section = QStringLiteral("Events");
  QStringList keys;
  commandIni.ReadSection(section, keys);
  // A section without keys reads as absent; nothing would change anyway.
  if (keys.isEmpty()) return false;
  bool changed = false;
  QString flagsText;
  int32_t maxCount = 0, save = 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    const int32_t oldMax = maxCount_, oldSave = save_;
    const std::bitset<255> oldFlags = flags_;
    maxCount_ = commandIni.ReadInteger(section, QStringLiteral("MaxCount"), maxCount_);
    save_ = commandIni.ReadInteger(section, QStringLiteral("Save"), save_);
    for (const TSessionEventKey& key : kSessionEventKeys)
      flags_.set(size_t(key.Type),
                 commandIni.ReadBool(section, QString::fromLatin1(key.Key), flags_.test(size_t(key.Type))));
    changed = oldMax != maxCount_ || oldSave != save_ || oldFlags != flags_;
    maxCount = maxCount_;
    save = save_;
  }
  if (changed && sessionIni) {
    flagsText = FlagsText();
    sessionIni->WriteString(section, QStringLiteral("MaxCount"), QString::number(maxCount));
    sessionIni->WriteString(section, QStringLiteral("Save"), QString::number(save));
    sessionIni->WriteString(section, QStringLiteral("Flags"), flagsText);
  }
  return changed;
}

void TSessionEventsHolder::WriteEvents(QStringList& lines, bool convert) {
  std::lock_guard<std::mutex> guard(lock_);
  if (events_.empty()) return;
  int32_t left = int32_t(events_.size());
  lines << QStringLiteral("[Events]");
  const qsizetype countLine = lines.size();
  lines << QString() << QString();
  int32_t k = 0;
  while (!events_.empty()) {
    lines << QStringLiteral("[Event_%1]").arg(k);
    events_.front()->WriteTo(lines, convert);
    events_.pop_front();
    --left;
    ++k;
    if (save_ >= 0 && k >= save_) break;
  }
  lines[countLine] = QStringLiteral("Count=%1").arg(k);
  lines[countLine + 1] = QStringLiteral("Left=%1").arg(left);
}

void TSessionEventsHolder::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  events_.clear();
}

int32_t TSessionEventsHolder::Count() const {
  std::lock_guard<std::mutex> guard(lock_);
  return int32_t(events_.size());
}

int32_t TSessionEventsHolder::MaxCount() const {
  std::lock_guard<std::mutex> guard(lock_);
  return maxCount_;
}

int32_t TSessionEventsHolder::Save() const {
  std::lock_guard<std::mutex> guard(lock_);
  return save_;
}

void TSessionEventsHolder::SetLimits(int32_t maxCount, int32_t save) {
  std::lock_guard<std::mutex> guard(lock_);
  maxCount_ = maxCount;
  save_ = save;
}

void TSessionEventsHolder::SetEnabled(int32_t type, bool on) {
  std::lock_guard<std::mutex> guard(lock_);
  if (type >= 0 && type < 255) flags_.set(size_t(type), on);
}

QString TSessionEventsHolder::FlagsText() const {
  std::lock_guard<std::mutex> guard(lock_);
  QString text(255, u'0');
  for (size_t i = 0; i < 255; ++i)
    if (flags_.test(i)) text[qsizetype(i)] = u'1';
  return text;
}
