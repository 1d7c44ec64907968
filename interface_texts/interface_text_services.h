#pragma once
// Start-up of the interface texts: installs the foundation's message
// services (foundation/message_services.h) so that the foundation's messages
// are translated and shown as message boxes, its translated texts come from
// the current language file, and its modal waits hold the main window's
// command queue. The program calls it once at start-up, before anything
// may show a message; the test mains of executables that link the interface
// texts call it too.
void InstallInterfaceTextServices();
