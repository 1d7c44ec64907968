#pragma once
// The program-wide switch of the messages that failed index checks of
// model matrices show. A check may turn it off ("no more messages"); the
// shell turns it on again whenever a scheme is unloaded.

void EnableArrayIndexMessages();
