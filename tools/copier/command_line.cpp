#include "tools/copier/command_line.h"

#include "tools/copier/string_list_holder.h"

namespace copier {

uint32_t ParseUnsignedOption(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + static_cast<uint64_t>(text[i].unicode() - u'0');
    if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull;
  }
  return negative ? 0 : static_cast<uint32_t>(value);
}

int TParsedCommandLine::Parse(const QStringList& arguments) {
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& word = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    const QString value = hasValue ? arguments[i + 1] : QString();
    if (word == QStringLiteral("mem")) {
      MemName = value;
    } else if (word == QStringLiteral("size")) {
      MemSize = ParseUnsignedOption(value);
    } else if (word == QStringLiteral("processid")) {
      ProcessId = ParseUnsignedOption(value);
      HasProcessId = true;
    } else if (word == QStringLiteral("data")) {
      DataFile = value;
    } else if (word == QStringLiteral("reportversion")) {
      ReportVersion = true;
      DelMarkerFile.clear();
      ReportFile = value;
    } else if (word == QStringLiteral("delmarker")) {
      if (ReportVersion)
        DelMarkerFile = value;
      else
        DelMarkerFile.clear();
    } else {
      if (word == QStringLiteral("show")) Show = true;
      if (word == QStringLiteral("selfdel")) SelfDelete = true;
      continue;
    }
    if (hasValue) ++i;
  }
  return static_cast<int>(arguments.size());
}

int TParsedCommandLine::ParseText(const QString& text) {
  TStringListHolder tokens;
  const std::u16string source(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
  tokens.Tokenize(source.c_str(), u"\"");
  QStringList arguments;
  for (int32_t i = 0; i < tokens.Count(); ++i) {
    const std::u16string s = tokens[i].Str();
    arguments << QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
  }
  return Parse(arguments);
}

}  // namespace copier
