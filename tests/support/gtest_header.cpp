// The target that compiles GoogleTest's header once for every test program (tests/CMakeLists.txt);
// the header comes in precompiled, so this file holds nothing of its own.
