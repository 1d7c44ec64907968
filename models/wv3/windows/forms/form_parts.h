#pragma once
// Small pieces every window of the library's setup dialogs uses: controls
// named as the code refers to them, the yellow mark of a refused name, and
// the custom events by which frames tell their window about changes.

#include <QEvent>
#include <QString>
#include <string>

class QPlainTextEdit;
class QWidget;

class QWidget;

namespace wv3 {

// The control gets `name` as its object name (the key of its translation).
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A refused name is shown on yellow, anything else on the window colour.
void MarkRefusedField(QWidget* field, bool refused);
bool FieldMarkedRefused(const QWidget* field);

// A function body as its text field shows it (line feeds, no line break
// after the last line), and the field's text as a body: every line ended
// by CR LF, as bodies are kept; an empty field gives an empty body.
QString BodyToMemoText(const std::string& body);
std::string MemoTextToBody(const QString& text);
// The memo of a function's C text: unwrapped, in a fixed-width font.
QPlainTextEdit* FunctionCodeMemo(QWidget* parent);

// The notices of the library's frames to their window (the numbers the
// windows know them by): a list changed; functions or output tables
// changed with it (the inner-functions window uses the first number).
enum TWindowNotice : int { NoticeDependentsInner = 1024, NoticeListChanged = 1026,
                           NoticeDependents = 1027 };
QEvent::Type NoticeEventType(int notice);
// The notice number an event carries; 0 for any other event.
int NoticeOfEvent(const QEvent* event);
// Posted: handled later by the window's event loop; sent: handled now.
void PostNotice(QWidget* window, int notice);
void SendNotice(QWidget* window, int notice);

}  // namespace wv3
