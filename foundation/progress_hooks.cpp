#include "foundation/progress_hooks.h"

#include "foundation/shell_services.h"

namespace {
TLoadingProgressTextSource gLoadingProgressSource = nullptr;
}  // namespace

void SetLoadingProgressTextSource(TLoadingProgressTextSource source) {
  gLoadingProgressSource = source;
}

QString LoadingProgressText() {
  if (gLoadingProgressSource != nullptr) return gLoadingProgressSource();
  return QStringLiteral(u"Загрузка: %d%");
}

bool RemoteProgressActive() { return ProgrDelay > 0; }
