#pragma once
// The dialog control ids of the quick settings' controls that code and tests reach
// by id (`FindControl`). The pages share the ids of their common rows (the name, the
// effects, the file, the colours); where one id stands for other controls on other
// pages, its comment says which.

namespace ebbrel::quickid {

// Rows of several pages.
inline constexpr int kName = 16035;             // the screen's and the items' name
inline constexpr int kWindowName = 16183;       // the programme window's and the programme's name
inline constexpr int kFilePath = 16029;
inline constexpr int kFileBrowse = 16030;
inline constexpr int kBackgroundColour = 16042;
inline constexpr int kTransparent = 16043;      // the screen page's border colour is 16043 too
inline constexpr int kTextColour = 16047;
inline constexpr int kFont = 16069;
// Styles: the media's show rate, the single-line text's play style, the programme's
// music style, the clock's shape.
inline constexpr int kStyle = 16173;
// The button beside a row: the programme's background music, the video input's configuration.
inline constexpr int kConfigure = 16172;

// Entry and exit effects.
inline constexpr int kInEffect = 16015;
inline constexpr int kInTime = 16051;
inline constexpr int kStayTime = 16031;
inline constexpr int kOutEffectOn = 16041;
inline constexpr int kOutEffect = 16021;
inline constexpr int kOutTime = 16036;

// The end-mode group: by playing time or by play count, the number and its unit.
inline constexpr int kEndByTime = 16039;
inline constexpr int kEndByCount = 16040;
inline constexpr int kEndNumber = 16034;
inline constexpr int kEndUnit = 16050;

// The screen page.
inline constexpr int kScreenLeft = 16140;
inline constexpr int kScreenTop = 16137;
inline constexpr int kScreenWidth = 16144;
inline constexpr int kScreenHeight = 16142;
inline constexpr int kScreenBorderWidth = 16150;
inline constexpr int kScreenBorderColour = 16043;
inline constexpr int kScreenLineStyle = 16152;
inline constexpr int kScreenLock = 16148;
inline constexpr int kImageStyle = 16147;

// The programme window page.
inline constexpr int kWindowLeft = 16154;
inline constexpr int kWindowTop = 16167;
inline constexpr int kWindowWidth = 16157;
inline constexpr int kWindowHeight = 16159;
inline constexpr int kWindowBorderWidth = 16164;
inline constexpr int kWindowBorderColour = 16166;
inline constexpr int kWindowLineStyle = 16165;
inline constexpr int kWindowLock = 16163;

// The programme page.
inline constexpr int kPlayMode = 16169;
inline constexpr int kSchedule = 16170;
inline constexpr int kBackgroundMusic = 16174;
inline constexpr int kEndHours = 16186;
inline constexpr int kEndMinutes = 16187;
inline constexpr int kEndSeconds = 16188;

// The media, office and video input pages.
inline constexpr int kShowStyle = 16016;
inline constexpr int kMute = 16063;
inline constexpr int kMixMode = 16185;
inline constexpr int kVideoDevice = 16064;
inline constexpr int kVideoPort = 16065;
inline constexpr int kVideoChannel = 16066;
inline constexpr int kAdvancedMode = 16226;

// The text and single-line text pages.
inline constexpr int kEditContents = 16171;
inline constexpr int kSpeed = 16067;
inline constexpr int kFlushMode = 16068;

// The clock page.
inline constexpr int kShowMode = 16071;
inline constexpr int kDayDifference = 16072;
inline constexpr int kTimeDifference = 16073;
inline constexpr int kTimeBehind = 16075;
inline constexpr int kClockLabel = 16077;
inline constexpr int kHourScaleWidth = 16086;
inline constexpr int kFormatText = 16115;
inline constexpr int kTime24 = 16118;
inline constexpr int kYear2 = 16120;
inline constexpr int kYear4 = 16121;
inline constexpr int kMultiLine = 16124;
inline constexpr int kShowSecond = 16135;

// The countdown page.
inline constexpr int kArrivalDate = 16174;
inline constexpr int kArrivalTime = 16175;
inline constexpr int kShowText = 16182;
inline constexpr int kShowDay = 16178;

}  // namespace ebbrel::quickid
