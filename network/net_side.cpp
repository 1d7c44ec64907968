#include "network/net_side.h"

#include <QTimer>

TNetSide::TNetSide() : Context_(std::make_unique<QObject>()) {
  Timer_ = new QTimer(Context_.get());
  Timer_->setInterval(1000);
  // The tick reaches the side only from the event loop, so never while it
  // is being made or destroyed.
  QObject::connect(Timer_, &QTimer::timeout, Context_.get(), [this] { TimerTick(); });
  Timer_->start();
}

TNetSide::~TNetSide() = default;

void TNetSide::Changed() {
  if (ViewChanged) ViewChanged();
}
