#pragma once

namespace tarnwick::app {

// The product's name and the maker's addresses; nothing else in the program spells them out.
inline constexpr char kDisplayName[] = "Tarnwick";
inline constexpr char kHomePage[] = "http://www.veldrane.example/";
inline constexpr char kContactPage[] = "http://www.veldrane.example/contact/";
inline constexpr char kSupportAddress[] = "support@veldrane.example";

}  // namespace tarnwick::app
