#pragma once
// Message boxes. Every box of the program, and every box a model library asks
// for, ends here: a text looked up by key (group "Messages" unless named) in
// the current interface language with a built-in Russian default, named
// placeholders filled by plain replacement, and the box shown on the main
// thread while the main window's command queue is held.
//
// Flags and results are the classic message-box values (platform/
// message_box_flags.h): 16 error, 32 question, 48 warning, 64 information;
// 0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No; results 1 OK, 2 Cancel,
// 6 Yes, 7 No. With message boxes switched off (NoMessageBoxes,
// UnattendedRun) or no presenter installed, no box is shown: the text goes to
// the debug log after "Сообщение: " and the answer is 2, so a caller that
// asks a question must take 2 as a refusal.
//
// Threads: a box asked for on any other thread is queued to the main thread
// (shown there later) and the caller gets 2 at once; no widget is ever made
// or touched outside the main thread.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

// TOutOfMemoryError and the ready-made messages the foundation shows itself
// (OutOfMemoryMsg, IniFileErrorMsg, the save exceptions).
#include "foundation/message_services.h"

class QObject;

// Shows one box on the main thread and returns the pressed button. The
// widget layer installs one (interface_texts/ui); tests install fakes.
using TMessageBoxPresenter = int (*)(const QString& text, const QString& caption, int flags);
void SetMessageBoxPresenter(TMessageBoxPresenter presenter);
TMessageBoxPresenter GetMessageBoxPresenter();

// Where the texts of boxes that are switched off go besides the debug log
// (a run without windows prints them, so nothing it was told is lost).
// Called on the main thread, or on the thread of a box nobody can take
// (NoteUnshownBox); null: nowhere.
using TSilencedBoxSink = void (*)(const QString& text, int flags);
void SetSilencedBoxSink(TSilencedBoxSink sink);
// A box that is not shown: its text goes to the debug log and the sink.
void NoteUnshownBox(const QString& text, int flags);

// Plain boxes, no translation. A null caption means the main window's title.
int ShowMessageBox(const char16_t* text, const char16_t* caption, int flags);
int ShowMessageBoxUtf8(const char* text, const char16_t* caption, int flags);
int ShowMessageBoxUtf8Str(const std::string& text, const char16_t* caption, int flags);
int ShowMessageBoxUStr(const QString& text, const char16_t* caption, int flags);

// Boxes by key. The text is the kind-2 text of the object `key` in the group
// ("Messages" for a null group); a translated text (or the default, once a
// language is chosen) has its CR LF pairs turned into LF. Placeholder lists
// are pairs of UTF-8 C texts (name, value) ended by a null name, filled in
// list order (foundation/placeholders.h).
int MessageBoxByKey(const char* key, const char16_t* defaultText, const char16_t* caption,
                    int flags);
int MessageBoxByGroupKey(const char* group, const char* key, const char16_t* defaultText,
                         int flags, const char16_t* caption);
// The group is the class name of `window` ("TSetupForm").
int MessageBoxByFormKey(const QObject* window, const char* key, const char16_t* defaultText,
                        int flags, const char16_t* caption);
int MessageBoxByKeyFmt(int flags, const char* key, const char16_t* defaultText,
                       const char* const* placeholders);
int MessageBoxByKeyFmtCaption(int flags, const char* key, const char16_t* defaultText,
                              const char16_t* caption, const char* const* placeholders);
int MessageBoxByGroupKeyFmt(int flags, const char* group, const char* key,
                            const char16_t* defaultText, const char16_t* caption,
                            const char* const* placeholders);

// Ready-made messages (more in foundation/message_services.h).
int ClipboardErrorMsg();
// The link to a controlling program broke: logged, shown unless unattended,
// and the application is asked to end.
void ReportControllerLinkError();
// A variable name that the naming rules reject; `maxLength` 0 leaves out the
// length rule.
void NameRulesMsg(const std::string& name, int32_t maxLength);
// True when the user allows editing important parameters of library blocks.
bool LibBlockEditWarning();
int BlockVarNameHelpMsg();
int BusChannelNameHelpMsg();
int PicEditVarNameFieldMsg();
int PicEditConstFieldMsg();
int PicEditVarNameOrConstFieldMsg();
