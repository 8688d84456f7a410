#pragma once

namespace tarnwick::app::Location {

// The names that error reports give for each trapped operation: project word, build date, module
// and procedure. Support staff search for them as they stand.
inline constexpr char kPushButton2Click[] = "Brevimo2021/08/31.Form1.PushButton2_Click";
inline constexpr char kPushButton4Click[] = "Brevimo2021/08/31.Form1.PushButton4_Click";
inline constexpr char kPushButton3Click[] = "Brevimo2021/08/31.Form1.PushButton3_Click";
inline constexpr char kPushButton1Click[] = "Brevimo2021/08/31.Form1.PushButton1_Click";
inline constexpr char kPushButton5Click[] = "Brevimo2021/08/31.Form1.PushButton5_Click";
inline constexpr char kPushButton7Click[] = "Brevimo2021/08/31.Form1.PushButton7_Click";
inline constexpr char kPushButton8Click[] = "Brevimo2021/08/31.Form1.PushButton8_Click";
inline constexpr char kFormLoad[] = "Brevimo2021/08/31.Form1.Form_Load";
inline constexpr char kGetSubDirectories2016[] =
    "Morrowlin2021/08/31.AddFolder.GetSubDirectories2016";

}  // namespace tarnwick::app::Location
