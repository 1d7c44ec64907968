#pragma once
// What a subsystem does with the object classes of objects that have just
// arrived (insertion, paste, drop, creation): they get the classes of the
// current layer configuration, and the user is asked when they would be
// invisible because of the configuration's classes or the class filters.
// The editor runs AssignClassesToNew, CheckClassVisibility and
// CheckFilterVisibility in this order before it records the undo step.
// Each takes the subsystem first; a null block and connection stand for
// the selected objects.

#include <cstdint>
#include <string>

class TBlock;
class TConnection;
class TMacroBlock;

// One visibility question's stored answer (1 make the objects visible,
// 2 do nothing) and whether it is remembered (then it is not asked).
struct TVisibilityAnswer {
  int32_t Answer = 1;
  bool Remember = false;
};
TVisibilityAnswer& ClassVisibilityAnswer();
TVisibilityAnswer& FilterVisibilityAnswer();

// The dialogs and the warning box, installed by the editor. Without them
// the stored answer is taken and nothing is shown.
class TNewObjectQuestions {
 public:
  virtual ~TNewObjectQuestions();
  // Modal question with `preset` preselected; gives 1 or 2 and sets
  // `remember` from its check box.
  virtual int32_t AskClassVisibility(int32_t preset, bool& remember) = 0;
  virtual int32_t AskFilterVisibility(int32_t preset, bool& remember) = 0;
  // A warning box by key of the group "Messages" (flag 48).
  virtual void Warn(const char* key, const char16_t* defaultText) = 0;
};
TNewObjectQuestions* InstallNewObjectQuestions(TNewObjectQuestions* questions);
TNewObjectQuestions* InstalledNewObjectQuestions();  // null when none is installed

void AssignClassesToNew(TMacroBlock* sub, TBlock* block, TConnection* connection);
// The answer taken (0 when nothing was hidden or nothing had to be checked).
int32_t CheckClassVisibility(TMacroBlock* sub, TConnection* connection);
void CheckFilterVisibility(TMacroBlock* sub, TConnection* connection);
// The three steps above in their order, for objects that have just
// arrived: the block or the connection (both null: the selection) gets
// the current classes, then the questions look at the selection (or at
// the one connection).
void SettleNewObjectClasses(TMacroBlock* sub, TBlock* block, TConnection* connection);

// The classes every selected object belongs to, for the status line:
// the word for one class or for several, a blank and the quoted names
// separated by ","; empty when there are none.
std::string CommonClassesText(TMacroBlock* sub);
