/*
 * Supplies the refusal mark, the conversion between stored bodies and memo text, and the events
 * that carry notices to a window. A notice number is mapped to a registered Qt event type when it
 * is posted or sent, and NoticeOfEvent maps it back on arrival.
 */
#include "windows/forms/form_parts.h"

#include <QCoreApplication>
#include <QFont>
#include <QPlainTextEdit>
#include <QPalette>
#include <QWidget>

namespace wv3 {

namespace {

constexpr const char* kRefusedProperty = "wv3Refused";

class TNoticeEvent : public QEvent {
 public:
  explicit TNoticeEvent(int notice) : QEvent(NoticeEventType(notice)) {}
};

}  // namespace

// The state is also kept as a property, so FieldMarkedRefused need not compare colours.
void MarkRefusedField(QWidget* field, bool refused) {
  if (!field) return;
  field->setProperty(kRefusedProperty, refused);
  QPalette palette = field->palette();
  const QColor base = refused ? QColor(Qt::yellow) : QPalette().color(QPalette::Base);
  palette.setColor(QPalette::Base, base);
  field->setPalette(palette);
}

bool FieldMarkedRefused(const QWidget* field) {
  return field && field->property(kRefusedProperty).toBool();
}

QPlainTextEdit* FunctionCodeMemo(QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(15);
  memo->setFont(mono);
  return memo;
}

QString BodyToMemoText(const std::string& body) {
  QString text = QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size()));
  // CR LF goes first: replacing single CRs before it would turn each pair into two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // One break is removed, matching the one MemoTextToBody adds: "a\r\nb\r\n" shows as "a\nb" and
  // is stored the same again.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

std::string MemoTextToBody(const QString& text) {
  if (text.isEmpty()) return {};
  std::string body;
  for (const QString& line : text.split(QLatin1Char('\n'))) body += line.toStdString() + "\r\n";
  return body;
}

QEvent::Type NoticeEventType(int notice) {
  // Static, so the types are registered once per run and stay equal for sender and receiver.
  static const int types[3] = {QEvent::registerEventType(), QEvent::registerEventType(),
                               QEvent::registerEventType()};
  switch (notice) {
    case NoticeDependentsInner: return static_cast<QEvent::Type>(types[0]);
    case NoticeListChanged: return static_cast<QEvent::Type>(types[1]);
    case NoticeDependents: return static_cast<QEvent::Type>(types[2]);
    default: return QEvent::None;
  }
}

int NoticeOfEvent(const QEvent* event) {
  if (!event) return 0;
  for (int notice : {NoticeDependentsInner, NoticeListChanged, NoticeDependents})
    if (event->type() == NoticeEventType(notice)) return notice;
  return 0;
}

void PostNotice(QWidget* window, int notice) {
  // The event queue takes ownership and deletes the event, so it must be on the heap; SendNotice
  // can use a local one.
  if (window) QCoreApplication::postEvent(window, new TNoticeEvent(notice));
}

void SendNotice(QWidget* window, int notice) {
  if (!window) return;
  TNoticeEvent event(notice);
  QCoreApplication::sendEvent(window, &event);
}

}  // namespace wv3
