#include "foundation/shared_areas.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdint>

#include "foundation/debug_log.h"
#include "platform/file_time.h"

namespace {

QString Quoted(const QString& name) { return u'"' + name + u'"'; }

void LogFailure(const QString& text) {
  if (LogLevel.load() != 0) DebugLogWriteStr(text, true);
}

void LogCannotCreate(const QString& name, uint32_t size) {
  LogFailure(QStringLiteral("Ошибка создания области памяти ") + Quoted(name) + QStringLiteral(" (") +
             QString::number(size) + u')');
}

void LogCannotMap(const QString& name, uint32_t size) {
  LogFailure(QStringLiteral("Невозможно подключить область ") + Quoted(name) + QStringLiteral(" (") +
             QString::number(size) + u')');
}

QString MadeUpNameBase() {
  QString base = QCoreApplication::applicationFilePath();
  base.replace(u'\\', u'_').replace(u':', u'_');
  return base;
}

// Maps the view or gives up the handle.
bool MapOrClose(TSharedMemoryHandle* h, const QString& name, uint32_t size,
                TSharedMemoryHandle** handle, void** view) {
  void* v = MapSharedMemory(h, size);
  if (!v) {
    CloseSharedMemory(h);
    LogCannotMap(name, size);
    return false;
  }
  *handle = h;
  *view = v;
  return true;
}

}  // namespace

bool CreateSharedArea(QString& name, uint32_t size, TSharedMemoryHandle** handle, void** view) {
  if (!handle || !view) return false;
  *handle = nullptr;
  *view = nullptr;
  TSharedMemoryStatus status = TSharedMemoryStatus::CannotCreate;
  TSharedMemoryHandle* h = nullptr;
  const bool given = !name.isEmpty();
  if (given) {
    h = CreateSharedMemory(name, size, &status);
  } else {
    const QString base = MadeUpNameBase();
    // The number after the tick counts every made-up name of the process:
    // two areas made within one millisecond (the first one closed already)
    // must not share a name, or a reader of the first would map the second.
    static std::atomic<uint32_t> madeUpNames{0};
    for (int32_t attempt = 0; attempt < kSharedAreaNameAttempts; ++attempt) {
      name = base + QString::number(static_cast<int32_t>(TickCount32())) +
             QString::number(madeUpNames.fetch_add(1, std::memory_order_relaxed));
      h = CreateSharedMemory(name, size, &status);
      if (status != TSharedMemoryStatus::AlreadyExists) break;
    }
  }
  if (!h) {
    // A made-up name that was taken every time counts as no area at all.
    if (given && status == TSharedMemoryStatus::AlreadyExists)
      LogFailure(QStringLiteral("Область уже существует: ") + Quoted(name));
    else
      LogCannotCreate(name, size);
    return false;
  }
  return MapOrClose(h, name, size, handle, view);
}

bool OpenSharedArea(const QString& name, uint32_t size, TSharedMemoryHandle** handle,
                    void** view) {
  if (!handle || !view) return false;
  *handle = nullptr;
  *view = nullptr;
  TSharedMemoryStatus status = TSharedMemoryStatus::NotFound;
  TSharedMemoryHandle* h = OpenSharedMemory(name, &status);
  if (!h) {
    LogFailure(QStringLiteral("Область памяти не найдена: ") + Quoted(name) + QStringLiteral(" (") +
               QString::number(size) + u')');
    return false;
  }
  return MapOrClose(h, name, size, handle, view);
}
