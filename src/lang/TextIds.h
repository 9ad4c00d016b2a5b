#pragma once

// Ids of the user-interface texts: the line of each text in every language table.
// The effects' ids are a column of the keyboard's effect table (device/).
namespace text {

// Every table first describes its language.
constexpr int LanguageInChinese = 0;  // not shown
constexpr int LanguageName = 1;       // its own name: the language menu and "Language"
constexpr int FontFile = 2;           // a font file in font/ to add; may be empty
constexpr int FontFace = 3;
constexpr int SecondFontFace = 4;

// Tray menu.
constexpr int Config = 5;
constexpr int Exit = 6;
constexpr int CheckUpdate = 214;

// Main window.
constexpr int Ok = 80;
constexpr int Cancel = 82;
constexpr int Save = 83;  // on the "Apply" button
constexpr int Reset = 84;
constexpr int Profile = 86;  // followed by the profile's number: "PROFILE1"
constexpr int Default = 90;  // "RESET DEFAULT", and the title of its question
constexpr int Import = 166;
constexpr int Export = 167;
constexpr int New = 156;
constexpr int Delete = 157;
constexpr int Copy = 36;
constexpr int Insert = 183;
constexpr int DeleteAll = 192;
constexpr int InsertDelayBefore = 196;
constexpr int DeleteEvent = 147;
constexpr int LightSync = 182;
constexpr int GameProfileManagement = 198;
constexpr int Update = 209;         // "Update Button"
constexpr int VersionUpdate = 253;  // hint of "Update Tool"
constexpr int FirmwareNotSupported = 265;
constexpr int HardwareFault = 284;

// Edit dialog, text uses: the assignment menu's item is the title.
constexpr int LaunchProgram = 76;
constexpr int AssignString = 101;
constexpr int EnterProgram = 169;
constexpr int EnterString = 170;
constexpr int NeedsSetUp = 178;  // the second hint of both

// Edit dialog, game-profile manager.
constexpr int Apply = 81;  // "Profile Apply"
constexpr int ProfileList = 199;
constexpr int ProfileItem = 200;
constexpr int ProfileName = 201;
constexpr int ProfilePath = 202;

// Edit dialog, light sync: the common effects.
constexpr int EffectLightTrails = 125;
constexpr int EffectAllLight = 127;
constexpr int EffectBreathe = 128;
constexpr int EffectColourfulCycle = 129;

// Update window.
constexpr int LocalPath = 212;  // "Caption Path"
constexpr int Close = 213;
constexpr int UpdateStart = 216;  // the list page's "Update"
constexpr int Download = 217;
constexpr int UpdateWarning = 264;
// The steps of a firmware update, as its status line shows them.
constexpr int FirmwareFileError = 220;
constexpr int FirmwareConfirm = 221;
constexpr int FirmwareInitialising = 222;
constexpr int FirmwareInitialiseFailed = 223;
constexpr int FirmwareWriting = 224;
constexpr int FirmwareWriteFailed = 225;
constexpr int FirmwareVerifying = 226;
constexpr int FirmwareVerifyFailed = 227;
constexpr int FirmwareRebooting = 228;
constexpr int FirmwareRestartFailed = 229;
constexpr int FirmwareDone = 230;

// Message window.
constexpr int Warning = 136;  // the title of a message given none
constexpr int ResetProfileQuestion = 138;
constexpr int ResetProfileNote = 139;

// Keyboard pages.
constexpr int TestRepeat = 85;
constexpr int KeyModeCaption = 94;
constexpr int RepeatDelay = 95;  // followed by the delay in seconds
constexpr int KeyStdMode = 96;
constexpr int KeyGameMode = 97;
constexpr int Slow = 98;
constexpr int Fast = 99;
constexpr int RepeatSpeed = 100;  // followed by the rate in characters per second
constexpr int BasicColour = 109;
constexpr int BacklightEffect = 110;
constexpr int Brightness = 111;
constexpr int Dim = 112;
constexpr int Bright = 113;
constexpr int SpeedCaption = 114;
constexpr int PreviewCaption = 115;
constexpr int KeySetting = 116;
constexpr int On = 117;
constexpr int Off = 118;
constexpr int GameModeFunction = 119;
constexpr int DisableAltTab = 120;
constexpr int DisableAltF4 = 121;
constexpr int DisableShiftTab = 122;
constexpr int DisableWindowsKey = 123;
constexpr int Customize = 133;  // followed by the user layer: "Customize-1"
constexpr int SwapWasd = 176;

// Key functions.
constexpr int ButtonOff = 77;

// Macro window: the titles of its uses.
constexpr int RepeatKeyTitle = 17;
constexpr int RepeatButtonTitle = 18;
constexpr int KeyCombinationTitle = 19;
constexpr int MacroManagerTitle = 54;
constexpr int SelectMacroTitle = 55;
// Macro window: the repeated mouse button and key, the key combination.
constexpr int LeftClick = 102;
constexpr int RightClick = 103;
constexpr int MiddleClick = 104;
constexpr int RepeatButtonCaption = 171;
constexpr int RepeatSpeedCaption = 172;
constexpr int RepeatTimesCaption = 173;
constexpr int RepeatSpeedHint = 174;
constexpr int RepeatTimesHint = 175;
constexpr int SingleKey = 177;
constexpr int NoModifier = 181;
// Macro window: the manager and the choice of a macro.
constexpr int SelectMacroFirst = 140;
constexpr int DeleteMacroQuestion = 141;
constexpr int RecordBefore = 142;
constexpr int RecordAfter = 143;
constexpr int InsertDelay = 144;
constexpr int InsertMouseEvent = 145;
constexpr int EditDelay = 146;
constexpr int MouseLeft = 148;
constexpr int MouseRight = 149;
constexpr int MouseMiddle = 150;
constexpr int MouseForward = 151;
constexpr int MouseBackward = 152;
constexpr int MouseDown = 153;
constexpr int MouseUp = 154;
constexpr int MouseClick = 155;
constexpr int MacroName = 158;
constexpr int MacroData = 159;
constexpr int DelayOn = 160;
constexpr int DelayOff = 161;
constexpr int DelayFixed = 162;
constexpr int RepeatTimes = 163;
constexpr int RepeatUntilPressed = 164;
constexpr int RepeatUntilReleased = 165;
constexpr int DeleteMacroContent = 180;
constexpr int PlaybackOption = 184;
constexpr int MacroSelect = 185;
constexpr int DelayTime = 186;
constexpr int RecordMode = 187;
constexpr int ColumnNumber = 188;
constexpr int ColumnDevice = 189;
constexpr int ColumnAction = 190;
constexpr int ColumnKey = 191;
constexpr int SelectMacroPrompt = 193;
constexpr int Start = 194;
constexpr int Stop = 195;
constexpr int InsertDelayAfter = 197;

// Messages of the program itself, at the end of every table.
constexpr int UpdateUnplugged = 285;    // the keyboard went during a firmware update
constexpr int MacroExportFailed = 286;  // %1: the file name
constexpr int MacroImportFailed = 287;  // %1: the file name
constexpr int MacroStoreFull = 288;
constexpr int AccessDenied = 289;  // %1: the udev rule's file name
constexpr int AccessDeniedRuleInstalled = 290;
constexpr int ProfileUnreadable = 291;  // %1: the profile file; its defaults are used

}  // namespace text
