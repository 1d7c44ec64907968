// Reading a block's model description: the hidden part of the model
// template gives the layout (window, flags, list titles and columns, output
// table definition), the hidden part of the model text the content
// (variables, functions, output table functions).

#include <QFileInfo>
#include <cctype>
#include <memory>

#include "file_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "library_files.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/text_words.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

const QString kHiddenLine = QStringLiteral("$HIDDEN");

// A decimal integer as the C run time reads one: blanks, a sign, digits.
int32_t CInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  return textwords::LeadingDecimal(text, i);
}

bool FlagPairOn(char c) { return c == '1' || c == '+'; }

// The text as a file or as itself into `lines`.
bool LoadDescriptionLines(QStringList& lines, bool fromFiles, const QString& pathOrText) {
  if (!fromFiles) {
    lines = TextToLines(pathOrText);
    return true;
  }
  return LoadUtf8Lines(&lines, pathOrText, false);
}

void TranslateText(const TInterfaceGroupHolder& holder, QString& text) {
  const std::string utf8 = UStrToUtf8(text);
  if (utf8.empty() || utf8[0] != '$') return;
  const auto [key, fallback] = SplitAtCharSet(utf8.substr(1), ".");
  if (key.empty() || fallback.empty()) return;
  text = Utf8ToUStr(GetTranslationParamString(holder, key.c_str(), 1, fallback.c_str()));
}

void TranslateText(const TInterfaceGroupHolder& holder, std::string& text) {
  QString wide = Utf8ToUStr(text);
  TranslateText(holder, wide);
  text = UStrToUtf8(wide);
}

}  // namespace

bool TWv3UserVarsAndFuncs::LoadFromFiles(bool fromFiles, const QString& model,
                                         const QString& templ, const char* options) {
  Clear();
  QString modelSource = model, templateSource = templ;
  if (fromFiles) {
    modelSource = FullFilePathW(model);
    templateSource = FullFilePathW(templ);
    if (modelSource.isEmpty() || templateSource.isEmpty()) return false;
    if (!QFileInfo(templateSource).isFile() || !QFileInfo(modelSource).isFile()) return false;
  }
  if (!LoadDescriptionLines(TemplateText, fromFiles, templateSource)) return false;
  const qsizetype templateHidden = TemplateText.indexOf(kHiddenLine);
  if (templateHidden < 0) return false;
  ReadHiddenPart(TemplateText, static_cast<int32_t>(templateHidden), true);
  TranslateLayoutTexts();

  QStringList modelLines;
  if (!LoadDescriptionLines(modelLines, fromFiles, modelSource)) return false;
  const qsizetype modelHidden = modelLines.indexOf(kHiddenLine);
  if (modelHidden < 0) return false;
  ReadHiddenPart(modelLines, static_cast<int32_t>(modelHidden), false);

  if (!UseNumVars && NumVars.Count() > 0) NumVars.Clear(true, true);
  if (!UseOutTables && OutTables.Count() > 0) OutTables.Clear(true, true);
  if (options) ApplyOptionLines(TextToLines(Utf8ToUStr(options)));
  return true;
}

bool TWv3UserVarsAndFuncs::LoadTemplateFile(const QString& path) {
  const QString full = FullFilePathW(path);
  if (full.isEmpty() || !QFileInfo(full).isFile()) return false;
  return LoadUtf8Lines(&TemplateText, full, false);
}

void TWv3UserVarsAndFuncs::ReadHiddenPart(const QStringList& lines, int32_t hiddenLine,
                                          bool layoutPass) {
  const bool contentPass = !layoutPass;
  const TOutTableOwner owner = Owner();
  int32_t i = hiddenLine + 1;
  bool goOn = true;
  while (goOn && i < lines.size()) {
    const std::string line = textwords::SkipBlanks(UStrToUtf8(lines[i]));
    if (!line.empty() && line[0] == '$') break;
    if (line.size() < 2 || line[0] != '{') {
      ++i;
      continue;
    }
    ++i;
    switch (line[1]) {
      case 'W': goOn = ReadWindowSection(lines, i, layoutPass); break;
      case 'O': goOn = ReadOptionsSection(lines, i); break;
      case 'N': goOn = NumVars.ReadSection(lines, i, contentPass, layoutPass); break;
      case 'I': goOn = SimpleVars.ReadSection(lines, i, contentPass, layoutPass); break;
      case 'S': goOn = ServVars.ReadSection(lines, i, contentPass, layoutPass); break;
      case 'F': goOn = UserFunctions.ReadFromText(lines, i, contentPass); break;
      case 'T': goOn = OutTables.ReadText(lines, i, &owner, contentPass, layoutPass); break;
      default: break;
    }
  }
}

bool TWv3UserVarsAndFuncs::ReadWindowSection(const QStringList& lines, int32_t& index,
                                             bool layoutPass) {
  while (index < lines.size()) {
    const std::string line = textwords::SkipBlanks(UStrToUtf8(lines[index++]));
    if (line.empty()) continue;
    const std::string value = line.substr(1);
    switch (line[0]) {
      case '}': return true;
      case '$': return false;
      case 'T':
        if (layoutPass) Caption = Utf8ToUStr(value);
        break;
      case 'W': WindowWidth = CInteger(value); break;
      case 'H': WindowHeight = CInteger(value); break;
      case 'M': NumVars.MaxCount = CInteger(value); break;
      case '?': {
        const QString pair = Utf8ToUStr(value);
        QString topic;
        SplitCommaPair(pair, &HelpFile, &topic);
        HelpTopic = UStrToUtf8(topic);
        break;
      }
      case 'F':
        if (!layoutPass) break;
        for (size_t k = 0; k + 1 < value.size(); k += 2) {
          const bool on = FlagPairOn(value[k + 1]);
          switch (value[k]) {
            case 'B': LogicalValues = on; break;
            case 'C': UserFunctions.ConnVarFromList = on; break;
            case 'O': UserFunctions.ConnVarFromList = !on; break;
            case 'E': UserFunctions.ResultVarOptional = on; break;
            case 'F': UserFunctions.Multiple = on; break;
            case 'I': UserFunctions.ShowInnerFunctions = on; break;
            case 'N': UseNumVars = on; break;
            case 'T': UseOutTables = on; break;
            default: break;
          }
        }
        break;
      default: break;
    }
  }
  return false;
}

bool TWv3UserVarsAndFuncs::ReadOptionsSection(const QStringList& lines, int32_t& index) {
  QStringList options;
  bool goOn = false;
  while (index < lines.size()) {
    const std::string line = textwords::SkipBlanks(UStrToUtf8(lines[index++]));
    if (line.empty()) continue;
    if (line[0] == '}') {
      goOn = true;
      break;
    }
    if (line[0] == '$') break;
    if (line[0] == ':' && line.size() > 1) options << Utf8ToUStr(line.substr(1));
  }
  ApplyOptionLines(options);
  return goOn;
}

void TWv3UserVarsAndFuncs::ApplyOptionLines(const QStringList& lines) {
  // The value of a name is that of its first line, names compared without
  // regard to case.
  auto valueOf = [&](const QString& name) -> int32_t {
    for (const QString& line : lines) {
      const qsizetype eq = line.indexOf(u'=');
      if (eq >= 0 && QString::compare(line.left(eq), name, Qt::CaseInsensitive) == 0)
        return CInteger(UStrToUtf8(line.mid(eq + 1)));
    }
    return 0;
  };
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(u'=');
    const QString name = (eq >= 0 ? line.left(eq) : line).toUpper();
    if (name.isEmpty() || eq < 0) continue;
    if (name == QStringLiteral("ENDSTEP")) SetOrClearBits(&NumVars.Flags, 1, valueOf(name) != 0);
    else if (name == QStringLiteral("LOGICALVALUES")) LogicalValues = valueOf(name) != 0;
  }
}

void TWv3UserVarsAndFuncs::TranslateLayoutTexts() {
  TInterfaceGroupHolder holder;
  holder.LoadGroup(QStringLiteral("Wv3mdl"));
  TranslateText(holder, Caption);
  for (TWv3UserVarList* list : {&NumVars, &SimpleVars, &ServVars}) {
    TranslateText(holder, list->Title);
    for (QString& title : list->ColTitles) TranslateText(holder, title);
    for (QString* caption : {&list->MinCaption, &list->MaxCaption, &list->StepCaption,
                             &list->EndCaption, &list->ValueCaption, &list->ArgValueCaption})
      TranslateText(holder, *caption);
  }
  for (QString& title : OutTables.ColumnTitles) TranslateText(holder, title);
  for (const auto& type : OutTables.Types) TranslateText(holder, type->Title);
  for (QString& name : OutTables.ArgDisplayNames) TranslateText(holder, name);
}

void TWv3UserVarsAndFuncs::TranslateFunctionTitles(void* /*block*/, int32_t textRectMode,
                                                   std::string* text, bool* anyChanged,
                                                   bool* textChanged, int32_t* changedCount) {
  if (anyChanged) *anyChanged = false;
  if (textChanged) *textChanged = false;
  if (changedCount) *changedCount = 0;
  auto noteChange = [&] {
    if (anyChanged) *anyChanged = true;
    if (changedCount) *changedCount = 1;
  };
  if (textRectMode > 0 && text) {
    const char* translated = Svc.zpxTranslateParameterA(text->c_str(), 1, 10000, nullptr, nullptr);
    if (translated && *text != translated) {
      *text = translated;
      if (textChanged) *textChanged = true;
      noteChange();
    }
  }
  for (int32_t i = 0; i < UserFunctions.Count(); ++i) {
    std::string& title = UserFunctions.At(i)->Title;
    const std::string item = std::to_string(i);
    const char* translated = Svc.zpxTranslateParameterA(title.c_str(), 0, 10001, item.c_str(), nullptr);
    if (translated && title != translated) {
      title = translated;
      noteChange();
    }
  }
}

}  // namespace wv3
