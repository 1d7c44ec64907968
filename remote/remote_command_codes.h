#pragma once
// The codes of the commands a controlling program posts (the WParam of a
// command message), named by what the program does for them. The handlers
// are TRemoteCommands' (remote_commands.h); the reference controller posts
// them too (tools/remote_controller/).

#include <cstdint>

enum TRemoteCommandCode : int32_t {
  // The scheme, the modes and the run.
  rcLoadFile = 10,
  rcStartCalc = 11,
  rcStopCalc = 12,
  rcEnterEditMode = 13,
  rcEnterCalcMode = 14,
  rcSaveFile = 24,
  rcSetModified = 28,
  rcQueryModified = 29,
  rcQuit = 30,
  rcResetCalc = 47,
  rcCloseScheme = 71,
  rcQueryMode = 82,
  // The switches of the remote-control state (46 and 55 switch the
  // interface and the windows on: the state is their inverse).
  rcShowRunInterface = 15,
  rcSaveWithoutQuestion = 27,
  rcEnableEdit = 31,
  rcEnableCalc = 32,
  rcEnableStart = 33,
  rcAllowAdvancedEdit = 34,
  rcServiceMenuVisible = 35,
  rcInterfaceShown = 46,
  rcWindowsUnlocked = 55,
  rcSaveByController = 63,
  rcLoadByController = 74,
  // The rest of the remote-control state and the link.
  rcCloseProtection = 18,
  rcControllerName = 19,
  rcRelease = 23,
  rcControllerString = 26,
  rcSetSettings = 58,
  rcGetSettings = 59,
  rcProgressInterval = 75,
  // Windows and the interface.
  rcShowBlock = 16,
  rcShowMainWindow = 20,
  rcMinimizeApplication = 21,
  rcRestoreApplication = 22,
  rcShowRootWindowOnly = 25,
  rcBringToFront = 36,
  rcClosePopups = 38,
  rcQueryModal = 39,
  rcCloseWindowsAndPopups = 62,
  rcCloseSubsystemWindow = 85,
  // Blocks.
  rcRemoteMessage = 17,
  rcDelayedRefresh = 37,
  rcMenuItems = 50,
  rcMenuFunction = 52,
  rcBlockPlace = 60,
  rcListBlocks = 61,
  rcSetVar = 65,
  rcGetVar = 66,
  rcOperationSet = 76,
  rcBlockId = 80,
  rcBlockById = 81,
  rcToolModule = 89,
  // The debug log.
  rcDebugLevel = 69,
  rcDebugFile = 70,
  // View ports (the port's index is the LParam).
  rcSetupPort = 40,
  rcDeletePort = 41,
  rcPortScrollZoom = 42,
  rcUpdatePort = 43,
  rcPortSubsystemSize = 44,
  rcPortRect = 45,
  rcPortMouse = 48,
  rcPortView = 49,
  rcPortBlockAt = 51,
  rcPortMouseReaction = 53,
  rcPortHint = 54,
  rcPortSubsystem = 56,
  rcPortShowArea = 67,
  rcPortFitZoom = 68,
  rcPortKey = 88,
  // The scheme moved whole: from a section the controller filled, as text,
  // and in the special form through files or shared areas (78 also replies
  // the bytes written, 83 into a new area it names; 79 reads a given size).
  rcLoadSection = 57,
  rcSchemeText = 64,
  rcSaveSpecial = 72,
  rcLoadSpecial = 73,
  rcReleaseSection = 77,
  rcSaveSpecialCounted = 78,
  rcLoadSpecialSized = 79,
  rcSaveSpecialToNewArea = 83,
};
