/*
 * Brings each request for a message box to one point, ShowOnMainThread, which calls the installed
 * presenter or notes the box as unshown. The public functions pack copies of their arguments into
 * a closure, and OnMainThreadOrQueued runs it at once or leaves it to the main thread's event
 * loop. Boxes by key look up and fill their text inside that closure, so the language file is read
 * where the box is shown. The presenter and the sink are the state shared between calls, and until
 * a presenter is set each box answers 2.
 */
#include "interface_texts/message_boxes.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <charconv>
#include <functional>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/line_breaks.h"
#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"
#include "interface_texts/application_end.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/interface_paths.h"
#include "interface_texts/modal_windows.h"
#include "foundation/placeholders.h"
#include "platform/class_names.h"

namespace {

// Null until a presenter is installed. Atomic, so that installing one does not race with a box
// being shown on another thread.
std::atomic<TMessageBoxPresenter> gPresenter{nullptr};
std::atomic<TSilencedBoxSink> gSilencedBoxSink{nullptr};

// Without an application object there is no event loop to queue to, so the calling thread counts
// as the main one and the box runs directly.
bool OnMainThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

// Runs `show` now on the main thread; from any other thread queues it to the
// main thread and answers 2 at once.
int OnMainThreadOrQueued(std::function<int()> show) {
  if (OnMainThread()) return show();
  QCoreApplication* app = QCoreApplication::instance();
  try {
    // The closure may run long after the caller has returned, so it must own all it uses; a
    // captured raw pointer could dangle by then. The pressed button is dropped here, since nobody
    // waits for it.
    QMetaObject::invokeMethod(app, [show = std::move(show)] { show(); }, Qt::QueuedConnection);
  } catch (...) {
    // Out of memory while queueing: the box is lost, the answer stays 2.
  }
  return 2;
}

// A caller's C text kept until the queued box runs.
std::optional<QString> CopyOf(const char16_t* text) {
  // Null stays distinct from empty: a null caption later becomes the main window's title, while an
  // empty one stays empty.
  if (!text) return std::nullopt;
  return UStrFromChars(text);
}
const char16_t* CharsOf(const std::optional<QString>& text) {
  return text ? UStrChars(*text) : nullptr;
}

// A placeholder list kept until the queued box runs.
class TPlaceholderCopy {
 public:
  // Walks the list two entries at a time and tests just the name for the end, so the closing null
  // must stand in a name's place. A null value is stored as "": {"%A", "1", "%B", null, null}
  // becomes "%A", "1", "%B", "".
  explicit TPlaceholderCopy(const char* const* list) {
    if (list) {
      for (; list[0]; list += 2) {
        texts_.emplace_back(list[0]);
        texts_.emplace_back(list[1] ? list[1] : "");
      }
    }
  }
  // The pointers are made anew per call because the object moves along with its closure, and a
  // moved short string may keep its characters at a new address. They hold while this object lives
  // unchanged.
  std::vector<const char*> List() const {
    std::vector<const char*> list;
    for (const std::string& t : texts_) list.push_back(t.c_str());
    list.push_back(nullptr);
    return list;
  }

 private:
  std::vector<std::string> texts_;
};

// Constructing std::string from a null pointer is undefined, so null is kept as an empty optional.
std::optional<std::string> OptionalCopy(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

void LogSilencedBox(const QString& text) {
  if (LogLevel.load() != 0) DebugLogMessage(text, u"Сообщение: ", true);
}

int ShowOnMainThread(const QString& text, const char16_t* caption, int flags) {
  // Loaded once, so the pointer tested below is the one called, even if another thread replaces
  // the presenter in between.
  TMessageBoxPresenter presenter = gPresenter.load();
  if (NoMessageBoxes || UnattendedRun || !presenter) {
    NoteUnshownBox(text, flags);
    return 2;
  }
  const QString title = caption ? UStrFromChars(caption) : MainFormServices()->TitleText();
  // Declared before the mark, so it is destroyed after it: ModalBoxMark is restored first, then
  // the command queue is released. Both happen also when the presenter throws.
  TModalBracket bracket;
  // Restores the earlier value instead of writing 0, because one box can open while another is up.
  // The inner box saves 1 and puts 1 back, and the outer one then restores what it found.
  struct TMark {
    uint8_t saved = ModalBoxMark;
    TMark() { ModalBoxMark = 1; }
    ~TMark() { ModalBoxMark = saved; }
  } mark;
  return presenter(text, title, flags);
}

// The message text of a box by key, with the default when no language is
// chosen or the translation lacks it.
QString MessageText(const char* group, const char* key, const char16_t* defaultText) {
  const char16_t* fallback = defaultText ? defaultText : u"";
  // Tested when the closure runs, so a queued box uses the language current when it is shown, not
  // when it was asked for.
  if (!key || CurrentInterfaceLanguage.GetUtf8().empty()) return UStrFromChars(fallback);
  TInterfaceGroupHolder holder;
  holder.LoadObject(GetLanguageFilePath(), group ? group : "Messages", key);
  return Utf8StrToUnicode(WideToLfText(holder.GetWideText(2, fallback)));
}

int ByKey(const char* group, const char* key, const char16_t* defaultText,
          const char16_t* caption, int flags) {
  // A null group and a null key survive the copying, since MessageText gives them meaning: the
  // first selects "Messages", the second skips the lookup and takes the default text.
  return OnMainThreadOrQueued([group = OptionalCopy(group), key = OptionalCopy(key),
                               text = CopyOf(defaultText), title = CopyOf(caption), flags] {
    const QString message = MessageText(group ? group->c_str() : nullptr,
                                        key ? key->c_str() : nullptr, CharsOf(text));
    return ShowOnMainThread(message, CharsOf(title), flags);
  });
}

int ByKeyFmt(int flags, const char* group, const char* key, const char16_t* defaultText,
             const char16_t* caption, const char* const* placeholders) {
  return OnMainThreadOrQueued([group = OptionalCopy(group), key = OptionalCopy(key),
                               text = CopyOf(defaultText), title = CopyOf(caption), flags,
                               list = TPlaceholderCopy(placeholders)] {
    const QString message = MessageText(group ? group->c_str() : nullptr,
                                        key ? key->c_str() : nullptr, CharsOf(text));
    // Filling comes after the lookup, so a translation can place the placeholders in its own
    // order. The temporary vector from List() lives until the end of this statement, long enough
    // for the call.
    const std::string filled = ReplacePlaceholdersV(UStrChars(message), list.List().data());
    return ShowOnMainThread(Utf8StrToUnicode(filled), CharsOf(title), flags);
  });
}

std::string Decimal(int64_t value) {
  // The longest int64_t, -9223372036854775808, takes 20 characters, so the conversion cannot run
  // out of room and `ec` needs no check. to_chars writes no closing null, hence the string built
  // from a range.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

}  // namespace

void SetMessageBoxPresenter(TMessageBoxPresenter presenter) { gPresenter.store(presenter); }
TMessageBoxPresenter GetMessageBoxPresenter() { return gPresenter.load(); }
void SetSilencedBoxSink(TSilencedBoxSink sink) { gSilencedBoxSink.store(sink); }

void NoteUnshownBox(const QString& text, int flags) {
  LogSilencedBox(text);
  if (TSilencedBoxSink sink = gSilencedBoxSink.load()) sink(text, flags);
}

int ShowMessageBox(const char16_t* text, const char16_t* caption, int flags) {
  // A null text becomes an empty message, but a null caption is passed on as null to keep its
  // meaning.
  return ShowMessageBoxUStr(text ? UStrFromChars(text) : QString(), caption, flags);
}

int ShowMessageBoxUtf8(const char* text, const char16_t* caption, int flags) {
  return ShowMessageBoxUStr(Utf8CStrToUStr(text), caption, flags);
}

int ShowMessageBoxUtf8Str(const std::string& text, const char16_t* caption, int flags) {
  return ShowMessageBoxUStr(Utf8ToUStr(text), caption, flags);
}

int ShowMessageBoxUStr(const QString& text, const char16_t* caption, int flags) {
  // Copying a QString shares its data under an atomic count, so capturing the text by value is
  // cheap and works across threads.
  return OnMainThreadOrQueued([text, title = CopyOf(caption), flags] {
    return ShowOnMainThread(text, CharsOf(title), flags);
  });
}

int MessageBoxByKey(const char* key, const char16_t* defaultText, const char16_t* caption,
                    int flags) {
  return ByKey(nullptr, key, defaultText, caption, flags);
}

int MessageBoxByGroupKey(const char* group, const char* key, const char16_t* defaultText,
                         int flags, const char16_t* caption) {
  return ByKey(group, key, defaultText, caption, flags);
}

int MessageBoxByFormKey(const QObject* window, const char* key, const char16_t* defaultText,
                        int flags, const char16_t* caption) {
  // The class name is read before any queueing, so the window need not exist any more when the box
  // appears. An empty name falls back to the group "Messages".
  const std::string group = ClassNameOf(window);
  return ByKey(group.empty() ? nullptr : group.c_str(), key, defaultText, caption, flags);
}

int MessageBoxByKeyFmt(int flags, const char* key, const char16_t* defaultText,
                       const char* const* placeholders) {
  return ByKeyFmt(flags, nullptr, key, defaultText, nullptr, placeholders);
}

int MessageBoxByKeyFmtCaption(int flags, const char* key, const char16_t* defaultText,
                              const char16_t* caption, const char* const* placeholders) {
  return ByKeyFmt(flags, nullptr, key, defaultText, caption, placeholders);
}

int MessageBoxByGroupKeyFmt(int flags, const char* group, const char* key,
                            const char16_t* defaultText, const char16_t* caption,
                            const char* const* placeholders) {
  return ByKeyFmt(flags, group, key, defaultText, caption, placeholders);
}

int ClipboardErrorMsg() {
  return MessageBoxByKey("ClipboardMsg", u"Ошибка чтения/записи буфера обмена", nullptr, 16);
}

void ReportControllerLinkError() {
  if (LogLevel.load() != 0) {
    LogIndent.store(0);
    DebugLogTimed(nullptr, u" - ОШИБКА СВЯЗИ С УПРАВЛЯЮЩИМ ПРИЛОЖЕНИЕМ", true);
  }
  // On the main thread the box is answered before the application is asked to end. From another
  // thread it is only queued, and the request below goes out without waiting for it.
  if (!UnattendedRun) {
    MessageBoxByKey("RemoteErrorMsg", u"Ошибка связи с управляющим приложением", nullptr, 16);
  }
  RequestApplicationTerminate();
}

void NameRulesMsg(const std::string& name, int32_t maxLength) {
  OnMainThreadOrQueued([name, maxLength] {
    std::string message =
        "\"%v\" не может использоваться в качестве имени переменной. Допустимые имена "
        "переменных должны:\n - содержать только латинские буквы, цифры и знак '_',\n%msg - не "
        "начинаться с цифры.\nВведите другое имя.";
    std::string lengthLine = " - быть не длиннее %d символов\n";
    if (!CurrentInterfaceLanguage.GetUtf8().empty()) {
      TInterfaceGroupHolder holder;
      // One load of the group serves both lookups below.
      holder.LoadGroup(GetLanguageFilePath(), "Messages");
      if (maxLength != 0) lengthLine = holder.GetText("BadVarNameMsg1", 2, lengthLine.c_str());
      message = holder.GetText("BadVarNameMsg", 2, message.c_str());
    }
    std::string insert;
    // With `maxLength` 0 the insert stays empty, so "%msg" vanishes from the message. With 31 the
    // built-in rule reads "быть не длиннее 31 символов".
    if (maxLength != 0) {
      insert = ReplacePlaceholdersUtf8(lengthLine.c_str(), "%d", Decimal(maxLength).c_str()) + "\n";
    }
    // The rule lines first, so that a name holding "%msg" stays as typed.
    message = ReplacePlaceholdersUtf8(message.c_str(), "%msg", insert.c_str());
    message = ReplacePlaceholdersUtf8(message.c_str(), "%v", name.c_str());
    return ShowOnMainThread(Utf8StrToUnicode(message), nullptr, 48);
  });
}

// 52 is 48 + 4, a warning with Yes and No, and 6 is Yes. A box that is queued or not shown answers
// 2, which gives false here, so editing stays refused.
bool LibBlockEditWarning() {
  return MessageBoxByKey("LibBlockEditWarningOff",
                         u"Разрешить в дальнейшем для библиотечных блоков изменение важных "
                         u"параметров, которые могут повлиять на работоспособность блока?",
                         nullptr, 52) == 6;
}

// 64 carries no button bits, so the box has just an OK button. A result of 2 can mean that it was
// queued or not shown.
int BlockVarNameHelpMsg() {
  return MessageBoxByKey(
      "BlockVarNameHelpMsg",
      u"Имя переменной блока может содержать только латинские буквы, цифры и знак '_', и не "
      u"должно начинаться с цифры. После имени переменной можно через пробел указать "
      u"комментарий, который будет отображаться в меню подключения связи. Если заключить "
      u"комментарий в кавычки, он будет отображаться в меню подключения связи и в схеме рядом с "
      u"точкой подключения ВМЕСТО имени переменной.",
      nullptr, 64);
}

int BusChannelNameHelpMsg() {
  return MessageBoxByKey(
      "BusChannelNameHelpMsg",
      u"Имя канала шины может содержать только латинские буквы, цифры и знак '_', и не должно "
      u"начинаться с цифры. После имени канала можно через пробел указать комментарий, который "
      u"будет отображаться в меню подключения связи. Если заключить комментарий в кавычки, он "
      u"будет отображаться в меню подключения связи к шине и в схеме рядом с точкой подключения "
      u"ВМЕСТО имени канала.",
      nullptr, 64);
}

int PicEditVarNameFieldMsg() {
  return MessageBoxByKey(
      "PicEdit_VarNameField",
      u"В это поле может вводиться имя переменной блока или имя динамической переменной с "
      u"префиксом \"$DYN\", \"$PARENT\", \"$SEARCH\" или \"$ROOT\" (подробнее - в описании "
      u"пользователя)",
      nullptr, 64);
}

int PicEditConstFieldMsg() {
  return MessageBoxByKey("PicEdit_ConstField",
                         u"В это поле может вводиться вещественное или целое значение", nullptr,
                         64);
}

// Has a key of its own instead of joining the two texts above, so each translation supplies the
// whole sentence and must be kept in step with theirs.
int PicEditVarNameOrConstFieldMsg() {
  return MessageBoxByKey(
      "PicEdit_VarNameOrConstField",
      u"В это поле может вводиться имя переменной блока, имя динамической переменной с "
      u"префиксом \"$DYN\", \"$PARENT\", \"$SEARCH\" или \"$ROOT\" (подробнее - в описании "
      u"пользователя) или значение константы",
      nullptr, 64);
}
