#pragma once
// How the foundation shows messages, reads translated texts and brackets its
// modal waits. The translations and the message boxes belong to the interface
// texts, which build on the foundation; so the foundation calls only the
// services below, and the interface texts install their own at start-up
// (InstallInterfaceTextServices(), which the program and the test mains
// call).
//
// With nothing installed (before start-up, and in the small programs that
// link only the foundation) the services behave as switched-off message
// boxes: a message goes to the debug log after "Сообщение: " with its
// built-in Russian text and its placeholders filled, and the answer is 2
// (Cancel), so a caller that asks a question takes the silence as a refusal;
// a translated text is its built-in default; the modal bracket does nothing;
// a fatal out-of-memory message still throws TOutOfMemoryError.
//
// Flags and answers are the classic message-box values
// (platform/message_box_flags.h). Any thread may call; the installed
// services decide where a box is shown.

#include <QString>

#include <cstdint>
#include <new>
#include <optional>
#include <string>

// What a fatal out-of-memory message throws: a std::bad_alloc whose text is
// "out of memory".
class TOutOfMemoryError : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "out of memory"; }
};

class TMessageServices {
 public:
  virtual ~TMessageServices();

  // A box whose text is the message `key` (kind 2) of `group` (null:
  // "Messages") in the current interface language, else `defaultText`;
  // `placeholders` (name/value pairs of UTF-8 texts ended by a null name;
  // null for none) are then filled in list order (foundation/placeholders.h).
  // A null caption means the main window's title. Answers the button.
  virtual int MessageBox(const char* group, const char* key, const char16_t* defaultText,
                         const char16_t* caption, int flags, const char* const* placeholders);
  // A box with `text` as it stands.
  virtual int ShowText(const QString& text, const char16_t* caption, int flags);
  // The text of `key` and `kind` in `group` (null: "Messages"), UTF-8, or
  // `defaultText` when no language is chosen or the translation lacks it.
  virtual std::string Text(const char* group, const char* key, int32_t kind,
                           const char16_t* defaultText);
  // Asks the program to end (after a fatal message); by default nothing.
  virtual void RequestTerminate();
  // Around a modal wait: the main window's command queue is held and the
  // modal-window count raised until the matching EndModal.
  virtual void BeginModal();
  virtual void EndModal();
};

// The installed services; never null (the switched-off defaults when none
// is installed).
TMessageServices* MessageServices();
// Installs `services` (not owned; they must outlive every caller); null
// restores the defaults.
TMessageServices* InstallMessageServices(TMessageServices* services);

// A box by key of the group "Messages", no caption.
int MessageByKey(int flags, const char* key, const char16_t* defaultText,
                 const char* const* placeholders = nullptr);

// BeginModal for the life of the object, EndModal also when an exception
// passes.
class TModalWait {
 public:
  TModalWait() { MessageServices()->BeginModal(); }
  ~TModalWait() { MessageServices()->EndModal(); }
  TModalWait(const TModalWait&) = delete;
  TModalWait& operator=(const TModalWait&) = delete;
};

// Ready-made messages that the foundation shows itself (the interface texts
// declare the others).
// "MemMsg"; when fatal, then asks the program to end and throws
// TOutOfMemoryError (also on other threads, where a box is only queued).
void OutOfMemoryMsg(bool fatal);
// "IniFileMsg"; a detail (the file and the reason) follows it on a line of
// its own.
int IniFileErrorMsg(const std::string& detail = std::string());
// "FileWriteErrorMsg" with the file name; a reason (may be empty) follows
// it on a line of its own.
int FileWriteErrorMsg(const QString& fileName, const std::string& reason = std::string());
// Save exceptions: fixed English texts with the identifiers of the block or
// connection (the scheme layer passes them), flags 16, no caption.
void BlockSaveExceptionMsg(std::optional<int32_t> blockId, int32_t code);
void BlockBodySaveExceptionMsg(int32_t blockId);
void ConnSaveExceptionMsg(int32_t connectionId, int32_t code);
