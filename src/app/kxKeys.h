// The key vocabulary: special keys have the negative codes -1024 down to -1070, each with an
// identifier and a display name in kxkeys_data (index = -1024 - code); any other code is a
// character.
#pragma once

#include "kxTypes.h"

enum kxKeyCode : kxInt32 {
  kxKey_None = -1,  // no key or no character
  kxKey_Unknow = -1024,
  kxKey_Space = -1025,
  kxKey_Tab = -1026,
  kxKey_Return = -1027,
  kxKey_Left_Alt = -1028,
  kxKey_Right_Alt = -1029,
  kxKey_Left_Shift = -1030,
  kxKey_Right_Shift = -1031,
  kxKey_Left_Control = -1032,
  kxKey_Right_Control = -1033,
  kxKey_Left_Meta = -1034,
  kxKey_Right_Meta = -1035,
  kxKey_Left_Super = -1036,
  kxKey_Right_Super = -1037,
  kxKey_Insert = -1038,
  kxKey_Home = -1039,
  kxKey_Page_Up = -1040,
  kxKey_Delete = -1041,
  kxKey_End = -1042,
  kxKey_Page_Down = -1043,
  kxKey_Escape = -1044,
  kxKey_Caps_Lock = -1045,
  kxKey_Backspace = -1046,
  kxKey_F1 = -1047,
  kxKey_F2 = -1048,
  kxKey_F3 = -1049,
  kxKey_F4 = -1050,
  kxKey_F5 = -1051,
  kxKey_F6 = -1052,
  kxKey_F7 = -1053,
  kxKey_F8 = -1054,
  kxKey_F9 = -1055,
  kxKey_F10 = -1056,
  kxKey_F11 = -1057,
  kxKey_F12 = -1058,
  kxKey_F13 = -1059,
  kxKey_F14 = -1060,
  kxKey_F15 = -1061,
  kxKey_Print_Screen = -1062,
  kxKey_Scroll_Lock = -1063,
  kxKey_Pause = -1064,
  kxKey_Num_Lock = -1065,
  kxKey_Alt_Graph = -1066,
  kxKey_Left = -1067,
  kxKey_Right = -1068,
  kxKey_Up = -1069,
  kxKey_Down = -1070,
};

struct kxKeyData {
  const char* identifier;
  const char* displayName;
};

inline constexpr kxInt32 kxKeys_Count = 47;

// The key table in index order; static data.
extern const kxKeyData kxkeys_data[kxKeys_Count];

// The table entry of a special code (-1024 to -1070); null for any other code. Static data.
const kxKeyData* kxKeys_find(kxInt32 code);
