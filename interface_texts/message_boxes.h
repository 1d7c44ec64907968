#pragma once
// Message boxes: plain ones, and ones whose text is looked up by key in the
// current interface language with a built-in default. The box itself is shown
// by the installed presenter (the widget layer installs one; tests install
// fakes). Results are the classic message-box codes: 1 OK, 2 Cancel, 6 Yes,
// 7 No.

#include <QString>

#include <string>

// Shows one box and returns the pressed button.
using TMessageBoxPresenter = int (*)(const QString& text, const QString& caption, int flags);
void SetMessageBoxPresenter(TMessageBoxPresenter presenter);
TMessageBoxPresenter GetMessageBoxPresenter();

int ShowMessageBox(const char16_t* text, const char16_t* caption, int flags);
int ShowMessageBoxUtf8(const char* text, const char16_t* caption, int flags);
int ShowMessageBoxUtf8Str(const std::string& text, const char16_t* caption, int flags);
int ShowMessageBoxUStr(const QString& text, const char16_t* caption, int flags);

// Placeholder lists: pairs of UTF-8 C texts (name, value) ended by a null name.
int MessageBoxByKey(const char* key, const char16_t* defaultText, const char16_t* caption,
                    int flags);
int MessageBoxByGroupKey(const char* group, const char* key, const char16_t* defaultText,
                         int flags, const char16_t* caption);
int MessageBoxByKeyFmt(int flags, const char* key, const char16_t* defaultText,
                       const char* const* placeholders);
int MessageBoxByKeyFmtCaption(int flags, const char* key, const char16_t* defaultText,
                              const char16_t* caption, const char* const* placeholders);
int MessageBoxByGroupKeyFmt(int flags, const char* group, const char* key,
                            const char16_t* defaultText, const char16_t* caption,
                            const char* const* placeholders);

// Shows "MemMsg"; when fatal, then ends the program by throwing.
void OutOfMemoryMsg(bool fatal);
int ClipboardErrorMsg();
int IniFileErrorMsg();
int FileWriteErrorMsg(const QString& fileName);
