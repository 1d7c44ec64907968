/*
 * Adds a style to the set after two dialogues with the user: one about an existing twin, one for a
 * free name. Leaving either early returns before the undo step is opened, so the set and the
 * history stay as they were. The undo step brackets the addition, taking its state before and
 * after it.
 */
#include "connections/line_style_creation.h"

#include <memory>
#include <utility>

#include "connections/conn_edit_undo.h"
#include "connections/line_styles.h"
#include "connections/line_styles_undo.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"

int32_t CreateLineStyleFromAppearance(TLineStyleHolder& styles, const TConnectionStyle& appearance,
                                      bool ignoreScale, const TLineStyleNameAsker& askName) {
  const int32_t existing = styles.IndexOfAppearance(&appearance, ignoreScale);
  if (existing >= 0) {
    // Name and value pairs, ended by a null pointer.
    const char* const placeholders[] = {"%NAME", styles.Item(existing)->Name.c_str(), nullptr};
    if (MessageBoxByKeyFmt(kMbYesNo | kMbIconInformation, "StyleByParamsAlreadyExists",
                           u"Стиль с указанными параметрами уже существует (\"%NAME\"). Вы все "
                           u"равно хотите создать новый стиль?",
                           placeholders) != kIdYes)
      return existing;
  }
  const std::string caption =
      LoadInterfaceText("CreateStyleByParams", "Window", 1, "Создание стиля");
  const std::string prompt =
      LoadInterfaceText("CreateStyleByParams", "Name", 1, "Имя нового стиля:");
  const std::string existMsg =
      LoadInterfaceText("CreateStyleByParams", "ExistMsg", 2, "Стиль \"%NAME\" уже есть в наборе");
  // Declared outside the loop so that a refused name is offered again for correction.
  std::string name;
  for (;;) {
    if (!askName || !askName(caption, prompt, name)) return -1;
    // Cut to 400 bytes before the search, so that the name tested is the one stored.
    if (name.size() > 400) name.resize(400);
    if (styles.IndexOfName(name) < 0) break;
    std::string text = existMsg;
    const size_t mark = text.find("%NAME");
    if (mark != std::string::npos) text.replace(mark, 5, name);
    const std::u16string wideCaption = QString::fromStdString(caption).toStdU16String();
    ShowMessageBoxUtf8Str(text, wideCaption.c_str(), kMbIconWarning);
  }
  std::unique_ptr<TConnEditUndo> operation = BeginLineStylesUndo(styles);
  const int32_t index = styles.AddStyle(name, &appearance);
  // Without an undo operation the style is still added, just not recorded.
  if (operation) {
    operation->StoreAfter();
    ConnEditUndoHistory()->Add(std::move(operation));
  }
  return index;
}
