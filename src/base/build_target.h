// What the compiler tells of the build, read here once: the rest of the program asks these
// constants, never the compiler's macros. The platform and the architecture are not among them:
// they are chosen by the folders that the build takes files from (cmake/target.cmake).
#pragma once

// The address sanitizer instruments this build. A macro, since its interface headers exist only in
// such builds.
#if defined(__SANITIZE_ADDRESS__)
#define QUIMBEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIMBEL_ASAN 1
#endif
#endif

namespace base {

#if defined(QUIMBEL_ASAN)
inline constexpr bool Address_Sanitizer_Build = true;
#else
inline constexpr bool Address_Sanitizer_Build = false;
#endif

// Return addresses are also kept on a shadow stack (the return half of x86's control-flow
// protection, -fcf-protection=return or =full): the compiler's own resume then keeps the
// shadow-stack pointer too.
#if defined(__CET__)
inline constexpr bool Shadow_Stack_Build = (__CET__ & 2) != 0;
#else
inline constexpr bool Shadow_Stack_Build = false;
#endif

}  // namespace base
