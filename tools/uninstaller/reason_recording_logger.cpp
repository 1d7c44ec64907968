#include "tools/uninstaller/reason_recording_logger.h"

namespace uninstaller {

bool TReasonRecordingLogger::AddLine(char16_t kind, const QString& text, int32_t mode) {
  if (kind == u'#' || kind == u'!') {
    reasons_.append(text);
    following_ = true;
  } else {
    following_ = false;
  }
  return target_->AddLine(kind, text, mode);
}

bool TReasonRecordingLogger::AddText(const QString& text, int32_t indent) {
  if (following_ && !reasons_.isEmpty()) reasons_.last() += u' ' + text;
  following_ = false;
  return target_->AddText(text, indent);
}

}  // namespace uninstaller
