#include "service_api/model_message_boxes.h"

#include <QString>

#include <string>

#include "execution/engine_host.h"
#include "execution/sync_action_kinds.h"
#include "foundation/shell_services.h"
#include "foundation/sync_actions_request.h"
#include "foundation/utf_codec.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "platform/window_messages.h"
#include "scheme/block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// Hands a box to the main window. Without a main window to take it the box
// is dropped (logged), never leaked.
void PostModelBox(const char16_t* caption, const QString& text, int32_t flags, bool longText) {
  QString captionText;
  if (caption) captionText = UStrFromChars(caption);
  auto* action = new TSyncShowMessage(caption ? &captionText : nullptr, text, flags, longText);
  QObject* receiver = SyncActionsReceiver();
  if (!receiver) {
    NoteUnshownBox(text, flags);
    delete action;
    return;
  }
  PostUserMessage(receiver, kUserMsgShowModelMessage, 0, reinterpret_cast<intptr_t>(action));
}

int32_t ModelBox(const char16_t* text, const char16_t* caption, int32_t flags) {
  const QString body = text ? UStrFromChars(text) : QString();
  // A model's box without a caption takes the main window's, as it reads
  // now ("ZPX - scheme").
  QString mainCaption;
  if (!caption) {
    if (TMainFormServices* main = MainFormServices()) mainCaption = main->CaptionText();
    if (!mainCaption.isEmpty()) caption = UStrChars(mainCaption);
  }
  // A box is a window of the main thread: from another one it is posted
  // there as during the calculation.
  if (EngineHost()->CalcIsRunning() || !OnEngineMainThread()) {
    PostModelBox(caption, body, flags, false);
    return 2;
  }
  return ShowMessageBoxUStr(body, caption, flags);
}

void ModelInfo(const char16_t* text, const char16_t* caption) {
  const QString body = text ? UStrFromChars(text) : QString();
  // No default caption for a long text: a missing one is empty.
  const QString title = caption ? UStrFromChars(caption) : QString();
  if (EngineHost()->CalcIsRunning() || !OnEngineMainThread()) {
    PostModelBox(UStrChars(title), body, 0, true);
    return;
  }
  EngineHost()->ShowLongText(&title, body);
}

// The first line of a block's box; the root subsystem, whose full name is
// empty, is named by its word for messages.
std::string ModelBoxBlockNameLine(TBlock* block) {
  return TranslatedMessage(nullptr, "BlockMessageNameLine", 2, u"Блок: %NAME", "%NAME",
                           block->GetFullNameOrRoot().c_str());
}

}  // namespace

void RunPostedMessageBox(intptr_t action) {
  auto* message = reinterpret_cast<TSyncShowMessage*>(action);
  if (!message) return;
  message->Execute(false);
  delete message;
}

extern "C" {

int32_t zpxMessageBoxA(const char* text, const char* caption, int32_t flags) {
  const QString wideText = Utf8BufToUnicode(text);
  const QString wideCaption = Utf8BufToUnicode(caption);
  return ModelBox(UStrChars(wideText), caption ? UStrChars(wideCaption) : nullptr, flags);
}

int32_t zpxMessageBoxW(const ZPX_WCHAR* text, const ZPX_WCHAR* caption, int32_t flags) {
  return ModelBox(text ? text : u"", caption, flags);
}

void zpxInfoMessageA(const char* text, const char* caption) {
  const QString wideText = Utf8BufToUnicode(text);
  const QString wideCaption = Utf8BufToUnicode(caption);
  ModelInfo(UStrChars(wideText), UStrChars(wideCaption));
}

void zpxInfoMessageW(const ZPX_WCHAR* text, const ZPX_WCHAR* caption) {
  ModelInfo(text, caption);
}

int32_t zpxBlockMessageBoxA(void* block, const char* text, const char* caption, int32_t flags) {
  TBlock* target = ServiceBlockOrCaller(block);
  if (!target) return zpxMessageBoxA(text, caption, flags);
  std::string composed = ModelBoxBlockNameLine(target);
  if (text) composed += std::string("\n") + text;
  return zpxMessageBoxA(composed.c_str(), caption, flags);
}

int32_t zpxBlockMessageBoxW(void* block, const ZPX_WCHAR* text, const ZPX_WCHAR* caption,
                            int32_t flags) {
  TBlock* target = ServiceBlockOrCaller(block);
  if (!target) return zpxMessageBoxW(text, caption, flags);
  std::string composed = ModelBoxBlockNameLine(target);
  if (text) composed += "\n" + WideToUtf8(text);
  const QString wide = Utf8StrToUnicode(composed);
  return zpxMessageBoxW(UStrChars(wide), caption, flags);
}

}  // extern "C"
