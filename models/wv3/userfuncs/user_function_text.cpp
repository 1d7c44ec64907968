// The function form of user functions and inner functions: the records
// that carry one user function inside the function text blocks hand to
// each other.

#include "foundation/utf_codec.h"
#include "userfuncs/user_function.h"
#include "userfuncs/user_function_text.h"
#include "userfuncs/text_words.h"

namespace wv3 {

void AppendBodyRecords(QStringList& lines, const std::string& body, const QString& prefix) {
  TWv3GeneralUserFunction holder;
  holder.Body = body;
  QStringList bodyLines;
  holder.AppendBodyLines(bodyLines);
  while (!bodyLines.isEmpty() && textwords::TrimText(UStrToUtf8(bodyLines.last())).empty())
    bodyLines.removeLast();
  for (const QString& line : bodyLines) lines << prefix + line;
}

std::string JoinBodyLines(const std::vector<std::string>& lines) {
  std::string body;
  for (const std::string& line : lines) body += line + "\r\n";
  return body;
}

namespace {

std::string ReturnTypeRecord(const char* prefix, char type) {
  std::string record = prefix;
  if (type) record += type;
  return record;
}

}  // namespace

void TWv3GeneralUserFunction::WriteText(QStringList* lines) const {
  if (!lines) return;
  *lines << QStringLiteral("{") + Utf8ToUStr(Name);
  *lines << QStringLiteral("T") + Utf8ToUStr(Title);
  *lines << QStringLiteral("X") + Utf8ToUStr(ResultVar);
  if (ReturnType != 'D') *lines << Utf8ToUStr(ReturnTypeRecord("R", ReturnType));
  for (const auto& param : Params.Items) *lines << Utf8ToUStr("P " + Params.RecordText(*param));
  AppendBodyRecords(*lines, Body, QStringLiteral("|"));
  *lines << QStringLiteral("}");
}

bool TWv3GeneralUserFunction::ReadText(const QStringList& lines, int32_t& lineIndex) {
  Body.clear();
  Params.Clear();
  ReturnType = 'D';
  if (lineIndex < 0 || lineIndex >= lines.size()) return false;
  std::vector<std::string> body;
  bool ok = true;
  while (lineIndex < lines.size()) {
    const std::string line = UStrToUtf8(lines[lineIndex]);
    if (line.empty()) {
      ++lineIndex;
      continue;
    }
    const std::string value = line.substr(1);
    bool done = false;
    switch (line[0]) {
      case 'F':
      case '{': Name = value; break;
      case 'T': Title = value; break;
      case 'V':
      case 'X': ResultVar = value; break;
      case 'R': ReturnType = value.empty() ? 0 : value[0]; break;
      case 'P':
        if (line.size() < 2 || !Params.ParseRecord(line.substr(2))) ok = false;
        break;
      case '|': body.push_back(value); break;
      case '}': done = true; break;
      default: ok = false; break;
    }
    if (!ok) break;
    ++lineIndex;
    if (done) break;
  }
  Body = JoinBodyLines(body);
  return ok;
}

void TWv3UserFunction::WriteText(QStringList* lines) const {
  if (!lines) return;
  *lines << QStringLiteral("F");
  *lines << QStringLiteral("T") + Utf8ToUStr(Title);
  *lines << QStringLiteral("X") + Utf8ToUStr(ResultVar);
  if (!ConnVar.empty()) *lines << QStringLiteral("C") + Utf8ToUStr(ConnVar);
  if (FirstLineTitle) *lines << QStringLiteral("!");
  if (ReturnType != 'D') *lines << Utf8ToUStr(ReturnTypeRecord("R", ReturnType));
  AppendBodyRecords(*lines, Body, QStringLiteral("|"));
  for (const auto& inner : Inner) inner->WriteText(lines);
  *lines << QStringLiteral("}");
}

bool TWv3UserFunction::ReadText(const QStringList& lines, int32_t& lineIndex) {
  Body.clear();
  ConnVar.clear();
  ReturnType = 'D';
  FirstLineTitle = false;
  if (lineIndex < 0 || lineIndex >= lines.size()) return false;
  std::vector<std::string> body;
  while (lineIndex < lines.size()) {
    const std::string line = UStrToUtf8(lines[lineIndex]);
    if (line.empty()) {
      ++lineIndex;
      continue;
    }
    const std::string value = line.substr(1);
    switch (line[0]) {
      case '!': FirstLineTitle = true; break;
      case 'C': ConnVar = value; break;
      case 'F': break;
      case 'R': ReturnType = value.empty() ? 0 : value[0]; break;
      case 'T': Title = value; break;
      case 'V':
      case 'X': ResultVar = value; break;
      case '{':
        // The inner function reads itself from this line on.
        if (!AddNewInner()->ReadText(lines, lineIndex)) {
          Body = JoinBodyLines(body);
          return false;
        }
        continue;
      case '|': body.push_back(value); break;
      case '}':
        ++lineIndex;
        Body = JoinBodyLines(body);
        return true;
      default:
        Body = JoinBodyLines(body);
        return false;
    }
    ++lineIndex;
  }
  Body = JoinBodyLines(body);
  return true;
}

}  // namespace wv3
