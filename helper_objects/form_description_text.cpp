// The text form of a dialog description, for command files that ask for a
// block's setup properties or set them: the description written as key
// lines and sections, and value lines read back into the inputs.

#include <string>
#include <vector>

#include "foundation/comma_text.h"
#include "foundation/number_texts.h"
#include "foundation/url_encoding.h"
#include "helper_objects/form_helper.h"

namespace {

std::string EncodeFormText(const std::string& text) { return UrlEncodeText(text, false, false); }

// Without the blanks and control characters at either end.
std::string TrimFormCaption(const std::string& text) {
  size_t start = 0, end = text.size();
  while (start < end && uint8_t(text[start]) <= ' ') ++start;
  while (end > start && uint8_t(text[end - 1]) <= ' ') --end;
  return text.substr(start, end - start);
}

std::string FormNumber(int32_t v) { return SignedToText(v, 10, 0); }

// The items as one line: each item encoded, joined with commas.
std::string EncodeFormItems(const std::vector<std::string>& items) {
  std::string line;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) line += ',';
    line += EncodeFormText(items[i]);
  }
  return line;
}

// The comma text of a value line: the first two items decoded into `head`,
// the others decoded and joined with LF into `rest`. False when the text
// is empty or has fewer than two items.
bool SplitFormValueLine(const std::string& text, std::string head[2], std::string& rest) {
  if (text.empty()) return false;
  const std::vector<std::string> items = CommaTextToStrings(text);
  if (items.size() < 2) return false;
  head[0] = UrlDecodeText(items[0]);
  head[1] = UrlDecodeText(items[1]);
  rest.clear();
  for (size_t i = 2; i < items.size(); ++i) {
    if (i > 2) rest += '\n';
    rest += UrlDecodeText(items[i]);
  }
  return true;
}

}  // namespace

void TFormHelperControl::WriteDescription(std::vector<std::string>& lines, int32_t tabId) const {
  if (!Enabled) return;
  switch (FieldType) {
    case ZPX_FORMCTRL_PAINTBOX:
    case ZPX_FORMCTRL_BUTTON:
    case ZPX_FORMCTRL_HOTKEY:
    case ZPX_FORMCTRL_BUTTONS:
      return;
    default:
      break;
  }
  lines.push_back("[Input_" + FormNumber(Id) + "]");
  lines.push_back("Id=" + FormNumber(Id));
  lines.push_back("Tab=" + FormNumber(tabId));
  lines.push_back("Caption=" + EncodeFormText(TrimFormCaption(Caption)));
  lines.push_back("Type=" + FormNumber(FieldType));
  const bool hasItems = Items && !Items->empty();
  switch (FieldType) {
    case 0: case 3: case 5: case 6: case 7: case 9: case 10: case 13: case 15: case 17: case 19:
      lines.push_back("Value=" + EncodeFormText(Value));
      break;
    case ZPX_FORMCTRL_COMBOEDIT:
      lines.push_back("Value=" + EncodeFormText(Value));
      if (hasItems) lines.push_back("Items=" + EncodeFormItems(*Items));
      break;
    case ZPX_FORMCTRL_COMBOLIST:
    case ZPX_FORMCTRL_LISTBOX:
      lines.push_back("Value=" + EncodeFormText(FormNumber(ItemIndex)));
      if (hasItems) lines.push_back("Items=" + EncodeFormItems(*Items));
      break;
    case ZPX_FORMCTRL_UPDOWN:
      lines.push_back("Value=" + EncodeFormText(Value));
      if (!MinText.empty()) lines.push_back("Min=" + EncodeFormText(MinText));
      if (!MaxText.empty()) lines.push_back("Max=" + EncodeFormText(MaxText));
      if (!StepText.empty()) lines.push_back("Step=" + EncodeFormText(StepText));
      break;
    case ZPX_FORMCTRL_EDITLIST:
      lines.push_back("Value=" + EncodeFormText(Value));
      lines.push_back("AuxValue=" + EncodeFormText(FormNumber(AuxValue)));
      if (hasItems) lines.push_back("Items=" + EncodeFormItems(*Items));
      break;
    case ZPX_FORMCTRL_RANGE:
      lines.push_back("Value=" + EncodeFormText(Value));
      lines.push_back("AuxValue=" + EncodeFormText(MaxText));
      lines.push_back("Min=" + EncodeFormText(Value));
      lines.push_back("Max=" + EncodeFormText(MaxText));
      break;
    case ZPX_FORMCTRL_EDITCOLOR:
      lines.push_back("Value=" + EncodeFormText(Value));
      lines.push_back("AuxValue=" + EncodeFormText(FormNumber(AuxValue)));
      break;
    default:
      break;
  }
  lines.push_back("CtrlBox=" + std::string(!CtrlBox ? "0" : CtrlBoxRadio ? "2" : "1"));
  if (CtrlBox) lines.push_back(std::string("CtrlBoxVal=") + (CtrlBoxState ? "1" : "0"));
  lines.push_back(std::string("HorzLine=") + (HorzLine ? "1" : "0"));
  // The text form counts 1 as centred and 2 as right, the other way round
  // from the input's own field.
  const char* align = CaptionAlignment == 1 ? "2" : CaptionAlignment == 2 ? "1" : "0";
  lines.push_back(std::string("Align=") + align);
}

void TFormHelperTab::WriteDescription(std::vector<std::string>& lines) const {
  lines.push_back("[Tab_" + FormNumber(Id) + "]");
  lines.push_back("Id=" + FormNumber(Id));
  lines.push_back("Caption=" + EncodeFormText(TrimFormCaption(Caption)));
  lines.push_back(std::string("Side=") + (SidePanel ? "1" : "0"));
  for (const auto& input : Inputs) input->WriteDescription(lines, Id);
}

void TFormHelper::WriteDescription(std::vector<std::string>& lines) const {
  lines.push_back("Caption=" + EncodeFormText(TrimFormCaption(Caption)));
  lines.push_back(std::string("Tabs=") + (TabsShown ? "1" : "0"));
  for (const auto& tab : Tabs) tab->WriteDescription(lines);
}

void TFormHelper::ReadValues(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string head[2];
    std::string value;
    if (!SplitFormValueLine(line.substr(eq + 1), head, value)) continue;
    TFormHelperControl* input = FindInput(TextToSigned(head[0]));
    if (!input) continue;
    input->SetStrProp(TextToSigned(head[1]), value.c_str());
  }
}
