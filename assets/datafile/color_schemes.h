#pragma once
// The two colour schemes of dravoli.dat: 48 entries of red, green, blue
// (0..63), painted into palette indexes 16..63. A calm bevelled grey-blue:
// light text on mid faces, dark wells for text and lists, one warm accent.
#include <cstdint>

struct SchemeColour {
    uint8_t Red;
    uint8_t Green;
    uint8_t Blue;
};

// What the colours dialog's DEFAULT brings back.
inline constexpr SchemeColour DefaultSchemeArt[48] = {
    {12, 14, 20}, //  0 BACKGROUND
    {8, 10, 15},  //  1 SHADOW AREA
    {44, 49, 56}, //  2 LIGHT AREA
    {63, 63, 63}, //  3 CURSOR INSIDE
    {0, 0, 0},    //  4 CURSOR BORDER
    {21, 25, 33}, //  5 PANEL FACE
    {60, 61, 63}, //  6 LABEL TEXT
    {23, 27, 36}, //  7 BUTTON FACE
    {63, 62, 50}, //  8 CAPTION TEXT (buttons)
    {6, 8, 14},   //  9 TEXT BACKGR.
    {56, 63, 56}, // 10 EDITED TEXT
    {63, 46, 14}, // 11 EDIT CURSOR
    {63, 63, 63}, // 12 MESSAGE TEXT
    {10, 12, 18}, // 13 BAR GROOVE
    {12, 28, 46}, // 14 COMPLETED BAR
    {63, 63, 63}, // 15 PROGRESS TEXT
    {63, 63, 63}, // 16 SELECTED TEXT (lists)
    {12, 24, 42}, // 17 SELECTED BACK
    {48, 52, 58}, // 18 NON-SEL. TEXT
    {8, 10, 16},  // 19 NON-SEL. BACK
    {60, 61, 63}, // 20 CAPTION TEXT (check boxes)
    {63, 50, 10}, // 21 CHECKED CROSS
    {8, 10, 16},  // 22 CROSS BACKGR.
    {23, 27, 36}, // 23 SWITCH FACE
    {63, 62, 50}, // 24 CAPTION TEXT (switches)
    {8, 10, 16},  // 25 NON-SEL. BACK (drop boxes)
    {48, 52, 58}, // 26 NON-SEL. TEXT
    {63, 63, 63}, // 27 SELECTED TEXT
    {12, 24, 42}, // 28 SELECTED BACK
    {40, 45, 54}, // 29 HANDLE FACE
    {7, 9, 14},   // 30 SLIDER GROOVE
    // Reserved by the controls; the skill pictures' fixed colours live here.
    {0, 44, 0},   // 31 lemming hair
    {16, 20, 60}, // 32 lemming body
    {60, 50, 44}, // 33 lemming skin
    {40, 42, 46}, // 34 tools, steel
    {46, 32, 12}, // 35 earth, bricks
    {58, 10, 8},  // 36 red
    {63, 63, 63}, // 37 white
    {0, 0, 0},    // 38
    {6, 6, 8},    // 39 near black
    {0, 0, 0},    // 40
    {0, 0, 0},    // 41
    {0, 0, 0},    // 42
    {0, 0, 0},    // 43
    {0, 0, 0},    // 44
    {0, 0, 0},    // 45
    {52, 0, 0},   // 46 (steel pattern, animated)
    {63, 0, 63},  // 47 (selection frame, animated)
};

// The scheme a new dravoli.dat starts with: the same family, a touch deeper
// in the background and the highlights.
inline constexpr SchemeColour InitialSchemeArt[48] = {
    {8, 11, 20},  //  0 BACKGROUND
    {8, 10, 15},  //  1 SHADOW AREA
    {44, 49, 56}, //  2 LIGHT AREA
    {63, 63, 63}, //  3 CURSOR INSIDE
    {0, 0, 0},    //  4 CURSOR BORDER
    {21, 25, 33}, //  5 PANEL FACE
    {60, 61, 63}, //  6 LABEL TEXT
    {23, 27, 36}, //  7 BUTTON FACE
    {63, 62, 50}, //  8 CAPTION TEXT (buttons)
    {6, 8, 14},   //  9 TEXT BACKGR.
    {56, 63, 56}, // 10 EDITED TEXT
    {63, 54, 20}, // 11 EDIT CURSOR
    {63, 63, 63}, // 12 MESSAGE TEXT
    {8, 10, 16},  // 13 BAR GROOVE
    {8, 30, 40},  // 14 COMPLETED BAR
    {63, 63, 63}, // 15 PROGRESS TEXT
    {63, 63, 63}, // 16 SELECTED TEXT (lists)
    {8, 26, 34},  // 17 SELECTED BACK
    {48, 52, 58}, // 18 NON-SEL. TEXT
    {8, 10, 16},  // 19 NON-SEL. BACK
    {60, 61, 63}, // 20 CAPTION TEXT (check boxes)
    {63, 54, 20}, // 21 CHECKED CROSS
    {8, 10, 16},  // 22 CROSS BACKGR.
    {23, 27, 36}, // 23 SWITCH FACE
    {63, 62, 50}, // 24 CAPTION TEXT (switches)
    {8, 10, 16},  // 25 NON-SEL. BACK (drop boxes)
    {48, 52, 58}, // 26 NON-SEL. TEXT
    {63, 63, 63}, // 27 SELECTED TEXT
    {8, 26, 34},  // 28 SELECTED BACK
    {40, 45, 54}, // 29 HANDLE FACE
    {7, 9, 14},   // 30 SLIDER GROOVE
    // Reserved by the controls; the skill pictures' fixed colours live here.
    {0, 44, 0},   // 31 lemming hair
    {16, 20, 60}, // 32 lemming body
    {60, 50, 44}, // 33 lemming skin
    {40, 42, 46}, // 34 tools, steel
    {46, 32, 12}, // 35 earth, bricks
    {58, 10, 8},  // 36 red
    {63, 63, 63}, // 37 white
    {0, 0, 0},    // 38
    {6, 6, 8},    // 39 near black
    {0, 0, 0},    // 40
    {0, 0, 0},    // 41
    {0, 0, 0},    // 42
    {0, 0, 0},    // 43
    {0, 0, 0},    // 44
    {0, 0, 0},    // 45
    {52, 0, 0},   // 46 (steel pattern, animated)
    {63, 0, 63},  // 47 (selection frame, animated)
};
