// Whether this build may reach outside its own process. The fuzz build is sealed (the
// compile definition TORVALINE_SEALED_BUILD): whatever a script or a file names, it starts
// no program, loads no mail, transfer or printing library, and opens no connection to a
// database or queue server. Each layer that would reach out refuses as it does when the
// outside thing is missing.
#pragma once

namespace torvaline {

#ifdef TORVALINE_SEALED_BUILD
inline constexpr bool SealedBuild = true;
#else
inline constexpr bool SealedBuild = false;
#endif

inline constexpr const char* SealedBuildRefusal = "This build reaches nothing outside its own process.";

}  // namespace torvaline
