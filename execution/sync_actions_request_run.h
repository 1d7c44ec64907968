#pragma once
// The main window's answer to the request to run the queued main-thread
// actions (private message 7): under the scheme lock the queue runs, the
// calculation arrays are rebuilt when marked and the delayed block-function
// calls run; a calculation thread that waits for this (the request's
// WParam 1) is then released.

void RunSyncActionsRequest(bool signal);
