#pragma once
// Which platform the game was built for, for the few components that act only on one.
namespace Orin::Platform {

#if defined(__ANDROID__)
inline constexpr bool IsAndroid = true;
#else
inline constexpr bool IsAndroid = false;
#endif
// The console build that swaps some pictures; this game is never built for it.
inline constexpr bool IsNx = false;

}  // namespace Orin::Platform
