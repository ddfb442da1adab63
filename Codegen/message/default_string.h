#pragma once

// Marks the definition of a shared default string. Another library's initializer may read it
// before ours have run, so it must need no constructor call.
//
// clang 14 cannot make a constant of any std::string of libstdc++ 12. There the strings are valid
// only after their own initializers.
#ifdef __clang__
#define QEL_CONSTINIT_STRING
#else
#define QEL_CONSTINIT_STRING constinit
#endif
