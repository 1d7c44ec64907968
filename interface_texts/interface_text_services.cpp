/*
 * Connects the foundation's message interface to the functions that show boxes, look up translated
 * texts, hold modal waits and end the application. The adapter has no state of its own, so each
 * call is a plain hand-over; the foundation gets a pointer to one object that lives as long as the
 * program.
 */
#include "interface_texts/interface_text_services.h"

#include "foundation/message_services.h"
#include "interface_texts/application_end.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/modal_windows.h"
#include "interface_texts/translated_texts.h"

namespace {

class TInterfaceTextServices : public TMessageServices {
 public:
  int MessageBox(const char* group, const char* key, const char16_t* defaultText,
                 const char16_t* caption, int flags, const char* const* placeholders) override {
    // Without placeholders the plain call is used. Mind the argument order: flags come fourth here
    // but first in the formatting call.
    if (!placeholders) return MessageBoxByGroupKey(group, key, defaultText, flags, caption);
    return MessageBoxByGroupKeyFmt(flags, group, key, defaultText, caption, placeholders);
  }
  int ShowText(const QString& text, const char16_t* caption, int flags) override {
    return ShowMessageBoxUStr(text, caption, flags);
  }
  std::string Text(const char* group, const char* key, int32_t kind,
                   const char16_t* defaultText) override {
    return TranslatedText(group, key, kind, defaultText);
  }
  void RequestTerminate() override { RequestApplicationTerminate(); }
  void BeginModal() override { BeginModalWindow(); }
  void EndModal() override { EndModalWindow(); }
};

TInterfaceTextServices gServices;

}  // namespace

void InstallInterfaceTextServices() { InstallMessageServices(&gServices); }
